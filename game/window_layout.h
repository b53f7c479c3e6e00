// Window layout: fitting the main window to the level, its corner elements, minimising, the
// centring operations and the background window.
#pragma once

#include <string>

namespace merro {

class Program;
class Control;
class Ui;

// Clears the board and draws the level; with Auto Fit, fits the window to it.
void RedrawBoard(Program& program);
// Sizes the window to the level on show; with none (no game, or after Stop) it does nothing.
void FitToLevel(Program& program);
void WidenForButtonBar(Program& program);
// The main window's resize handling (the view updates the model's sizes first).
void MainWindowResized(Program& program);

int ScreenCentreLeft(const Ui& ui, int windowWidth);
int ScreenCentreTop(const Ui& ui, int windowHeight);
void CentreInParentX(Control& control, int parentClientWidth);
void CentreInParentY(Control& control, int parentClientHeight);

// The Options menu's layout commands.
void ToggleAutoFit(Program& program);
void ToggleShowBackground(Program& program);
void ToggleOnTop(Program& program);

}  // namespace merro
