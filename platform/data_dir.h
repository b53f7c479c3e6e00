// Where the program finds its data files and where it writes its own files: beside the program
// in a build tree, or in the installed layout (bin/ and share/merrozot/).
#pragma once

#include <string>

namespace merro {

struct ProgramLocation {
  std::string dataDir;      // the data files; ends in "/"
  std::string writableDir;  // the settings, scratch files and private copies; ends in "/"
  bool installed = false;
};

// The data directory installed with the program, relative to the directory of the program file.
inline constexpr char kInstalledDataDir[] = "../share/merrozot/";

// `programDir` is the directory of the program file, ending in "/"; `userDataDir` the user's own
// directory for the program (UserDataDirectory()). Data beside the program wins; otherwise the
// installed data directory is used when it holds the tile sheet. An installed program never
// writes into its own tree, even when the system would let it; a build tree is written into
// when it may be.
ProgramLocation LocateProgram(const std::string& programDir, const std::string& userDataDir);

// "$XDG_DATA_HOME/merrozot/", or "~/.local/share/merrozot/" without it; not created here.
std::string UserDataDirectory();
// Creates a directory and its parents; false when it is not there afterwards.
bool MakeDirectories(const std::string& dir);

}  // namespace merro
