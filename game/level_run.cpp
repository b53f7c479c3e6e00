// PLACEHOLDER: replaced by the level-run work.
#include "game/level_run.h"
namespace merro {
void StartLevel(Program&) {}
void StopLevel(Program&) {}
void TogglePause(Program&) {}
void SuspendForDialog(Program&) {}
void Timer1Tick(Program&) {}
void LevelSolved(Program&) {}
void PrepareLevelCard(Program&, const std::string&) {}
void CloseLevelCard(Program&) {}
}  // namespace merro
