// PLACEHOLDER: replaced by the engine work.
#include "engine/engine.h"
namespace merro {
Engine::Engine(EngineHost& host, RunState& run, FileTable& files, BoardSurface& board, SoundPlayer& sound,
               Clock& clock, std::string programDir)
    : host_(host), run_(run), files_(files), board_(board), sound_(sound), clock_(clock),
      programDir_(std::move(programDir)) {}
void Engine::Click() {}
void Engine::ClickCell(int, int) {}
void Engine::ClearMoveMemory() {}
void Engine::ZotOnStart() {}
int Engine::CountBlocks() const { return 0; }
void Engine::HideCarrier() {}
void Engine::SetCarrierVisible(bool) {}
void Engine::DrawCell(int, int) {}
void Engine::RestoreCell(int, int) {}
void Engine::DrawBoard() {}
void Engine::WaitUnit(Wait) {}
void Engine::PlaySound(const std::string&, bool) {}
void Engine::SetPendingSound(const std::string&) {}
void Engine::FlushSoundNoWait() {}
void Engine::FlushSoundToEnd() {}
void Engine::ClearPendingSound() {}
}  // namespace merro
