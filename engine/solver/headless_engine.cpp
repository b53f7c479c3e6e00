// The engine without a window, on a level held in memory.
#include "engine/solver/headless_engine.h"

#include "engine/level_start.h"

namespace merro {

HeadlessEngine::HeadlessEngine(const Grid& layout, const GateTable& gates)
    : layout_(layout), gates_(gates) {
  Level& level = null_.level;
  level.UseLayout(layout);
  level.gates = gates;
  level.elements = BuildElementLayer(layout);
}

void HeadlessEngine::StartLevel() {
  Level& level = null_.level;
  level.UseLayout(layout_);
  level.gates = gates_;
  level.elements = BuildElementLayer(layout_);
  null_.engine.SetMoveState(MoveState::Idle);
  null_.host.outcome = PlayOutcome::Unsolved;
  // The clock is left out of the search: the level's time never runs (SecondsLeft stays 0).
  StartLevelHeadless(null_.engine, null_.run, level, /*timeByte=*/0);
}

void HeadlessEngine::SetPosition(const Grid& grid, const Grid& elements, int blocks) {
  Level& level = null_.level;
  level.grid = grid;
  level.elements = elements;
  level.BlocksLeft = blocks;
  level.SecondsLeft = 0;
  null_.run.LevelActive = true;
  null_.host.outcome = PlayOutcome::Unsolved;
}

bool HeadlessEngine::Play(BoardClick select, BoardClick send) {
  Engine& engine = null_.engine;
  engine.ClickCell(select.column, select.row);
  engine.ClickCell(send.column, send.row);
  if (null_.host.outcome != PlayOutcome::Stuck) return true;
  // Cut off inside a chain of arrows the move leaves its visit marks in the record, and its
  // cycle memory behind: both go, as a new start of the level would clear them.
  null_.level.record = EncodeLevelRecord(layout_, 0);
  engine.ClearMoveMemory();
  engine.SetMoveState(MoveState::Idle);
  null_.run.LevelActive = true;
  return false;
}

}  // namespace merro
