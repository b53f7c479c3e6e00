// The working copy: the hidden copy of a game that the Level Editor changes (its records of
// another length go in through the editor's scratch build, editor/level_edit.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/failure.h"

namespace merro {

class GameContext;

// Makes the working copy, as a copy of the game at `gamePath`, or empty when `gamePath` is empty
// (a new game), and opens it as handle 1. Returns the system's error text when that fails.
Failure CreateWorkingCopy(GameContext& program, const std::string& gamePath);

// Closes and deletes the working copy.
void DiscardWorkingCopy(GameContext& program);

}  // namespace merro
