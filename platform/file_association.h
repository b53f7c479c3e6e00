// The association of game files with the program in the freedesktop way: a desktop entry that
// opens "*.zot" files and a shared-mime-info package that names their type.
#pragma once

#include <string>

namespace merro {

inline constexpr char kGameMimeType[] = "application/x-merrozot";
inline constexpr char kDesktopFileName[] = "merrozot.desktop";
inline constexpr char kMimePackageName[] = "merrozot.xml";

// Writes "<dataHome>/applications/merrozot.desktop" (starting `programDir` + `programName` on
// the file) and "<dataHome>/mime/packages/merrozot.xml". `dataHome` empty: $XDG_DATA_HOME, else
// ~/.local/share. Failures are not reported, as a failed association is silent.
void AssociateGameFiles(const std::string& programDir, const std::string& programName,
                        std::string dataHome = {});

}  // namespace merro
