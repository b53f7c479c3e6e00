// Start-up and shutdown: the main window's load, the splash, the start-up open and the close.
#include "game/startup.h"

#include "game/centring.h"
#include "game/game_context.h"
#include "game/game_flow_messages.h"
#include "game/open_game.h"
#include "game/settings.h"
#include "platform/file_association.h"
#include "platform/ini_file.h"

namespace merro {

namespace {

constexpr double kSplashSeconds = 4.0;
constexpr int kTimerInterval = 1000;
constexpr char kAssociateKey[] = "Associate Extention";

void ResetProgramState(GameContext& program) {
  program.engine.ResetMoveInput();

  GameState& game = program.game;
  game.GameOpen = false;
  game.EditorOpen = false;
  game.ShuttingDown = false;
  program.run.LevelActive = false;
  program.events().ResetLogging();
  game.suspendOn = false;
}

void SetMenuTags(MainWindow& mero) {
  mero.passCodePermitted = mero.Item(MenuId::pass).Enabled();
  mero.pausePermitted = mero.Item(MenuId::pause).Enabled();
  mero.PlayRunStep = 0;
  mero.recordMovesTag = text::kNotRecording;
}

void EmptyLevel(Engine& engine, Level& level) {
  for (Grid* grid : {&level.grid, &level.elements}) {
    grid->Resize(2, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) grid->Set(x, y, code::kEmpty);
  }
  engine.ClearMoveMemory();
}

void ChooseStartupOpen(GameContext& program) {
  GameState& game = program.game;
  if (!game.CommandLineGame.empty()) {
    game.StartupOpen = StartupOpenValue::CommandLineGame;
  } else if (FileExists(program.DataFile("Game.zot"))) {
    game.StartupOpen = StartupOpenValue::DefaultGame;
    program.mero.StartLabel.SetVisible(true);
  }
}

}  // namespace

bool MainWindowLoad(GameContext& program) {
  MainWindow& mero = program.mero;
  // The main window is loaded behind the splash and shown when the splash closes.
  mero.window.SetVisible(false);
  // The random generator, the help file and the editor's remembered place are set up by the
  // Random dialog, the help and the Level Editor themselves.
  mero.window.Move(ScreenCentreLeft(program.ui, mero.window.Width()),
                   ScreenCentreTop(program.ui, mero.window.Height()));
  ResetProgramState(program);
  SetMenuTags(mero);
  EmptyLevel(program.engine, program.level);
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
  DeleteFile(program.game.ScratchPath).Ignore();  // usually not there; nothing to report either way
  RemoveStaleSettingsFiles(program.game);
  mero.RL.SetVisible(mero.Item(MenuId::Logging).Checked());
  program.events().RefreshLogDisplay();
  return true;
}

void SplashStarted(GameContext& program) {
  if (program.mero.Item(MenuId::soun).Checked())
    program.sound.Play(program.DataFile("gong.wav"), false);
  // The key is read with the other settings, wherever they were found.
  const std::string settings = SettingsReadPath(program.game);
  if (IniReadInt(settings, kSettingsSection, kAssociateKey, 0) == 1) {
    const GameState& game = program.game;
    AssociateGameFiles(game.ExecutableDir.empty() ? game.ProgramDir : game.ExecutableDir,
                       kProgramName);
    const std::string own = program.WritableFile(kSettingsFile);
    // The shipped keys stay; without the copy the key is written into a file of its own.
    if (settings != own) CopyFile(settings, own).Ignore();
    IniWriteString(own, kSettingsSection, kAssociateKey, "0");
  }
}

void SplashWait(GameContext& program) {
  Clock& clock = program.clock;
  double t0 = clock.SecondsOfDay();
  for (;;) {
    const double now = clock.SecondsOfDay();
    if (now >= t0 + kSplashSeconds) {
      SplashClose(program);
      return;
    }
    if (now < t0) t0 = now;  // past midnight the time of day starts again at 0
    // Asleep until an event or the time is up: the splash costs no processor time.
    const double left = TimeOfDaySleep(now, t0 + kSplashSeconds - now);
    WaitForEventsFor(program.ui, left);
    // A click on the splash closes it and shows the main window.
    if (program.mero.window.Visible()) return;
  }
}

void SplashClose(GameContext& program) {
  if (!program.Intro.Visible()) return;
  // The view tiles the background with "Tbackg.bmp" once and keeps it behind every window.
  program.backgroundTiled = true;
  program.backgnd.SetVisible(program.mero.Item(MenuId::Sbackg).Checked());
  program.mero.window.SetVisible(true);
  program.Intro.SetVisible(false);
}

void StartupOpenIfPending(GameContext& program) {
  switch (program.game.StartupOpen) {
    case StartupOpenValue::CommandLineGame:
      OpenAndStartGame(program);
      break;
    case StartupOpenValue::DefaultGame:
      OpenGame(program);
      // The hint to start is no use when the default game could not be opened.
      if (!program.game.GameOpen) program.mero.StartLabel.SetVisible(false);
      break;
    case StartupOpenValue::Nothing:
      break;
  }
}

bool CloseRequest(GameContext& program) {
  GameState& game = program.game;
  if (!game.EditorOpen) return true;
  // Closing the Level Editor may ask to save and may be cancelled.
  game.ShuttingDown = true;
  program.events().CloseEditor();
  game.ShuttingDown = false;
  return !game.EditorOpen;
}

void Shutdown(GameContext& program) {
  GameState& game = program.game;
  FileTable& files = program.files;
  if (game.GameOpen) files.Close(kGameHandle);
  if (program.helpViewer) program.helpViewer->Close();
  WriteSettings(program);
  program.events().ShuttingDown();
}

}  // namespace merro
