// Playing a game that may not be written: play writes visit marks into the open game file, so a
// game in a read-only place (the installed default game, a game on a read-only medium) is
// played from a private copy in the writable directory.
#pragma once

#include <optional>
#include <string>

namespace merro {

class GameContext;

// The private copy, in the writable directory.
inline constexpr char kPlayCopyName[] = "T~$emp1.zot";

// Opens `path` for play as handle 1: the file itself when the program may write it, else a fresh
// private copy of it. A game inside the program directory counts as read-only whenever the
// program writes elsewhere. Returns the system's description of the error when neither works.
std::optional<std::string> OpenGameForPlay(GameContext& program, const std::string& path);
// Whether handle 1 holds the private copy.
bool PlayingFromCopy(const GameContext& program);
// Removes the private copy (at shutdown, with handle 1 closed).
void DeletePlayCopy(GameContext& program);

}  // namespace merro
