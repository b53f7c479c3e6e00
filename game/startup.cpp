// PLACEHOLDER: replaced by the foundation work.
#include "game/startup.h"
namespace merro {
void MainWindowLoad(Program&) {}
void SplashStarted(Program&) {}
void SplashWait(Program&) {}
void SplashClose(Program&) {}
void StartupOpenIfPending(Program&) {}
bool CloseRequest(Program&) { return true; }
void Shutdown(Program&) {}
}  // namespace merro
