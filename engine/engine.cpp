// The engine's construction, its move memory and the safe access to cells.
#include "engine/engine.h"

#include <algorithm>

namespace merro {

Engine::Engine(EngineHost& host, RunState& run, Level& level, BoardSurface& board,
               SoundPlayer& sound, Clock& clock, std::string programDir)
    : host_(host),
      run_(run),
      level_(level),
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
  return static_cast<int>(std::count_if(level_.grid.Cells().begin(), level_.grid.Cells().end(),
                                        [](int16_t c) { return IsBlock(c); }));
}

void Engine::HideCarrier() { SetCarrierVisible(false); }

void Engine::SetCarrierVisible(bool visible) {
  level_.carrier.visible = visible;
  board_.ShowCarrier(visible);
}

int Engine::ElementAt(int column, int row) const {
  return level_.elements.Contains(column, row) ? level_.elements.At(column, row) : 0;
}

}  // namespace merro
