// The start of a level without its windows.
#include "game/level_start.h"

#include "game/game_file.h"

namespace merro {

uint8_t LoadLevelForPlay(Engine& engine, FileTable& files, int64_t pos) {
  uint8_t timeByte = 0;
  LoadLevel(files, pos, engine.grid, engine.gates, timeByte);
  engine.elements = BuildElementLayer(engine.grid);
  return timeByte;
}

void ZotAtLevelStart(Engine& engine, RunState& run) {
  run.StartZotting = true;
  engine.ZotOnStart();
  run.StartZotting = false;
}

void CountLevelStart(const Engine& engine, RunState& run, uint8_t timeByte) {
  run.BlocksLeft = engine.CountBlocks();
  run.SecondsLeft = timeByte * kSecondsPerTimeStep;
  run.MovesMade = 0;
}

uint8_t StartLevelHeadless(Engine& engine, RunState& run, FileTable& files, int64_t pos,
                           bool zotOnStart) {
  engine.ClearMoveMemory();
  engine.HideCarrier();
  run.LevelPos = pos;
  const uint8_t timeByte = LoadLevelForPlay(engine, files, pos);
  run.LevelActive = true;
  if (zotOnStart) ZotAtLevelStart(engine, run);
  CountLevelStart(engine, run, timeByte);
  return timeByte;
}

}  // namespace merro
