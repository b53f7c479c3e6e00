// PLACEHOLDER: replaced by the foundation work.
#include "game/window_layout.h"
namespace merro {
void RedrawBoard(Program&) {}
void FitToLevel(Program&) {}
void WidenForButtonBar(Program&) {}
void MainWindowResized(Program&) {}
int ScreenCentreLeft(const Ui&, int) { return 0; }
int ScreenCentreTop(const Ui&, int) { return 0; }
void CentreInParentX(Control&, int) {}
void CentreInParentY(Control&, int) {}
void ToggleAutoFit(Program&) {}
void ToggleShowBackground(Program&) {}
void ToggleOnTop(Program&) {}
}  // namespace merro
