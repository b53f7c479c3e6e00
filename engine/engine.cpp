// The engine's construction, its move memory and the safe access to cells and their file bytes.
#include "engine/engine.h"

#include <algorithm>

namespace merro {

Engine::Engine(EngineHost& host, RunState& run, FileTable& files, BoardSurface& board,
               SoundPlayer& sound, Clock& clock, std::string programDir)
    : host_(host),
      run_(run),
      files_(files),
      board_(board),
      sound_(sound),
      clock_(clock),
      programDir_(std::move(programDir)) {}

void Engine::ClearMoveMemory() {
  ++startsAndStops_;
  openedLocks_.clear();
  ClearCycleTable();
}

void Engine::ClearCycleTable() {
  cycleTable_.clear();
  cycleTableOff_ = false;
}

int Engine::CountBlocks() const {
  return static_cast<int>(std::count_if(grid.Cells().begin(), grid.Cells().end(),
                                        [](int16_t c) { return IsBlock(c); }));
}

void Engine::HideCarrier() { SetCarrierVisible(false); }

void Engine::SetCarrierVisible(bool visible) {
  carrier.visible = visible;
  board_.ShowCarrier(visible);
}

int64_t Engine::CellPosition(int column, int row) const {
  return run_.LevelPos + 2 + int64_t{row} * grid.Width() + column;
}

int Engine::FileByte(int column, int row) const {
  if (!grid.Contains(column, row)) return code::kMadeWall;
  return files_.Get(kGameHandle, CellPosition(column, row));
}

int Engine::ElementAt(int column, int row) const {
  return elements.Contains(column, row) ? elements.At(column, row) : 0;
}

bool Engine::IsInnerCell(int column, int row) const {
  return column > 0 && row > 0 && column < grid.Width() - 1 && row < grid.Height() - 1;
}

}  // namespace merro
