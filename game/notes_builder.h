// Making a game's side file of level names and notes from its level text, beside the game.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/level_text.h"
#include "platform/failure.h"

namespace merro {

// Writes the side file of the game just built at `gamePath` from the level text it was built
// from: each level's name, note and solution, and its par, the least number of moves the solver
// finds within its position limit (none written when the search ends without one). The game is
// read back for the record checksums, so they are those the game itself will read. The file is
// replaced as a whole; "FILE: reason" on failure.
Failure BuildLevelNotes(const std::vector<levels::LevelText>& levels, const std::string& gamePath);

}  // namespace merro
