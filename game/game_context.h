// The game flow's state: the open game, the running level, the main window's model, the engine
// and the platform services they work through. The subsystems above reach the game through it.
#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/run_state.h"
#include "game/board_cursor.h"
#include "game/dialog_pause.h"
#include "game/game_events.h"
#include "game/game_state.h"
#include "game/level_card.h"
#include "game/main_window.h"
#include "game/move_list.h"
#include "game/player_progress.h"
#include "platform/board_surface.h"
#include "platform/clock.h"
#include "platform/control.h"
#include "platform/files.h"
#include "platform/help_viewer.h"
#include "platform/sound.h"
#include "platform/ui.h"
#include "platform/url_launcher.h"

namespace merro {

struct Platform {
  Ui& ui;
  Clock& clock;
  SoundPlayer& sound;
  BoardSurface& board;
};

class GameContext : public EngineHost, public DialogPause {
 public:
  // `programDir` holds the program's data files, `writableDir` receives the files it writes
  // (settings, working copy, scratch file); both end in the path separator.
  GameContext(const Platform& platform, std::string programDir, std::string writableDir = {});
  GameContext(const GameContext&) = delete;
  GameContext& operator=(const GameContext&) = delete;
  ~GameContext() override = default;

  Ui& ui;
  Clock& clock;
  SoundPlayer& sound;
  BoardSurface& board;
  // The help viewer and the launcher of web and mail addresses; the Help menu does nothing
  // without them.
  HelpViewer* helpViewer = nullptr;
  UrlLauncher* urlLauncher = nullptr;

  FileTable files;
  RunState run;
  GameState game;
  MainWindow mero;
  // The level on show, lent to the engine that plays on it.
  Level level;
  // The moves of the level run on show, for undo and redo.
  MoveList moves;
  Engine engine;
  LevelCard card;
  // The open game's level names and notes, and the player's bests in it.
  PlayerProgress progress;
  // The cursor of keyboard play.
  BoardCursor cursor;

  // The splash `Intro` and the background window `backgnd`.
  Control Intro{"Intro"};
  Control backgnd{"backgnd"};
  bool backgroundTiled = false;

  // The pieces of state that keyboard play and the board's description work on.
  KeyboardPlay Keys() {
    return {cursor, level, run, game, mero.Board, mero.Item(MenuId::pause).Checked()};
  }

  // The subsystems above; never null (nothing listens until the composition root plugs in).
  GameEvents& events() { return *events_; }
  void SetEvents(GameEvents& events) { events_ = &events; }

  // Checks of the menu.
  bool Paused() override { return mero.Item(MenuId::pause).Checked(); }
  bool RecordMoves() override { return mero.Item(MenuId::Logging).Checked(); }
  bool SoundOn() override { return mero.Item(MenuId::soun).Checked(); }

  // The rest of the engine's host.
  void RecordMove(Click click) override;
  void ProcessEvents() override;
  void RaiseCard() override;
  Answer Ask(const std::string& text, Buttons buttons, Icon icon,
             const std::string& title) override;
  void RestartLevel() override;
  void LevelSolved() override;
  void ClockTick() override;
  void MoveCounted() override;
  void MoveFinished() override;

  void SuspendForDialog() override;

  std::string DataFile(const std::string& name) const { return game.ProgramDir + name; }
  std::string WritableFile(const std::string& name) const { return game.WritableDir + name; }

 private:
  NoGameEvents noEvents_;
  int moveStart_ = 0;       // levelStartsAndStops when the move now running began
  MoveInLog recordedLine_;  // where the last recorded click's line went
  GameEvents* events_ = &noEvents_;
};

}  // namespace merro
