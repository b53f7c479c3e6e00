// The working copy: the hidden copy of a game that the Level Editor changes, and the scratch
// file through which a record of another length is put into it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/failure.h"

namespace merro {

class GameContext;

// Makes the working copy, as a copy of the game at `gamePath`, or empty when `gamePath` is empty
// (a new game), and opens it as handle 1. Returns the system's error text when that fails.
Failure CreateWorkingCopy(GameContext& program, const std::string& gamePath);

// Closes and deletes the working copy, then opens `reopenPath` as handle 1 when it is not empty.
void DiscardWorkingCopy(GameContext& program, const std::string& reopenPath);

// Writes the 8 scrambled password characters at positions 1 to 8 of the working copy.
bool WritePasswordHeader(GameContext& program, const std::string& scrambled);

// Rebuilds the working copy with `removed` bytes at `pos` replaced by `record` (insert: removed
// 0; delete: record empty). The new file is built in the scratch file and moved into place, so
// after any failure the working copy is either the old one or the new one. Handle 1 is open on
// the working copy afterwards.
bool SpliceWorkingCopy(GameContext& program, int64_t pos, int64_t removed,
                       std::span<const uint8_t> record);

}  // namespace merro
