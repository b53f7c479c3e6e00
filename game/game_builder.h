// Building a whole game file from levels: the records, then the scrambled password header, in a
// new file that replaces the target only once it is complete.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/level_grid.h"
#include "game/game_file.h"
#include "platform/replace_file.h"

namespace merro {

// The most levels a game may hold: the highest level a logging file can name.
inline constexpr int kMaxGameLevels = 32600;

struct GameLevel {
  Grid grid;
  uint8_t timeByte = 0;
};

// Writes `levels` as the game file `output` under the 8-character `password`. The game is
// written into a temporary file of its own beside the target (links followed) and renamed over
// it, so that a failure or a kill leaves the old game or the new one; temporary files that
// killed builds of the same target left are removed first. A read-only game, and more than
// kMaxGameLevels levels, are refused. "FILE: reason" on failure, naming `output`.
// `observer` is told of each step (for tests that kill the build).
Failure BuildGameFile(const std::vector<GameLevel>& levels, const std::string& password,
                      const std::string& output, const ReplaceObserver& observer = {});

// Where a game built level by level takes its levels from: each call puts the next level's
// record in `record` (the bytes it sees stay until the next call), or leaves it empty at the
// end. A failure it returns ends the build, and the old game stays.
using RecordSource = std::function<Failure(std::optional<RecordBytes>& record)>;
// The same with the levels written one at a time as `next` gives them, so that the build holds
// no more than one level.
Failure BuildGameFile(const RecordSource& next, const std::string& password,
                      const std::string& output, const ReplaceObserver& observer = {});

}  // namespace merro
