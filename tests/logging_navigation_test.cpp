// Previous Log, Next Log, Log Number and Delete Log as the player runs them, with their
// messages and the log index kept whole after every deletion.
#include <gtest/gtest.h>

#include "logging/log_navigation.h"
#include "logging/logging_messages.h"
#include "logging_commands_fixture.h"

namespace merro {
namespace {

class LogNavigation : public LoggingCommandsTest {
 protected:
  // Level 1 has three logs, with a log of level 2 between the second and the third.
  const std::vector<RecordedLog> kLogs = {
      {1, {{1, 1}}}, {1, {{4, 2}}}, {2, {{2, 2}}}, {1, {{1, 1}, {3, 1}}}};

  // The file is selected before the level starts. With Auto_Init_Log left as it is, the level's
  // logs are then counted at the start and log 1 is current.
  void PlayLevel1() {
    OpenSmallGame();
    SelectLogWith(LogText(kLogs));
    Start();
  }
};

TEST_F(LogNavigation, PreviousAndNextStepThroughTheLevelsLogsAndStopWithAMessageAtEachEnd) {
  PlayLevel1();
  // The arguments are the level, its number of logs and the current log.
  ExpectIndexAt(1, 3, 1);
  const std::string lastLogAdvice = std::string("\r") + logPath + "\r" + log_text::kNoLogAdvice;

  p().RunCommand("Previous_log");
  EXPECT_EQ(ui.messages,
            (std::vector<ShownMessage>{
                {"There is no log (L1) before the current log in the file:" + lastLogAdvice,
                 Buttons::Ok, Icon::Exclamation, "Last Log"}}));
  // A refused step leaves the index alone; the current log neither wraps round to 3 nor drops to
  // 0.
  ExpectIndexAt(1, 3, 1);

  // Log 3 is reached straight from log 2, although the log of level 2 lies between them in the
  // file: numbers count within the level.
  for (int log : {2, 3}) {
    p().RunCommand("Next_log");
    ExpectIndexAt(1, 3, log);
    EXPECT_EQ(p().mero.Loglabel.Caption(), " Log:  " + std::to_string(log) + " / 3");
  }
  ui.messages.clear();
  p().RunCommand("Next_log");
  EXPECT_EQ(ui.messages,
            (std::vector<ShownMessage>{
                {"There is no log (L1) after the current log in the file:" + lastLogAdvice,
                 Buttons::Ok, Icon::Exclamation, "Last Log"}}));
  ExpectIndexAt(1, 3, 3);
  p().RunCommand("Previous_log");
  ExpectIndexAt(1, 3, 2);

  // What playback reads is the current log.
  p().RunCommand("Play_one_move");
  // The only move of log 2 is a click at column 4, row 2, so the carrier at column 4 proves that
  // stepping also moved the playback position.
  EXPECT_TRUE(p().level.carrier.visible) << "log 2 selects the blue block";
  EXPECT_EQ(p().level.carrier.Column(), 4);
}

TEST_F(LogNavigation, NextLogOnALevelNotYetCountedLandsOnLogTwo) {
  OpenSmallGame();
  // Without this item the level starts uncounted, which the label shows as N/I.
  p().mero.Item(MenuId::Auto_Init_Log).SetChecked(false);
  SelectLogWith(LogText(kLogs));
  Start();
  EXPECT_EQ(p().mero.Loglabel.Caption(), " Log:  N/I");
  // With the count unknown both buttons stay enabled, since pressing one is what gets the logs
  // counted.
  EXPECT_TRUE(p().mero.MM2Buttons.next.Enabled());
  EXPECT_TRUE(p().mero.MM2Buttons.previous.Enabled());
  // The command first counts the level, which makes log 1 current, and then takes its step, so it
  // ends on 2 and not on 1.
  p().RunCommand("Next_log");
  ExpectIndexAt(1, 3, 2);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(LogNavigation, LogNumberGoesToATypedNumberAndRefusesAnythingElse) {
  PlayLevel1();
  const std::string invalid =
      "Invalid log number. Make sure the number you enter is between 1 and 3.";
  struct Case {
    // An empty optional stands for a cancelled input box, which is treated like an empty answer:
    // no message and no change.
    std::optional<std::string> typed;
    std::optional<std::string> message;
    int current;
  };
  // Fractions are rounded before the range is checked, halves to even, so 2.5 goes to log 2. A
  // number outside 1 to 3 and text that is no number get different messages, and both leave the
  // current log at 1.
  const Case cases[] = {
      {"2", std::nullopt, 2},
      {" 3 ", std::nullopt, 3},
      {"1.4", std::nullopt, 1},
      {"2.5", std::nullopt, 2},
      {"0", invalid, 1},
      {"-3", invalid, 1},
      {"4", invalid, 1},
      {"99999", invalid, 1},
      {"abc", "Enter numbers only.", 1},
      {"2x", "Enter numbers only.", 1},
      {"", std::nullopt, 1},
      {std::nullopt, std::nullopt, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.value_or("(cancel)"));
    ui.messages.clear();
    ui.inputRequests.clear();
    // Goes back to log 1 after a row that moved away, so that a refused input can be seen to
    // change nothing. The request made here is cleared before the one under test.
    if (logging().CurrentLog != 1) {
      ui.inputs = {"1"};
      p().RunCommand("Log_number");
    }
    ASSERT_EQ(logging().CurrentLog, 1);
    ui.inputRequests.clear();
    ui.inputs = {c.typed};
    p().RunCommand("Log_number");
    ASSERT_EQ(ui.inputRequests.size(), 1u);
    EXPECT_EQ(
        ui.inputRequests[0],
        (ScriptedUi::InputRequest{"Enter a log number from 1 to 3 to go to.", "Merro Zot", ""}));
    if (c.message) {
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0],
                (ShownMessage{*c.message, Buttons::Ok, Icon::Exclamation, "Merro Zot"}));
    } else {
      EXPECT_TRUE(ui.messages.empty());
    }
    ExpectIndexAt(1, 3, c.current);
  }
}

TEST_F(LogNavigation, LogNumberWithOneLogSaysSoAndAsksNothing) {
  OpenSmallGame();
  // The file holds two logs but level 1 only one, so it is the level's count that decides.
  SelectLogWith(LogText({{2, {}}, {1, {}}}));
  Start();
  p().RunCommand("Log_number");
  EXPECT_TRUE(ui.inputRequests.empty());
  EXPECT_EQ(ui.messages,
            (std::vector<ShownMessage>{
                {"There is only one log for the current level in the current logging file.",
                 Buttons::Ok, Icon::Information, "Merro Zot"}}));
}

TEST_F(LogNavigation, DeleteLogAsksAndKeepsTheIndexWhole) {
  struct Case {
    const char* what;
    int current;  // the log deleted
    std::vector<RecordedLog> after;
    // The level's number of logs after the deletion, and the log that is current then.
    int count, newCurrent;
    bool recordingStays;
  };
  // The log after the deleted one moves into its number, so deleting 2 of 3 leaves 2 current. Only
  // when the highest number goes does the current log step back, from 3 to 2. Recording writes at
  // the end of the file, so it goes on while the file's last log stays and stops when that log is
  // deleted.
  const Case cases[] = {
      {"the second of three: the former third takes its place",
       2,
       {{1, {{1, 1}}}, {2, {{2, 2}}}, {1, {{1, 1}, {3, 1}}}},
       2,
       2,
       true},
      {"the first of three", 1, {{1, {{4, 2}}}, {2, {{2, 2}}}, {1, {{1, 1}, {3, 1}}}}, 2, 1, true},
      {"the level's last, also the file's last: the one before it is current and recording "
       "stops",
       3,
       {{1, {{1, 1}}}, {1, {{4, 2}}}, {2, {{2, 2}}}},
       2,
       2,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p().RunCommand("Close_log");
    PlayLevel1();
    p().RunCommand("Logging");  // the level's last log ends the file: recording goes on there
    ASSERT_TRUE(Recording());
    ui.inputs = {std::to_string(c.current)};
    p().RunCommand("Log_number");
    ui.messages.clear();

    // Answering No comes first: the file must still hold every byte before the same deletion is
    // confirmed.
    ui.answers = {Answer::No};
    p().RunCommand("Delete_log");
    EXPECT_EQ(ui.messages,
              (std::vector<ShownMessage>{
                  {"Are You sure you want to delete log " + std::to_string(c.current) + " ?",
                   Buttons::YesNo, Icon::Question, "Merro Zot"}}));
    EXPECT_EQ(LogBytes(), LogText(kLogs));

    ui.answers = {Answer::Yes};
    p().RunCommand("Delete_log");
    EXPECT_EQ(LogBytes(), LogText(c.after));
    ExpectIndexAt(1, c.count, c.newCurrent);
    EXPECT_EQ(p().mero.Loglabel.Caption(),
              " Log:  " + std::to_string(c.newCurrent) + " / " + std::to_string(c.count));
    EXPECT_EQ(Recording(), c.recordingStays);
    EXPECT_EQ(p().mero.RL.Visible(), c.recordingStays);
    // The three files are the game, the logging file and its backup.
    EXPECT_EQ(Files().size(), 3u) << "no temporary file is left";
    if (Recording()) p().RunCommand("Logging");
  }
}

TEST_F(LogNavigation, DeletingTheOnlyLogLeavesTheLevelWithoutLogs) {
  OpenSmallGame();
  SelectLogWith(LogText({{1, {{1, 1}}}, {12, {{1, 1}}}}));
  Start();
  p().RunCommand("Delete_log");
  // The log of level 12 stays in the file, yet level 1 counts as having none.
  EXPECT_EQ(LogBytes(), LogText({{12, {{1, 1}}}}));
  EXPECT_EQ(logging().LogCount, 0);
  EXPECT_EQ(p().mero.Loglabel.Caption(), " Log:  No Logs");
  EXPECT_FALSE(p().mero.Item(MenuId::Delete_log).Enabled());
  EXPECT_FALSE(p().mero.MM2Buttons.play.Enabled());

  // With nothing left, the commands report the level once and change nothing.
  logging().IndexedLevel = 0;
  ui.messages.clear();
  // Clearing IndexedLevel above makes the first command count the level again and report it. The
  // other three find it counted already and stay silent, hence one title for four commands.
  for (const char* command : {"Delete_log", "Previous_log", "Next_log", "Log_number"})
    p().RunCommand(command);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"No Log"}));
  EXPECT_EQ(LogBytes(), LogText({{12, {{1, 1}}}}));
}

