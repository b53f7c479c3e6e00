// The pending sound and the plays of the engine's wave files.
#include "engine/engine.h"

namespace merro {

void Engine::PlaySound(const std::string& file, bool wait) {
  sound_.Play(programDir_ + file, wait);
}

void Engine::SetPendingSound(const std::string& file) {
  if (HostSoundOn()) pendingSound_ = programDir_ + file;
}

void Engine::PlayPendingSound(bool wait) {
  sound_.Play(pendingSound_, wait);
  pendingSound_.clear();
}

void Engine::ClearPendingSound() { pendingSound_.clear(); }

}  // namespace merro
