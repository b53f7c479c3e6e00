// The engine without a window, on a level held in memory.
#include "engine/solver/headless_engine.h"

#include "engine/level_start.h"

namespace merro {

HeadlessEngine::HeadlessEngine(const Grid& layout, const GateTable& gates)
    : layout_(layout),
      gates_(gates),
      engine_(host_, run_, level_, board_, sound_, clock_, std::string()) {
  engine_.SetSpeed(0);  // no waits
  board_.SetSize(layout.Width(), layout.Height());
  level_.UseLayout(layout);
  level_.gates = gates;
  level_.elements = BuildElementLayer(layout);
}

void HeadlessEngine::StartLevel() {
  level_.UseLayout(layout_);
  level_.gates = gates_;
  level_.elements = BuildElementLayer(layout_);
  engine_.SetMoveState(MoveState::Idle);
  host_.outcome = PlayOutcome::Unsolved;
  // The clock is left out of the search: the level's time never runs (SecondsLeft stays 0).
  StartLevelHeadless(engine_, run_, level_, /*timeByte=*/0);
}

void HeadlessEngine::Ready(int blocks) {
  board_.Forget();
  level_.BlocksLeft = blocks;
  level_.SecondsLeft = 0;
  run_.LevelActive = true;
  host_.outcome = PlayOutcome::Unsolved;
}

void HeadlessEngine::SetPosition(const Grid& grid, const Grid& elements, int blocks) {
  level_.grid = grid;
  level_.elements = elements;
  Ready(blocks);
}

void HeadlessEngine::SetPositionAt(const Grid& grid, const Grid& elements, int blocks,
                                   const std::vector<int32_t>& cells) {
  const auto& gridCells = grid.Cells();
  const auto& elementCells = elements.Cells();
  for (const int32_t cell : cells) {
    const auto i = static_cast<size_t>(cell);
    level_.grid.SetIndex(i, gridCells[i]);
    level_.elements.SetIndex(i, elementCells[i]);
  }
  Ready(blocks);
}

bool HeadlessEngine::Play(Click select, Click send) {
  engine_.ClickCell(select);
  engine_.ClickCell(send);
  if (host_.outcome != PlayOutcome::Stuck) return true;
  // Cut off inside a chain of arrows the move leaves its visit marks in the record, and its
  // cycle memory behind: both go, as a new start of the level would clear them.
  level_.record = EncodeLevelRecord(layout_, 0);
  engine_.ClearMoveMemory();
  engine_.SetMoveState(MoveState::Idle);
  run_.LevelActive = true;
  return false;
}

}  // namespace merro
