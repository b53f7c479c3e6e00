// The menus' enabled states as each menu opens, and the log display: button bar, its buttons and
// the log counter.
#include "game/menu_rules.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/engine.h"
#include "support/program_fixture.h"

namespace merro {
namespace {

// Checks which menu items are enabled when a menu opens, and what the log display shows. The tests
// set the program's state directly (open game, running level, logging file, move state), call
// `MenuOpened` or `RefreshLogDisplay`, and read the controls back. Nothing is recalculated when a
// field is set, so one of the two calls has to come between a change and its check. Most tests
// change the state step by step, which means that later expectations build on earlier assignments.
const char* const kGameItems[] = {"Select_log", "Close_log",    "Restore",       "Indicat",
                                  "Logging",    "Play_moves",   "Play_one_move", "Stop_playing",
                                  "shift_logs", "Previous_log", "Next_log",      "Log_number",
                                  "GoTo",       "Delete_log"};

class MenuStateTest : public ProgramTest {
 protected:
  // Starts with no playback running and without Auto Fit. Otherwise Stop Playing could be enabled
  // from the start, and refreshing the log display could resize the window in tests that are not
  // about its size.
  MenuStateTest() {
    p().mero.PlayRunStep = 0;
    p().mero.Item("Auto_Fit").SetChecked(false);
  }
  // A game open and its level running with a logging file whose index is `indexed`.
  void PlayingWithLog(bool indexed, int logCount = 0, int currentLog = 0) {
    p().game.GameOpen = true;
    p().run.LevelActive = true;
    p().logging.LoggingFilePath = "/tmp/moves.log";
    p().game.LevelNumber = 3;
    // The log count and the current log hold only for the level that was indexed. With the index
    // at 2 and the level at 3 they belong to another level and count as unknown.
    p().logging.IndexedLevel = indexed ? 3 : 2;
    p().logging.LogCount = logCount;
    p().logging.CurrentLog = currentLog;
  }
  // The items of `items` that are enabled after `menu` opens.
  std::set<std::string> EnabledAfterOpening(const std::string& menu,
                                            std::initializer_list<const char*> items) {
    // The states are set as the menu opens, so they may only be read after this call.
    p().MenuOpened(menu);
    std::set<std::string> enabled;
    for (const char* item : items)
      if (p().mero.Item(item).Enabled()) enabled.insert(item);
    return enabled;
  }
  // Does for the Game menu what `EnabledAfterOpening` does for a given list; the item array cannot
  // be passed there, as an array does not convert to an initializer list.
  std::set<std::string> GameEnabled() {
    p().MenuOpened("Game");
    std::set<std::string> enabled;
    for (const char* item : kGameItems)
      if (p().mero.Item(item).Enabled()) enabled.insert(item);
    return enabled;
  }
};

using Names = std::set<std::string>;

// Selecting a file needs only an open game, not a running level. Nearly everything else waits for
// a logging file.
TEST_F(MenuStateTest, GameMenuWithoutLoggingFile) {
  EXPECT_EQ(GameEnabled(), Names{});
  p().game.GameOpen = true;
  EXPECT_EQ(GameEnabled(), Names{"Select_log"});
  p().run.LevelActive = true;
  EXPECT_EQ(GameEnabled(), Names{"Select_log"});
  // Only a running move disables selecting; a cut-off move counts as none.
  for (MoveState state : {MoveState::Waiting, MoveState::StopAsked}) {
    p().engine.SetMoveState(state);
    EXPECT_EQ(GameEnabled(), Names{}) << static_cast<int>(state);
  }
  p().engine.SetMoveState(MoveState::CutOff);
  EXPECT_EQ(GameEnabled(), Names{"Select_log"});
  // Restore depends on the backup alone and is offered even with no logging file selected.
  p().logging.BackupPath = "/tmp/Log0001.TMP";
  EXPECT_EQ(GameEnabled(), (Names{"Select_log", "Restore"}));
}

// While the logs are uncounted, nothing is known to be missing, so playing and all the navigation
// stay enabled even though the count is 0. Compare the counted level with 0 logs in the next test,
// where they are disabled.
TEST_F(MenuStateTest, GameMenuWithLogsNotYetCounted) {
  PlayingWithLog(false);
  EXPECT_EQ(GameEnabled(),
            (Names{"Select_log", "Close_log", "Indicat", "Logging", "Play_moves", "Play_one_move",
                   "shift_logs", "Previous_log", "Next_log", "Log_number", "GoTo", "Delete_log"}));
}

// Previous needs a log before the current one and Next one after it. At log 1 of 5 only Next is
// on, at 5 of 5 only Previous. Going to a log by number needs more than one log, deleting needs
// just one.
TEST_F(MenuStateTest, GameMenuNavigationFollowsTheLogIndex) {
  struct Case {
    int logCount, currentLog;
    Names navigation;
  };
  const Case cases[] = {
      {0, 0, {}},
      {1, 1, {"Delete_log"}},
      {5, 1, {"Next_log", "Log_number", "GoTo", "Delete_log"}},
      {5, 2, {"Previous_log", "Next_log", "Log_number", "GoTo", "Delete_log"}},
      {5, 5, {"Previous_log", "Log_number", "GoTo", "Delete_log"}},
  };
  for (const Case& c : cases) {
    // Count and current log are joined into one number for the trace: log 2 of 5 shows as 52.
    SCOPED_TRACE(c.logCount * 10 + c.currentLog);
    PlayingWithLog(true, c.logCount, c.currentLog);
    Names expected = {"Select_log", "Close_log", "Indicat", "Logging", "shift_logs"};
    // Playing needs at least one log, but recording, indicating and shifting stay enabled without
    // any.
    if (c.logCount > 0) expected.insert({"Play_moves", "Play_one_move"});
    expected.insert(c.navigation.begin(), c.navigation.end());
    EXPECT_EQ(GameEnabled(), expected);
  }
}

TEST_F(MenuStateTest, GameMenuWhilePausedPlayingOrMoving) {
  PlayingWithLog(true, 2, 1);
  // Pause stops only the playing of moves; one can still change to another log.
  p().mero.Item("pause").SetChecked(true);
  Names enabled = GameEnabled();
  EXPECT_FALSE(enabled.count("Play_moves") || enabled.count("Play_one_move"));
  EXPECT_TRUE(enabled.count("Next_log"));

  p().mero.Item("pause").SetChecked(false);
  // Stop Playing is enabled by a playback step other than 0.
  p().mero.PlayRunStep = 4;
  EXPECT_TRUE(GameEnabled().count("Stop_playing"));

  // During a move only Stop Playing stays.
  p().engine.SetMoveState(MoveState::Waiting);
  EXPECT_EQ(GameEnabled(), Names{"Stop_playing"});
}

// An open editor with no running level leaves the commands on the file as a whole. Recording,
// playing and navigation are off although the level is indexed and has logs.
TEST_F(MenuStateTest, GameMenuInTheEditor) {
  PlayingWithLog(true, 2, 1);
  p().run.LevelActive = false;
  p().game.EditorOpen = true;
  EXPECT_EQ(GameEnabled(), (Names{"Select_log", "Close_log", "Indicat", "shift_logs"}));
}

// Goes through one long sequence, in which each expectation keeps the state set before it. Paste
// is asked for in every step and is expected in none.
TEST_F(MenuStateTest, LevelMenu) {
  const auto level = [this] {
    return EnabledAfterOpening("Level", {"Paste", "Clear1", "Cut", "Copy", "Ran_men", "pause",
                                         "pass", "Levels", "LogsOnly", "LCut", "LPaste_Keep"});
  };
  EXPECT_EQ(level(), Names{});

  // `pausePermitted` stays set to the end, which is why the pause item turns up again in the
  // editor steps. A move in between disables even that here, as no level is active and no editor
  // is open.
  p().mero.pausePermitted = true;
  p().mero.passCodePermitted = true;
  EXPECT_EQ(level(), (Names{"pause", "pass", "Levels"}));
  p().engine.SetMoveState(MoveState::Waiting);
  EXPECT_EQ(level(), Names{});
  p().engine.SetMoveState(MoveState::Idle);
  p().mero.passCodePermitted = false;

  p().game.EditorOpen = true;
  EXPECT_EQ(level(), (Names{"Clear1", "Cut", "Copy", "Ran_men", "pause"}));
  // The three log commands of this menu join as soon as a logging file is selected.
  p().logging.LoggingFilePath = "/tmp/moves.log";
  EXPECT_EQ(level(), (Names{"Clear1", "Cut", "Copy", "Ran_men", "pause", "LogsOnly", "LCut",
                            "LPaste_Keep"}));
  // Test play in the editor: the level commands wait for its end.
  p().run.LevelActive = true;
  EXPECT_EQ(level(), (Names{"Copy", "pause", "LogsOnly", "LCut", "LPaste_Keep"}));
  // With test play running in the editor, a move leaves only the pause item, unlike the move
  // before, which left nothing.
  p().engine.SetMoveState(MoveState::StopAsked);
  EXPECT_EQ(level(), (Names{"pause"}));
}

TEST_F(MenuStateTest, OptionsMenuFollowsMovesAndPermissions) {
  const auto options = [this] {
    return EnabledAfterOpening("Options",
                               {"Auto_Insert", "Auto_Init_Log", "Auto_Update", "Fit_level"});
  };
  EXPECT_EQ(options(), (Names{"Auto_Insert", "Fit_level"}));
  // The two keys act separately, and a value of 1 or -1 enables the item alike. During a move only
  // Fit Level stays.
  p().game.AutoInitLogKey = 1;
  EXPECT_EQ(options(), (Names{"Auto_Insert", "Auto_Init_Log", "Fit_level"}));
  p().game.AutoUpdateLogsKey = -1;
  EXPECT_EQ(options(), (Names{"Auto_Insert", "Auto_Init_Log", "Auto_Update", "Fit_level"}));
  p().engine.SetMoveState(MoveState::Waiting);
  EXPECT_EQ(options(), Names{"Fit_level"});
}

TEST_F(MenuStateTest, EveryTopMenuHidesTheStartHint) {
  for (const char* menu : {"Game", "Level", "Options", "Help"}) {
    p().mero.StartLabel.SetVisible(true);
    p().MenuOpened(menu);
    EXPECT_FALSE(p().mero.StartLabel.Visible()) << menu;
  }
}

TEST_F(MenuStateTest, LogCounterTexts) {
  struct Case {
    bool indexed;
    int logCount, currentLog;
    const char* text;
  };
  // The first case has a count of 4 but no valid index, so the text must show N/I and not the
  // stale numbers.
  const Case cases[] = {
      {false, 4, 2, " Log:  N/I"},
      {true, 5, 2, " Log:  2 / 5"},
      {true, 0, 0, " Log:  No Logs"},
  };
  for (const Case& c : cases) {
    PlayingWithLog(c.indexed, c.logCount, c.currentLog);
    p().RefreshLogDisplay();
    EXPECT_EQ(p().mero.Loglabel.Caption(), c.text);
    EXPECT_TRUE(p().mero.Loglabel.Visible());
    EXPECT_TRUE(p().mero.MM2.Visible());
  }
  // Without a level the counter is hidden, the bar stays.
  p().run.LevelActive = false;
  // The logging file is still selected at this point, and that is what keeps the bar on screen.
  p().RefreshLogDisplay();
  EXPECT_FALSE(p().mero.Loglabel.Visible());
  EXPECT_TRUE(p().mero.MM2.Visible());
}

// In the Game menu a move leaves only Stop Playing, but the bar keeps its buttons as if no move
// were going on, so that they do not flicker off and on with each move.
TEST_F(MenuStateTest, BarButtonsFollowTheGameMenuEvenDuringAMove) {
  PlayingWithLog(true, 3, 1);
  p().mero.PlayRunStep = 2;
  p().engine.SetMoveState(MoveState::Waiting);
  p().RefreshLogDisplay();
  // Refreshing must leave the move state as it found it, or the running move would be disturbed.
  EXPECT_EQ(p().engine.moveState(), MoveState::Waiting);
  // A reference, so the checks after the second refresh see the new states.
  const MainWindow::LogButtons& bar = p().mero.MM2Buttons;
  EXPECT_TRUE(bar.record.Enabled());
  EXPECT_TRUE(bar.play.Enabled());
  EXPECT_TRUE(bar.step.Enabled());
  EXPECT_TRUE(bar.stop.Enabled());
  EXPECT_FALSE(bar.previous.Enabled());
  EXPECT_TRUE(bar.next.Enabled());

  p().mero.Item("pause").SetChecked(true);
  p().mero.PlayRunStep = 0;
  // Log 3 of 3 turns the navigation round: Previous is enabled now and Next is not.
  p().logging.CurrentLog = 3;
  p().RefreshLogDisplay();
  EXPECT_FALSE(bar.play.Enabled());
  EXPECT_FALSE(bar.step.Enabled());
  EXPECT_FALSE(bar.stop.Enabled());
  EXPECT_TRUE(bar.previous.Enabled());
  EXPECT_FALSE(bar.next.Enabled());
}

TEST_F(MenuStateTest, ShowingAndHidingTheBarRefitsWithAutoFit) {
  MainWindow& mero = p().mero;
  mero.Item("Auto_Fit").SetChecked(true);
  p().level.grid.Resize(3, 3);
  p().run.LevelActive = true;
  // The outer width exceeds the inner one by 91 - 75 = 16, and this difference has to be the same
  // after refitting.
  mero.window.Resize(91, 158);
  mero.clientWidth = 75;
  mero.clientHeight = 100;
  // The bar starts hidden, so that the refresh really has to show it and so triggers the refit.
  mero.MM2.SetVisible(false);

  p().logging.LoggingFilePath = "/tmp/moves.log";
  p().RefreshLogDisplay();
  EXPECT_TRUE(mero.MM2.Visible());
  // The bar needs more room than three columns do, so the client area grows from 75 to 249.
  EXPECT_EQ(mero.clientWidth, 249);
  EXPECT_EQ(mero.MM2.Left(), 94);

  // Closing the logging file hides the counter and the bar, and the window fits the level again.
  p().logging.LoggingFilePath.clear();
  p().RefreshLogDisplay();
  EXPECT_FALSE(mero.MM2.Visible());
  EXPECT_FALSE(mero.Loglabel.Visible());
  EXPECT_EQ(mero.clientWidth, 75);
  EXPECT_EQ(mero.window.Width(), 91);

  // Without Auto Fit the window keeps its size.
  mero.Item("Auto_Fit").SetChecked(false);
  p().logging.LoggingFilePath = "/tmp/moves.log";
  p().RefreshLogDisplay();
  EXPECT_EQ(mero.clientWidth, 75);
}

}  // namespace
}  // namespace merro
