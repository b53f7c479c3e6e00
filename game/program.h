// The program: all of its state in one object, and the platform services it works through.
#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/run_state.h"
#include "game/game_state.h"
#include "game/level_card.h"
#include "game/main_window.h"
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

class Program final : public EngineHost {
 public:
  // `programDir` holds the program's data files, `writableDir` receives the files it writes
  // (settings, working copy, scratch file); both end in the path separator.
  Program(const Platform& platform, std::string programDir, std::string writableDir = {});
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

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
  Engine engine;
  LevelCard card;

  // The splash `Intro` and the background window `backgnd`.
  Control Intro{"Intro"};
  Control backgnd{"backgnd"};
  bool backgroundTiled = false;

  // A menu command by the name of its item ("Open", "restart", "s20(4)"…); false when unknown.
  bool RunCommand(const std::string& name);
  // A top menu is being opened: hide the start hint, then compute the enabled states.
  void MenuOpened(const std::string& menu);

  // Checks of the menu.
  bool Paused() override { return mero.Item("pause").Checked(); }
  bool RecordMoves() override { return mero.Item("Logging").Checked(); }
  bool SoundOn() override { return mero.Item("soun").Checked(); }

  // The rest of the engine's host.
  void RecordMove(int column, int row) override;
  void ProcessEvents() override;
  void RaiseCard() override;
  Answer Ask(const std::string& text, Buttons buttons, Icon icon,
             const std::string& title) override;
  void RestartLevel() override;
  void LevelSolved() override;
  void ClockTick() override;

  std::string DataFile(const std::string& name) const { return game.ProgramDir + name; }
  std::string WritableFile(const std::string& name) const { return game.WritableDir + name; }
};

}  // namespace merro
