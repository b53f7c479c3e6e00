// Start-up and shutdown: the main window's load, the splash, the start-up open and the close.
#include "game/startup.h"

#include "clipboard/menu_state.h"
#include "game/game_flow_messages.h"
#include "game/open_game.h"
#include "game/play_copy.h"
#include "game/program.h"
#include "game/settings.h"
#include "game/window_layout.h"
#include "platform/file_association.h"
#include "platform/ini_file.h"

namespace merro {

namespace {

constexpr double kSplashSeconds = 4.0;
constexpr int kTimerInterval = 1000;
constexpr char kAssociateKey[] = "Associate Extention";

void ResetProgramState(Program& program) {
  Engine& engine = program.engine;
  engine.requestedDirection = kNoDirection;
  engine.currentDirection = kNoDirection;
  engine.moveState = kMoveIdle;
  engine.clickDepth = 0;

  GameState& game = program.game;
  game.GameOpen = false;
  game.EditorOpen = false;
  game.ShuttingDown = false;
  program.run.LevelActive = false;
  game.LoggingFilePath.clear();
  game.BackupPath.clear();
  game.IndexedLevel = 0;
  game.CurrentLogStart = 0;
  game.suspendOn = false;
}

void SetMenuTags(MainWindow& mero) {
  for (const char* item : {"pass", "pause"})
    mero.Item(item).SetTag(mero.Item(item).Enabled() ? text::kTrue : text::kFalse);
  mero.Item("Play_moves").SetTag("0");
  mero.Item("Logging").SetTag(text::kNotRecording);
}

void EmptyLevel(Engine& engine) {
  for (Grid* grid : {&engine.grid, &engine.elements}) {
    grid->Resize(2, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) grid->Set(x, y, code::kEmpty);
  }
  engine.ClearMoveMemory();
}

void ChooseStartupOpen(Program& program) {
  GameState& game = program.game;
  if (!game.CommandLineGame.empty()) {
    game.StartupOpen = -1;
  } else if (FileExists(program.DataFile("Game.zot"))) {
    game.StartupOpen = -2;
    program.mero.StartLabel.SetVisible(true);
  }
}

}  // namespace

bool MainWindowLoad(Program& program) {
  MainWindow& mero = program.mero;
  // The main window is loaded behind the splash and shown when the splash closes.
  mero.window.SetVisible(false);
  // The random generator, the help file and the editor's remembered place are set up by the
  // Random dialog, the help and the Level Editor themselves.
  mero.window.Move(ScreenCentreLeft(program.ui, mero.window.Width()),
                   ScreenCentreTop(program.ui, mero.window.Height()));
  ResetProgramState(program);
  SetMenuTags(mero);
  EmptyLevel(program.engine);
  mero.timerInterval = kTimerInterval;
  mero.Timer1.SetEnabled(false);
  program.engine.ClearPendingSound();
  program.game.dialogFlags |= kHideReadOnly;

  const std::string tiles = program.DataFile("all.bmp");
  if (!program.board.LoadTiles(tiles)) {
    program.ui.MessageBox(std::string(text::kNoTileSheet) + "\r" + tiles, Buttons::Ok,
                          Icon::Critical, text::kProgramTitle);
    return false;
  }

  ReadSettings(program);
  ChooseStartupOpen(program);
  ClearAttributes(program.game.ScratchPath);
  DeleteFile(program.game.ScratchPath);  // usually not there; nothing to report either way
  mero.RL.SetVisible(mero.Item("Logging").Checked());
  RefreshLogDisplay(program);
  return true;
}

void SplashStarted(Program& program) {
  if (program.mero.Item("soun").Checked()) program.sound.Play(program.DataFile("gong.wav"), false);
  // The key is read with the other settings, wherever they were found.
  const std::string settings = SettingsReadPath(program);
  if (IniReadInt(settings, kSettingsSection, kAssociateKey, 0) == 1) {
    const GameState& game = program.game;
    AssociateGameFiles(game.ExecutableDir.empty() ? game.ProgramDir : game.ExecutableDir,
                       kProgramName);
    const std::string own = program.WritableFile(kSettingsFile);
    if (settings != own) CopyFile(settings, own);  // the shipped keys stay
    IniWriteString(own, kSettingsSection, kAssociateKey, "0");
  }
}

void SplashWait(Program& program) {
  Clock& clock = program.clock;
  double t0 = clock.SecondsOfDay();
  for (;;) {
    const double now = clock.SecondsOfDay();
    if (now >= t0 + kSplashSeconds) {
      SplashClose(program);
      return;
    }
    if (now < t0) t0 = now;  // past midnight the time of day starts again at 0
    program.ui.ProcessEvents();
    // A click on the splash closes it and shows the main window.
    if (program.mero.window.Visible()) return;
  }
}

void SplashClose(Program& program) {
  if (!program.Intro.Visible()) return;
  // The view tiles the background with "Tbackg.bmp" once and keeps it behind every window.
  program.backgroundTiled = true;
  program.backgnd.SetVisible(program.mero.Item("Sbackg").Checked());
  program.mero.window.SetVisible(true);
  program.Intro.SetVisible(false);
}

void StartupOpenIfPending(Program& program) {
  switch (program.game.StartupOpen) {
    case -1:
      OpenAndStartGame(program);
      break;
    case -2:
      OpenGame(program);
      // The hint to start is no use when the default game could not be opened.
      if (!program.game.GameOpen) program.mero.StartLabel.SetVisible(false);
      break;
    default:
      break;
  }
}

bool CloseRequest(Program& program) {
  GameState& game = program.game;
  if (!game.EditorOpen) return true;
  // Closing the Level Editor may ask to save and may be cancelled; it arrives with the editor.
  game.ShuttingDown = true;
  game.ShuttingDown = false;
  return !game.EditorOpen;
}

void Shutdown(Program& program) {
  GameState& game = program.game;
  FileTable& files = program.files;
  if (game.GameOpen) files.Close(kGameHandle);
  DeletePlayCopy(program);
  // The Random dialog is unloaded here once it exists.
  if (program.helpViewer) program.helpViewer->Close();
  WriteSettings(program);
  if (!game.LoggingFilePath.empty()) {
    // The logging file keeps its changes; only its backup goes.
    files.Close(kLogHandle);
    files.Close(kLogWriteHandle);
    if (!game.BackupPath.empty() && FileExists(game.BackupPath)) {
      files.Close(kBackupHandle);
      ClearAttributes(game.BackupPath);
      DeleteFile(game.BackupPath);
    }
  }
}

}  // namespace merro
