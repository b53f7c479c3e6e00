// Window layout: fitting the main window to the level, its corner elements, minimising, the
// centring operations and the background window.
#pragma once

#include <string>

#include "engine/level_grid.h"
#include "engine/run_state.h"
#include "game/game_state.h"
#include "game/main_window.h"
#include "platform/board_surface.h"
#include "platform/ui.h"

namespace merro {

class Control;
class Engine;
class GameContext;
class Ui;

// The main window as its layout sees it: its model, the measures of its texts, and what is on
// show (the run, the editor, the level's size).
struct WindowLayout {
  // The pieces of the game flow's state, wherever the layout is asked for with all of it.
  WindowLayout(GameContext& program);
  WindowLayout(MainWindow& mero, Ui& ui, const RunState& run, const GameState& game,
               const Grid& grid)
      : mero(mero), ui(ui), run(run), game(game), grid(grid) {}

  MainWindow& mero;
  Ui& ui;
  const RunState& run;
  const GameState& game;
  const Grid& grid;
};

// What drawing the level on show works through: the engine that draws it, the board with its
// grid lines, and the window that Auto Fit sizes to it.
struct BoardView {
  // The pieces of the game flow's state, wherever the board is redrawn with all of it.
  BoardView(GameContext& program);
  BoardView(Engine& engine, BoardSurface& board, WindowLayout window)
      : engine(engine), board(board), window(window) {}

  Engine& engine;
  BoardSurface& board;
  WindowLayout window;
};

// Clears the board and draws the level; with Auto Fit, fits the window to it.
void RedrawBoard(BoardView view);
// The lines between the cells follow the editor's "Grid": shown while it edits, never in play.
void FollowGrid(BoardSurface& board, const GameState& game, const RunState& run, const Grid& grid);
// Sizes the window to the level on show; with none (no game, or after Stop) it does nothing.
void FitToLevel(WindowLayout window);
void WidenForButtonBar(MainWindow& mero, Ui& ui, const RunState& run);
// The main window's resize handling (the view updates the model's sizes first). Minimised, it
// hides the program's windows and stops the level clock until the window comes back; then a
// game the start-up left pending is opened: it works on the whole game flow.
void MainWindowResized(GameContext& program);

// The font of the bottom strip's time display and move counter.
inline const Font kStatusFont{"Arial", 12, true, false};
// The move counter: its caption from the run's moves, and its place beside the time display,
// shown only while a level runs and it covers neither the time, the log button bar nor the
// message label.
void PlaceMoveCounter(MainWindow& mero, Ui& ui, const RunState& run);
// Shows `text` in the board's message label, centred, in the big font when it fits the client
// area and in the strip's font otherwise; the view paints it at once.
void ShowBoardMessage(MainWindow& mero, Ui& ui, const RunState& run, const std::string& text);
// Hides the message label and gives it back its "PAUSED".
void HideBoardMessage(MainWindow& mero);

// The Options menu's layout commands.
void ToggleAutoFit(WindowLayout window);
void ToggleShowBackground(MainWindow& mero, Control& backgnd);
void ToggleOnTop(MainWindow& mero);

}  // namespace merro