TEST_F(LogNavigation, CommandsDoNothingWithoutALevelOrWhileAMoveRuns) {
  PlayLevel1();
  const std::vector<std::string> commands = {"Delete_log", "Previous_log", "Next_log", "Log_number",
                                             "Play_one_move"};
  // The level is still being played here, so it is the running move alone that holds the commands
  // back. The second loop tests the other condition, with the move state idle again and the level
  // stopped.
  p().engine.SetMoveState(MoveState::Waiting);
  for (const auto& command : commands) p().RunCommand(command);
  p().engine.SetMoveState(MoveState::Idle);
  StopLevel(p());
  for (const auto& command : commands) p().RunCommand(command);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(ui.inputRequests.empty());
  EXPECT_EQ(LogBytes(), LogText(kLogs));
  EXPECT_FALSE(p().mero.Loglabel.Visible()) << "no level: no label";
  EXPECT_TRUE(p().mero.MM2.Visible()) << "the bar stays while a file is selected";
}

TEST_F(LogNavigation, DeletingTheLogsOfLevelsKeepsTheCurrentLogAndItsPlaybackPlace) {
  PlayLevel1();
  p().RunCommand("Next_log");
  p().RunCommand("Next_log");  // log 3 of level 1, the file's last
  p().RunCommand("Play_one_move");
  // The distance from the log's start is kept, not the position, because the deletion shifts both.
  const int64_t intoLog = Playback() - logging().CurrentLogStart;
  // Level 2's log has 16 bytes and lies before the current log, whose start therefore goes from 60
  // to 44. Playback must move by the same amount or the next read would begin in the wrong place.
  EXPECT_TRUE(DeleteLevelLogs(p(), logging(), 2, 2));
  EXPECT_EQ(LogBytes(), LogText({kLogs[0], kLogs[1], kLogs[3]}));
  EXPECT_EQ(logging().LogCount, 3);
  EXPECT_EQ(logging().CurrentLog, 3);
  EXPECT_EQ(logging().CurrentLogStart, LogStartByNumber(p().files, 1, 3));
  EXPECT_EQ(Playback(), logging().CurrentLogStart + intoLog);
  // Makes sure a move had been read; with a distance of 0 the check above would pass even if
  // playback were merely reset to the log's start.
  EXPECT_GT(intoLog, 0);
}

