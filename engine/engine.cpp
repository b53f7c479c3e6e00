// The engine's construction, its move memory and the safe access to cells.
#include "engine/engine.h"

#include <algorithm>

namespace merro {

// The six objects passed by reference are not copied and must outlive the engine; whether the host
// is quiet is read once, here.
Engine::Engine(EngineHost& host, RunState& run, Level& level, BoardSurface& board,
               SoundPlayer& sound, Clock& clock, std::string programDir)
    : host_(host),
      quietHost_(host.Quiet()),
      run_(run),
      level_(level),
      board_(board),
      sound_(sound),
      clock_(clock),
      programDir_(std::move(programDir)) {}

void Engine::ClearMoveMemory() {
  // ZotGroupFrom compares this count after letting events run; a change makes it give up the grid
  // it was zotting.
  ++startsAndStops_;
  openedLocks_.clear();
  ClearCycleTable();
}

int Engine::CountBlocks() const {
  return static_cast<int>(std::count_if(level_.grid.Cells().begin(), level_.grid.Cells().end(),
                                        [](int16_t c) { return IsBlock(c); }));
}

}  // namespace merro
