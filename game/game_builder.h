// Building a whole game file from levels: the records, then the scrambled password header, in a
// new file that replaces the target only once it is complete.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/level_grid.h"
#include "platform/replace_file.h"

namespace merro {

struct GameLevel {
  Grid grid;
  uint8_t timeByte = 0;
};

// Writes `levels` as the game file `output` under the 8-character `password`. The game is
// written into a temporary file of its own beside the target (links followed) and renamed over
// it, so that a failure or a kill leaves the old game or the new one; temporary files that
// killed builds of the same target left are removed first. "FILE: reason" on failure.
// `observer` is told of each step (for tests that kill the build).
std::optional<std::string> BuildGameFile(const std::vector<GameLevel>& levels,
                                         const std::string& password, const std::string& output,
                                         const ReplaceObserver& observer = {});

}  // namespace merro
