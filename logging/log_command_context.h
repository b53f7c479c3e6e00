// The state the logging commands read and write, apart from the logging state itself.
#pragma once

namespace merro {

class DialogPause;
class Engine;
class FileTable;
class GameContext;
class GameEvents;
class MainWindow;
class Ui;
struct GameState;
struct RunState;

// The files (the logging file's handles and the game's), the message boxes and dialogs with a
// running level paused around them, the main window (Record Moves, the logging options and the
// indicator), the game flow's state that says which level the logs are of (written only by the
// file dialog's flags), the move state that refuses a command while a move runs, and the events
// that refresh the log display. Never the level on show, nor the engine's play.
struct LogCommandContext {
  // The pieces of the game flow's state, wherever a logging command is called with all of it.
  LogCommandContext(GameContext& program);

  FileTable& files;
  Ui& ui;
  DialogPause& pause;
  MainWindow& mero;
  GameState& game;
  const RunState& run;
  const Engine& engine;
  GameEvents& events;
};

}  // namespace merro
