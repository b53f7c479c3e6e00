// The texts, titles and captions of the Random dialog and the random level it makes.
#pragma once

namespace merro::text {

inline constexpr char kRandomCaption[] = "Random";
inline constexpr char kRandomOk[] = "OK";
inline constexpr char kRandomApply[] = "Apply";
inline constexpr char kRandomCancel[] = "Cancel";
inline constexpr char kRandomOnTop[] = "On Top";

// The count boxes' labels and initial texts, in the order of the families.
inline constexpr const char* kRandomLabels[] = {
    "Blocks:", "Walls:", "Arrows:", "Locks:", "Gates:", "Passers:", "Changers:", "Tools:"};
inline constexpr const char* kRandomInitialCounts[] = {"5", "8", "4", "2", "0", "2", "3", "1"};

inline constexpr char kTooManyElements[] =
    "Too much elements to fit into this level. Try changing the size of the level.";
inline constexpr char kTooManyElementsTitle[] = "Too much elemnts";

inline constexpr char kRandomLevelHasLogs[] =
    "This level has log(s) in the current logging file which may not be compatible with the new "
    "random level.\rDo you want to delete the log(s) ?";
inline constexpr char kRandomNoTempFile[] =
    "Could not create a temporary file for deleting log(s). Make sure the directory of the "
    "logging file is not write protected.";
inline constexpr char kRandomTitle[] = "Merro Zot";

// The working copy refused the accepted level; the level as it was is shown again.
inline constexpr char kRandomNotWritten[] =
    "The random level could not be written to the working copy, so the level stays as it was. "
    "Make sure the program's directory is not write protected and the disk is not full.";

}  // namespace merro::text
