// The working copy: the hidden copy of a game that the Level Editor changes (its records of
// another length go in through the editor's scratch build, editor/level_edit.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/game_state.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace merro {

// Makes the working copy, as a copy of the game at `gamePath`, or empty when `gamePath` is empty
// (a new game), and opens it as handle 1. Returns the system's error text when that fails.
Failure CreateWorkingCopy(FileTable& files, const GameState& game, const std::string& gamePath);

// Closes and deletes the working copy.
void DiscardWorkingCopy(FileTable& files, const GameState& game);

}  // namespace merro
