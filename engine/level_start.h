// The start of a level without its windows: the move memory emptied, the level-start zotting,
// the blocks and seconds counted. The level run, the solver, the command-line tool, the tests and
// the benchmarks all start levels through it.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "engine/level.h"
#include "engine/run_state.h"

namespace merro {

// Each step of a level's time byte is worth this many seconds.
inline constexpr int kSecondsPerTimeStep = 15;

// The level-start zotting, with StartZotting set around it.
void ZotAtLevelStart(Engine& engine, RunState& run);

// The values of a started level: the blocks left, the seconds of its time limit, no move made.
void CountLevelStart(const Engine& engine, RunState& run, Level& level, uint8_t timeByte);

// The whole start of the level that `level` holds (its grid, gates, element layer and record
// read), as Start prepares it, without the card and the clock.
void StartLevelHeadless(Engine& engine, RunState& run, Level& level, uint8_t timeByte,
                        bool zotOnStart = true);

}  // namespace merro
