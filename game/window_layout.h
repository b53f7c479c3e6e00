// Window layout: fitting the main window to the level, its corner elements, minimising, the
// centring operations and the background window.
#pragma once

#include <string>

#include "platform/ui.h"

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

// The font of the bottom strip's time display and move counter.
inline const Font kStatusFont{"Arial", 12, true, false};
// The move counter: its caption from the run's moves, and its place beside the time display,
// shown only while a level runs and it covers neither the time, the log button bar nor the
// message label.
void PlaceMoveCounter(GameContext& program);
// Shows `text` in the board's message label, centred, in the big font when it fits the client
// area and in the strip's font otherwise; the view paints it at once.
void ShowBoardMessage(GameContext& program, const std::string& text);
// Hides the message label and gives it back its "PAUSED".
void HideBoardMessage(GameContext& program);

// The Options menu's layout commands.
void ToggleAutoFit(GameContext& program);
void ToggleShowBackground(GameContext& program);
void ToggleOnTop(GameContext& program);

}  // namespace merro
