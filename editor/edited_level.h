// The state the editor's commands on the level on show read and write.
#pragma once

#include "engine/level.h"
#include "engine/run_state.h"
#include "game/game_state.h"
#include "game/main_window.h"
#include "game/window_layout.h"
#include "platform/board_surface.h"
#include "platform/files.h"
#include "platform/ui.h"

namespace merro {

class Engine;
class GameContext;

// The level on show and where it lives: the working copy's files (its paths and the time byte
// in the game flow's state, its record at the run's `LevelPos`), the message boxes and dialogs,
// and the board and window it is drawn in. Never the level run's clock, card, moves or events:
// what needs those (entering and leaving the editor, the test play) takes the whole game flow.
struct EditedLevel {
  // The pieces of the game flow's state, wherever an editor command is called with all of it.
  EditedLevel(GameContext& program);

  // The board the level is drawn on, for RedrawBoard.
  BoardView View() const { return {engine, board, {mero, ui, run, game, level.grid}}; }

  FileTable& files;
  Ui& ui;
  Level& level;
  RunState& run;
  GameState& game;
  MainWindow& mero;
  Engine& engine;
  BoardSurface& board;
};

}  // namespace merro
