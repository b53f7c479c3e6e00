// What the game flow tells the subsystems above it: the logging steps of a level start, an
// accepted click while recording, a game about to change, the log display, the shutdown.
#pragma once

#include "game/move_list.h"

namespace merro {

// The composition root implements it; the game flow calls it where its steps hand over to
// logging or to the menus above it. Every call is a notification: the game never waits on an
// answer it cannot do without (RecordMove's answer only goes with the move into the move list).
class GameEvents {
 public:
  virtual ~GameEvents() = default;
  // An accepted click at depth 0 while Record Moves is on. Returns where its line went in the
  // logging file (nothing recorded: a stretch of 0), for Undo Move to take it back there.
  virtual MoveInLog WriteMoveLine(Click click) = 0;
  // A level start, after the level was loaded: the log index and the playback position follow
  // the level, and a new log may be started.
  virtual void LevelStarting() = 0;
  // Another game is opened or created: the logging file belongs to the old one.
  virtual void GameChanging() = 0;
  // The logging file, the log index or the run changed: the bar, the label and the Game menu.
  virtual void RefreshLogDisplay() = 0;
  // The main window's load sets the logging state back to no file.
  virtual void ResetLogging() = 0;
  // The main window's shutdown, after the settings were written.
  virtual void ShuttingDown() = 0;
  // The Level Editor's and the Tool Box's enabled states or the window to have the focus
  // changed (GameState's editorWindowEnabled, toolWindowEnabled, focusedWindow).
  virtual void EditorWindowsChanged() = 0;
  // The main window was minimised (true) or restored: the editor's windows go with it.
  virtual void MainWindowMinimised(bool minimised) = 0;
  // The main window closes while the editor is open: the editor's close request and unload.
  virtual void CloseEditor() = 0;
};

// For a game flow that runs alone (the command-line tool, benchmarks): nothing above it.
class NoGameEvents final : public GameEvents {
 public:
  MoveInLog WriteMoveLine(Click) override { return {}; }
  void LevelStarting() override {}
  void GameChanging() override {}
  void RefreshLogDisplay() override {}
  void ResetLogging() override {}
  void ShuttingDown() override {}
  void EditorWindowsChanged() override {}
  void MainWindowMinimised(bool) override {}
  void CloseEditor() override {}
};

}  // namespace merro
