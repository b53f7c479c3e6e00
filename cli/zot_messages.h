// The messages that the sub-commands of `zot` share, each spelt once: a problem with a file is
// "zot: FILE: WHAT" on standard error, with the system's reason or the game's own words.
#pragma once

#include <cstdio>
#include <string>

#include "game/game_flow_messages.h"

namespace merro {

inline constexpr int kExitRefused = 2;

// Prints "zot: FILE: WHAT" and gives the exit status of a refused file.
inline int FileFailure(const std::string& file, const std::string& what) {
  std::fprintf(stderr, "zot: %s: %s\n", file.c_str(), what.c_str());
  return kExitRefused;
}

// A file that is not a game, in the words the game uses when it opens one.
inline int NotAGame(const std::string& file) { return FileFailure(file, text::kDamagedFile); }

inline int NoSuchLevel(const std::string& file, int level, int count) {
  return FileFailure(file, "no level " + std::to_string(level) + " in this game (it has " +
                               std::to_string(count) + ")");
}

}  // namespace merro
