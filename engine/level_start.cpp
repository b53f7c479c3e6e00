// The start of a level without its windows.
#include "engine/level_start.h"

namespace merro {

void ZotAtLevelStart(Engine& engine, RunState& run) {
  run.StartZotting = true;
  engine.ZotOnStart();
  run.StartZotting = false;
}

void CountLevelStart(const Engine& engine, RunState& run, Level& level, uint8_t timeByte) {
  level.BlocksLeft = engine.CountBlocks();
  // A time byte of 4 gives 4 * 15 = 60 seconds; 0 leaves 0, with which the solver keeps time out
  // of its search.
  level.SecondsLeft = timeByte * kSecondsPerTimeStep;
  run.MovesMade = 0;
}

void StartLevelHeadless(Engine& engine, RunState& run, Level& level, uint8_t timeByte,
                        bool zotOnStart) {
  engine.ClearMoveMemory();
  engine.HideCarrier();
  run.LevelActive = true;
  // Must come before the count, so that BlocksLeft leaves out blocks that vanish in the start
  // zotting.
  if (zotOnStart) ZotAtLevelStart(engine, run);
  CountLevelStart(engine, run, level, timeByte);
}

}  // namespace merro
