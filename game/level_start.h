// The start of a level without its windows: the record loaded into the engine, the element
// layer, the level-start zotting, the blocks and seconds counted. The level run, the
// command-line tool, the tests and the benchmarks all start levels through it.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "engine/run_state.h"
#include "platform/files.h"

namespace merro {

// Each step of a level's time byte is worth this many seconds.
inline constexpr int kSecondsPerTimeStep = 15;

// Reads the record at `pos` of handle 1 into the engine's grid and gate table and builds the
// element layer; the time byte comes back.
uint8_t LoadLevelForPlay(Engine& engine, FileTable& files, int64_t pos);

// The level-start zotting, with StartZotting set around it.
void ZotAtLevelStart(Engine& engine, RunState& run);

// The values of a started level: the blocks left and the seconds of its time limit.
void CountLevelStart(const Engine& engine, RunState& run, uint8_t timeByte);

// The whole start of the level at `pos`, as Start prepares it, without the card and the clock.
// Returns the time byte.
uint8_t StartLevelHeadless(Engine& engine, RunState& run, FileTable& files, int64_t pos,
                           bool zotOnStart = true);

}  // namespace merro
