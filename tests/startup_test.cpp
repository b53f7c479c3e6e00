// Start-up and shutdown: the main window's load, the start-up open decision, the splash's gong,
// association and wait, the first resize's open, and what the shutdown writes and deletes.
#include "game/startup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "game/game_file.h"
#include "game/menu_rules.h"
#include "game/window_layout.h"
#include "platform/ini_file.h"
#include "support/program_fixture.h"

namespace merro {
namespace {

const std::vector<std::vector<int>> kLevel = {{7, 7, 7}, {7, 1, 7}, {7, 7, 7}};

class StartupTest : public ProgramTest {
 protected:
  std::string Settings() const { return dir.File("Mero.ini"); }
  // The start-up as the application runs it, up to the first resize of the shown window.
  bool StartUp() {
    // A failed load ends the start-up here, so callers assert the result before they look at any
    // state.
    if (!MainWindowLoad(p())) return false;
    SplashStarted(p());
    SplashWait(p());
    p().mero.clientWidth = 590;
    p().mero.clientHeight = 346;
    MainWindowResized(p());
    return true;
  }
};

// Everything is first set to values the load must not leave, so a field that the load forgets
// fails its check below instead of passing by its initial value.
TEST_F(StartupTest, LoadResetsTheProgramState) {
  Engine& engine = p().engine;
  Level& level = p().level;
  // The click depth and directions are the engine's own; a move left waiting is what can stay.
  engine.SetMoveState(MoveState::Waiting);
  // Any size but the 2 x 2 expected after the load would do.
  level.grid.Resize(5, 5);
  p().game.GameOpen = p().game.EditorOpen = p().game.ShuttingDown = p().run.LevelActive = true;
  p().logging.LoggingFilePath = "x.log";
  p().logging.BackupPath = "x.bak";
  p().logging.IndexedLevel = 4;
  p().logging.CurrentLogStart = 99;
  p().game.suspendOn = true;
  p().game.dialogFlags = 0;

  ASSERT_TRUE(MainWindowLoad(p()));
  EXPECT_EQ(engine.moveState(), MoveState::Idle);
  EXPECT_EQ(engine.ClickDepth(), 0);
  EXPECT_EQ(engine.RequestedDirection(), kNoDirection);
  EXPECT_EQ(engine.CurrentDirection(), kNoDirection);
  EXPECT_EQ(level.grid, Grid(2, 2));
  EXPECT_EQ(level.elements, Grid(2, 2));
  EXPECT_FALSE(p().game.GameOpen || p().game.EditorOpen || p().game.ShuttingDown ||
               p().run.LevelActive || p().game.suspendOn);
  EXPECT_EQ(p().logging.LoggingFilePath, "");
  EXPECT_EQ(p().logging.BackupPath, "");
  EXPECT_EQ(p().logging.IndexedLevel, 0);
  EXPECT_EQ(p().logging.CurrentLogStart, 0);
  EXPECT_EQ(p().game.dialogFlags, kHideReadOnly);

  MainWindow& mero = p().mero;
  EXPECT_FALSE(mero.passCodePermitted);
  EXPECT_FALSE(mero.pausePermitted);
  EXPECT_EQ(mero.PlayRunStep, 0);
  // The blank at the end is part of the expected text.
  EXPECT_EQ(mero.recordMovesTag, "No ");
  EXPECT_EQ(mero.timerInterval, 1000);
  EXPECT_FALSE(mero.Timer1.Enabled());
  EXPECT_FALSE(mero.RL.Visible());
  EXPECT_FALSE(mero.MM2.Visible());
  EXPECT_FALSE(mero.Loglabel.Visible());
  // Hidden behind the splash, centred on the 1024 x 768 screen.
  EXPECT_FALSE(mero.window.Visible());
  // With a window of 606 x 404 this is 209 from the left and 182 from the top.
  EXPECT_EQ(mero.window.Left(), (1024 - 606) / 2);
  EXPECT_EQ(mero.window.Top(), (768 - 404) / 2);
  EXPECT_EQ(board.tilesPath, dir.File("all.bmp"));
}

TEST_F(StartupTest, MissingTileSheetIsReportedAndEndsTheLoad) {
  board.tilesLoadable = false;
  // Sound=0 is the marker for how far the load gets: had the settings been read, the "soun" item
  // would be unchecked at the end.
  dir.WriteText("Mero.ini", "[Options]\nSound=0\n");
  EXPECT_FALSE(MainWindowLoad(p()));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find(dir.File("all.bmp")), std::string::npos);
  EXPECT_EQ(ui.messages[0].icon, Icon::Critical);
  EXPECT_EQ(ui.messages[0].title, "Merro Zot");
  // Nothing after the tile sheet ran: the settings were not read.
  EXPECT_TRUE(p().mero.Item("soun").Checked());
}

// The decision is made in the load and only recorded there; the game itself is opened by the first
// resize. An argument wins over the default game, and the hint shows only when the default game is
// chosen.
TEST_F(StartupTest, StartupOpenDecision) {
  struct Case {
    const char* name;
    std::string argument;
    bool defaultGame;
    StartupOpenValue startupOpen;
    bool hint;
  };
  const Case cases[] = {
      {"argument and default game", "/games/mine.zot", true, StartupOpenValue::CommandLineGame,
       false},
      {"argument only", "/games/mine.zot", false, StartupOpenValue::CommandLineGame, false},
      {"default game only", "", true, StartupOpenValue::DefaultGame, true},
      {"nothing", "", false, StartupOpenValue::Nothing, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The directory is shared by all cases, so the file of an earlier case has to go before the
    // next one.
    std::remove(dir.File("Game.zot").c_str());
    if (c.defaultGame) dir.Write("Game.zot", GameBytes({LevelRecord(kLevel)}));
    Restart();
    // Set between the restart and the load, because the load reads it to decide.
    p().game.CommandLineGame = c.argument;
    ASSERT_TRUE(MainWindowLoad(p()));
    EXPECT_EQ(p().game.StartupOpen, c.startupOpen);
    EXPECT_EQ(p().mero.StartLabel.Visible(), c.hint);
  }
}

TEST_F(StartupTest, LeftoverScratchFileIsDeleted) {
  dir.Write("T~$emp2.zot", {1, 2, 3});
  dir.Write("T~$emp0.zot", {1, 2, 3});
  ASSERT_TRUE(MainWindowLoad(p()));
  EXPECT_FALSE(FileExists(dir.File("T~$emp2.zot")));
  // The working copy waits for the next editing.
  EXPECT_TRUE(FileExists(dir.File("T~$emp0.zot")));
}

TEST_F(StartupTest, TheSoundSettingDecidesTheGong) {
  ASSERT_TRUE(MainWindowLoad(p()));
  SplashStarted(p());
  EXPECT_EQ(sound.played, (std::vector<PlayedSound>{{"gong.wav", false}}));

  // The list of played sounds outlives the restart, so the gong of the first start must be cleared
  // or the last check would see it.
  sound.played.clear();
  dir.WriteText("Mero.ini", "[Options]\nSound=0\n");
  Restart();
  ASSERT_TRUE(p().mero.Item("soun").Checked());  // the design state
  ASSERT_TRUE(MainWindowLoad(p()));
  SplashStarted(p());
  EXPECT_TRUE(sound.played.empty());
}

// Points XDG_DATA_HOME at a temporary directory, so the association files do not land in the data
// directory of whoever runs the tests. The destructor puts the old value back for the tests that
// follow in the same process.
class AssociationTest : public StartupTest {
 protected:
  AssociationTest() {
    // Copied at once, since the text getenv points to may change with the setenv below.
    if (const char* old = std::getenv("XDG_DATA_HOME")) oldDataHome_ = old;
    ::setenv("XDG_DATA_HOME", dataHome.Path().c_str(), 1);
  }
  ~AssociationTest() override {
    // A variable that was not set is removed again, which is not the same as setting it to an
    // empty value.
    if (oldDataHome_) {
      ::setenv("XDG_DATA_HOME", oldDataHome_->c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
  }
  bool Associated() const { return FileExists(dataHome.File("applications/merrozot.desktop")); }
  TempDir dataHome;

 private:
  std::optional<std::string> oldDataHome_;
};

TEST_F(AssociationTest, MadeOnceWhenTheKeyIsOne) {
  dir.WriteText("Mero.ini", "[Options]\nAssociate Extention=1\n");
  ASSERT_TRUE(MainWindowLoad(p()));
  SplashStarted(p());
  EXPECT_TRUE(Associated());
  EXPECT_TRUE(FileExists(dataHome.File("mime/packages/merrozot.xml")));
  // The key set back to 0 is what keeps the next start from making the association again. The
  // default is empty, so the "0" must come from the file.
  EXPECT_EQ(IniReadString(Settings(), "Options", "Associate Extention", "", 11), "0");
}

// Installed: the key comes from the settings shipped beside the data, the association starts the
// program in its own directory, and the key is set back in the program's own settings file.
TEST_F(AssociationTest, AnInstalledProgramReadsTheShippedKey) {
  TempDir writable;
  // The second key is there to show that the program's own file keeps the other shipped settings
  // when the association key is written.
  dir.WriteText("Mero.ini", "[Options]\nAssociate Extention=1\nShift Enabled=1\n");
  // The shipped files are in `dir`, and what the program writes goes to `writable`.
  Program installed(Platform{ui, clock, sound, board}, dir.Path(), writable.Path());
  installed.game.ExecutableDir = "/opt/merrozot/bin/";
  ASSERT_TRUE(MainWindowLoad(installed));
  SplashStarted(installed);
  ASSERT_TRUE(Associated());
  const auto entry = dataHome.Read("applications/merrozot.desktop");
  EXPECT_NE(std::string(entry.begin(), entry.end()).find("Exec=/opt/merrozot/bin/merrozot %f"),
            std::string::npos);
  const std::string own = writable.File("Mero.ini");
  EXPECT_EQ(IniReadString(own, "Options", "Associate Extention", "", 11), "0");
  EXPECT_EQ(IniReadInt(own, "Options", "Shift Enabled", 0), 1);
  // The shipped settings stay as they were, 1 included.
  EXPECT_EQ(IniReadString(Settings(), "Options", "Associate Extention", "", 11), "1");
}

// Only the value 1 asks for the association. Other numbers and words do not count as yes, and
// their text is left in the file unchanged.
TEST_F(AssociationTest, NotMadeForOtherValues) {
  for (const char* value : {"2", "0", "-1", "yes"}) {
    SCOPED_TRACE(value);
    dir.WriteText("Mero.ini", std::string("[Options]\nAssociate Extention=") + value + "\n");
    Restart();
    ASSERT_TRUE(MainWindowLoad(p()));
    SplashStarted(p());
    EXPECT_FALSE(Associated());
    EXPECT_EQ(IniReadString(Settings(), "Options", "Associate Extention", "", 11), value);
  }
}

TEST_F(StartupTest, SplashClosesAfterFourSeconds) {
  ASSERT_TRUE(MainWindowLoad(p()));
  const double start = clock.now;
  SplashWait(p());
  // The time is read from the test's clock, so the four seconds do not have to pass for real.
  EXPECT_NEAR(clock.now - start, 4.0, 0.01);
  EXPECT_TRUE(p().mero.window.Visible());
  EXPECT_FALSE(p().Intro.Visible());
  EXPECT_TRUE(p().backgnd.Visible());
  EXPECT_TRUE(p().backgroundTiled);
  // Asleep on the events for the time, not turning them over and over.
  EXPECT_EQ(ui.timedWaits, 1);
  EXPECT_NEAR(ui.timeWaited.count(), 4000, 10);
}

TEST_F(StartupTest, ClickOnTheSplashEndsTheWaitEarly) {
  ASSERT_TRUE(MainWindowLoad(p()));
  const double start = clock.now;
  // Closes the splash from inside the wait, at its first yield, as a click handled there would.
  // The wait must notice this right after that yield, hence one yield in all.
  ui.atYield[1] = [this] { SplashClose(p()); };
  SplashWait(p());
  EXPECT_EQ(ui.yields, 1);
  EXPECT_LT(clock.now - start, 0.1);
  EXPECT_TRUE(p().mero.window.Visible());
  EXPECT_FALSE(p().Intro.Visible());
}

TEST_F(StartupTest, SplashWaitSurvivesMidnight) {
  ASSERT_TRUE(MainWindowLoad(p()));
  // The clock counts seconds of the day, so this is 1.5 seconds before midnight. Four seconds in
  // all would end at 2.5; the bounds below expect about 4, so the wait counts afresh from the
  // wrap.
  clock.now = 86400.0 - 1.5;
  clock.step = 0.01;
  SplashWait(p());
  // About four seconds after the wrap to 0, not 1.5 or a day later.
  EXPECT_GT(clock.now, 3.9);
  EXPECT_LT(clock.now, 4.2);
  EXPECT_TRUE(p().mero.window.Visible());
}

// The setting decides only whether the background window is shown; it is tiled either way.
TEST_F(StartupTest, BackgroundFollowsShowBackground) {
  dir.WriteText("Mero.ini", "[Options]\nShow Background=0\n");
  ASSERT_TRUE(MainWindowLoad(p()));
  SplashClose(p());
  EXPECT_FALSE(p().backgnd.Visible());
  EXPECT_TRUE(p().backgroundTiled);
}

TEST_F(StartupTest, FirstResizeOpensTheDefaultGameWithTheHint) {
  dir.Write("Game.zot", GameBytes({LevelRecord(kLevel)}));
  ASSERT_TRUE(StartUp());
  EXPECT_TRUE(p().game.GameOpen);
  EXPECT_EQ(p().game.GamePath, dir.File("Game.zot"));
  // The decision is used up by the first resize, which is why later ones open nothing.
  EXPECT_EQ(p().game.StartupOpen, StartupOpenValue::Nothing);
  // The default game is opened but no level starts, unlike a game from the command line.
  EXPECT_FALSE(p().run.LevelActive);
  EXPECT_TRUE(ui.openRequests.empty());
  EXPECT_TRUE(p().mero.StartLabel.Visible());
  // The hint stays until a top menu opens.
  p().MenuOpened("Help");
  EXPECT_FALSE(p().mero.StartLabel.Visible());

  // Later resizes open nothing again.
  p().files.Close(kGameHandle);
  MainWindowResized(p());
  EXPECT_FALSE(p().files.IsOpen(kGameHandle));
}

TEST_F(StartupTest, FirstResizeStartsTheCommandLineGame) {
  dir.Write("Game.zot", GameBytes({LevelRecord(kLevel)}));
  // Two levels against the one of Game.zot, so the level count also tells which game was opened.
  p().game.CommandLineGame =
      dir.Write("mine.zot", GameBytes({LevelRecord(kLevel), LevelRecord(kLevel)}));
  ASSERT_TRUE(StartUp());
  EXPECT_EQ(p().game.GamePath, p().game.CommandLineGame);
  EXPECT_EQ(p().game.LevelCount, 2);
  EXPECT_TRUE(p().run.LevelActive);
  EXPECT_FALSE(p().mero.StartLabel.Visible());
}

// A file that is no game costs one message, but the start-up still runs to its end and returns
// true.
TEST_F(StartupTest, BadDefaultGameLeavesNoGame) {
  dir.Write("Game.zot", {1, 2, 3});
  ASSERT_TRUE(StartUp());
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_FALSE(p().game.GameOpen);
  EXPECT_FALSE(p().mero.Item("restart").Enabled());
  EXPECT_FALSE(p().mero.StartLabel.Visible());
}

TEST_F(StartupTest, ShutdownWritesSettingsAndDeletesOnlyTheBackup) {
  ASSERT_TRUE(MainWindowLoad(p()));
  const std::string game = dir.Write("g.zot", GameBytes({LevelRecord(kLevel)}));
  // Open gives a value that tests false when it succeeds.
  ASSERT_FALSE(p().files.Open(kGameHandle, game));
  p().game.GameOpen = true;
  const std::string log = dir.WriteText("moves.log", "changed");
  const std::string backup = dir.WriteText("Log1A2B.TMP", "old");
  p().logging.LoggingFilePath = log;
  p().logging.BackupPath = backup;
  ASSERT_FALSE(p().files.Open(kLogHandle, log));
  // The log is open under two handles, one of them for writing, and the shutdown has to close
  // both.
  ASSERT_FALSE(p().files.Open(kLogWriteHandle, log));
  ASSERT_FALSE(p().files.Open(kBackupHandle, backup));
  p().mero.Item("soun").SetChecked(false);

  ASSERT_TRUE(CloseRequest(p()));
  Shutdown(p());
  for (int handle : {kGameHandle, kLogHandle, kLogWriteHandle, kBackupHandle})
    EXPECT_FALSE(p().files.IsOpen(handle)) << handle;
  EXPECT_FALSE(FileExists(backup));
  EXPECT_TRUE(FileExists(log));
  // All seven characters of "changed" are still there: the log is neither emptied nor replaced by
  // the backup.
  EXPECT_EQ(dir.Read("moves.log").size(), 7u);
  // The default given here is the opposite of what is expected, so a key that was never written
  // fails the check. The same holds for Speed below.
  EXPECT_EQ(IniReadInt(Settings(), "Options", "Sound", 1), 0);
  EXPECT_EQ(IniReadInt(Settings(), "Options", "Speed", 0), -1);

  // The next start has Sound unchecked.
  Restart();
  ASSERT_TRUE(MainWindowLoad(p()));
  EXPECT_FALSE(p().mero.Item("soun").Checked());
}

}  // namespace
}  // namespace merro