TEST_F(LogNavigation, DeletingTheLogsOfTheCurrentLevelEndsRecordingWhenTheFilesLastGoes) {
  PlayLevel1();
  p().RunCommand("Logging");
  ASSERT_TRUE(Recording());
  // The two numbers are the first and last level of a range. Level 1's logs lie on both sides of
  // the log of level 2, so the deletion takes out two separate stretches, one of them at the end
  // of the file where recording was going on.
  EXPECT_TRUE(DeleteLevelLogs(p(), logging(), 1, 1));
  EXPECT_EQ(LogBytes(), LogText({kLogs[2]}));
  EXPECT_FALSE(Recording());
  EXPECT_FALSE(p().mero.RL.Visible());
  EXPECT_EQ(p().mero.Loglabel.Caption(), " Log:  No Logs");

  p().RunCommand("Close_log");
  // False here means that there was no file to delete from.
  EXPECT_FALSE(DeleteLevelLogs(p(), logging(), 1, 1)) << "no logging file";
}

}  // namespace
}  // namespace merro

namespace merro {
namespace {

using LogDisplay = LoggingCommandsTest;

// The label and the bar as the player sees them after the commands, in the states that matter.
TEST_F(LogDisplay, LabelAndBarFollowTheIndexThePauseAndTheRun) {
  OpenSmallGame();
  // Keeps the level uncounted at its start, so that the state before the first count can be seen.
  p().mero.Item(MenuId::Auto_Init_Log).SetChecked(false);
  SelectLogWith(LogText({{1, {{1, 1}}}}));
  EXPECT_TRUE(p().mero.MM2.Visible());
  EXPECT_FALSE(p().mero.Loglabel.Visible()) << "no level is played";

  // The order of the fields is the order of the values in the expectations below, and the
  // comparison lets one check cover the whole bar.
  struct BarStates {
    bool previous, next, play, step, stop, record;
    bool operator==(const BarStates&) const = default;
  };
  // Reads the buttons anew at each call, so each expectation sees the state left by the command
  // before it.
  const auto buttons = [this] {
    const MainWindow::LogButtons& b = p().mero.MM2Buttons;
    return BarStates{b.previous.Enabled(), b.next.Enabled(), b.play.Enabled(),
                     b.step.Enabled(),     b.stop.Enabled(), b.record.Enabled()};
  };
  Start();
  EXPECT_EQ(p().mero.Loglabel.Caption(), " Log:  N/I");
  EXPECT_EQ(buttons(), (BarStates{true, true, true, true, false, true})) << "not counted yet";
  // The menu items follow the same rule as the buttons: they stay enabled until a count shows that
  // they have nothing to do.
  for (MenuId item :
       {MenuId::Previous_log, MenuId::Next_log, MenuId::Log_number, MenuId::Delete_log})
    EXPECT_TRUE(p().mero.Item(item).Enabled()) << MenuName(item);

  p().RunCommand("Play_one_move");  // counts the one log
  EXPECT_EQ(p().mero.Loglabel.Caption(), " Log:  1 / 1");
  // With one log there is nowhere to step to, so previous and next go off, and Log_number with
  // them. Playing and deleting still make sense for a single log.
  EXPECT_EQ(buttons(), (BarStates{false, false, true, true, false, true}));
  EXPECT_FALSE(p().mero.Item(MenuId::Log_number).Enabled());
  EXPECT_TRUE(p().mero.Item(MenuId::Delete_log).Enabled());

  TogglePause(p());
  // A pause turns off everything that would read or change the current log; only the record button
  // stays enabled.
  EXPECT_EQ(buttons(), (BarStates{false, false, false, false, false, true})) << "paused";
  EXPECT_TRUE(p().mero.Loglabel.Visible());
  TogglePause(p());

  StopLevel(p());
  EXPECT_FALSE(p().mero.Loglabel.Visible());
  // Without a level the record button goes off too, but the bar itself is hidden only when the
  // file is closed.
  EXPECT_EQ(buttons(), (BarStates{false, false, false, false, false, false}));
  p().RunCommand("Close_log");
  EXPECT_FALSE(p().mero.MM2.Visible());
}

}  // namespace
}  // namespace merro
