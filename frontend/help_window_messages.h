// The texts of the help window.
#pragma once

namespace merro::qt::text {

// Names the help window and its tabs, and gives the wording of the page it shows when the help
// file cannot be loaded.
inline constexpr char kHelpTitle[] = "Merro Zot Help";
inline constexpr char kContentsTab[] = "Contents";
inline constexpr char kIndexTab[] = "Index";
inline constexpr char kSearchTab[] = "Search";
// The ampersand makes L the label's shortcut key, which moves the focus to the index filter, its
// buddy.
inline constexpr char kLookFor[] = "&Look for:";
inline constexpr char kNoHelpHeading[] = "Help is not available";
inline constexpr char kNoHelpFile[] = "Merro Zot could not find its help file:";
inline constexpr char kUnreadableHelpFile[] = "Merro Zot could not read its help file:";
inline constexpr char kNoHelpAdvice[] =
    "The help file is made when Merro Zot is built, and lies beside the program's other data "
    "files. Build or install Merro Zot again to get it back. The game itself works without it.";

}  // namespace merro::qt::text
