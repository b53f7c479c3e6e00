// Window layout: fitting the main window to the level, its corner elements, minimising, the
// centring operations and the background window.
#pragma once

#include <string>

namespace merro {

class GameContext;
class Control;
class Ui;

// Clears the board and draws the level; with Auto Fit, fits the window to it.
void RedrawBoard(GameContext& program);
// The lines between the cells follow the editor's "Grid": shown while it edits, never in play.
void FollowGrid(GameContext& program);
// Sizes the window to the level on show; with none (no game, or after Stop) it does nothing.
void FitToLevel(GameContext& program);
void WidenForButtonBar(GameContext& program);
// The main window's resize handling (the view updates the model's sizes first).
void MainWindowResized(GameContext& program);

// The Options menu's layout commands.
void ToggleAutoFit(GameContext& program);
void ToggleShowBackground(GameContext& program);
void ToggleOnTop(GameContext& program);

}  // namespace merro
