// Recording moves and playing them back as the player does: New Log, Record Moves with its
// question and line-break repair, the level-start steps, Play One Move, Play Moves and Stop
// Playing, and a recorded solution of the default game replayed to the solved level.
#include <gtest/gtest.h>

#include "game/game_file.h"
#include "game/level_text.h"
#include "game/open_game.h"
#include "logging/logging_messages.h"
#include "logging/recording.h"
#include "logging_commands_fixture.h"

namespace merro {
namespace {

using RecordMoves = LoggingCommandsTest;

// The wording is spelled out here in full instead of being built with
// log_text::NoLogAtEndQuestion, which the test of the log limit below uses, so a change to the
// shared text shows up here. L1 is part of the literal, so it fits only a question raised on level
// 1.
const std::string kNoLogAtEndOfLevel1 =
    "No log (L1) found at the end of the current logging file. Remember that recording always "
    "writes at the end of the logging file, not at the current playing position. Also, a new "
    "log is always added to the end of the logging file.\rDo you want to add a new log ?\r\r"
    "Yes: add a new log and start recording.\rNo: cancel recording.";

// Starts from a logging file without logs. Yes writes the marker of level 1 at the end, every
// accepted click then adds one line below it, and a second Record Moves switches recording off
// again, because the command is a toggle.
TEST_F(RecordMoves, OnALevelWithoutLogsAsksAndYesStartsALogThatTheClicksFollow) {
  OpenSmallGame();
  Start();
  SelectLog();
  ui.answers = {Answer::Yes};
  p().RunCommand("Logging");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0],
            (ShownMessage{kNoLogAtEndOfLevel1, Buttons::YesNo, Icon::Question, "Merro Zot"}));
  EXPECT_TRUE(Recording());
  EXPECT_TRUE(p().mero.RL.Visible());
  ExpectIndexAt(1, 1, 1);
  EXPECT_EQ(p().mero.Loglabel.Caption(), " Log:  1 / 1");

  // BoardPress supplies the pixel position and BoardClick, which takes none, acts on it, so the
  // press has to come first. With cells 25 pixels wide, 25,25 is column 1, row 1, and the log gets
  // 1,1.
  p().BoardPress(1, 0, 25, 25);  // the player's click on the green block
  p().BoardClick();
  // This click goes straight to the engine, past the board's mouse handling, and is still written:
  // recording follows the clicks the engine accepts, not the mouse events.
  p().engine.ClickCell(3, 1);
  p().engine.ClickCell(-1, 7);  // outside the grid: refused, so not written
  EXPECT_EQ(LogBytes(), LogText({{1, {{1, 1}, {3, 1}}}}));

  p().RunCommand("Logging");
  EXPECT_FALSE(Recording());
  EXPECT_FALSE(p().mero.RL.Visible());
  // 4,2 is on the board, unlike the refused -1,7, so the unchanged file comes from recording being
  // off and not from a refused click.
  p().engine.ClickCell(4, 2);
  EXPECT_EQ(LogBytes(), LogText({{1, {{1, 1}, {3, 1}}}})) << "not recording";
}

// Moves are appended at the end of the file, so they belong to whichever marker comes last. If
// level 1 were recorded behind a marker of level 2, its clicks would be read back as moves of
// level 2. What counts is therefore the last log of the file, not whether the level has logs at
// all.
TEST_F(RecordMoves, AskOnlyWhenTheLevelsLastLogIsNotTheLastOfTheFile) {
  OpenSmallGame();
  Start();
  struct Case {
    const char* what;
    std::vector<RecordedLog> logs;
    bool asks;
  };
  // Levels 12 and 10 begin with the digit of level 1, so a comparison by prefix would take them
  // for its logs and skip the question. The last case has a log of level 2 in between, which does
  // no harm because level 1 still ends the file.
  const Case cases[] = {
      {"another level's log follows", {{1, {{1, 1}}}, {2, {{2, 2}}}}, true},
      {"only another level's logs", {{12, {}}, {10, {}}}, true},
      {"the level's log ends the file", {{2, {}}, {1, {{1, 1}}}}, false},
      {"an older log of the level, and its last at the end", {{1, {}}, {2, {}}, {1, {}}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p().RunCommand("Close_log");
    SelectLogWith(LogText(c.logs));
    ui.messages.clear();
    // Queued in every round, although only the asking cases use it. The assignment replaces the
    // list, so an unused No cannot reach the next round.
    ui.answers = {Answer::No};
    p().RunCommand("Logging");
    EXPECT_EQ(ui.messages.size(), c.asks ? 1u : 0u);
    EXPECT_EQ(Recording(), !c.asks) << "No cancels recording";
    EXPECT_EQ(p().mero.RL.Visible(), !c.asks);
    EXPECT_EQ(LogBytes(), LogText(c.logs));
    // Only the cases that began recording are toggled back. In the others a second Record Moves
    // would raise the question again.
    if (Recording()) p().RunCommand("Logging");
  }
}

// Without the added line break, the new move would run into the old one: "1,1" followed by "3,1"
// would read "1,13,1".
TEST_F(RecordMoves, AFileEndingWithoutALineBreakGetsOneSoThatMovesStartOnTheirOwnLine) {
  OpenSmallGame();
  Start();
  SelectLogWith(MarkerText(1) + "1,1");
  p().RunCommand("Logging");
  p().engine.ClickCell(3, 1);
  EXPECT_EQ(LogBytes(), MarkerText(1) + "1,1\r\n3,1\r\n");

  // Outside play (nothing asks about logs), only the line end is made good.
  StopLevel(p());
  // Only a complete \r\n counts as a line end. A lone \r gets the whole pair and becomes \r\r\n,
  // an empty file needs nothing, and "x" covers a file shorter than the two characters of a line
  // end.
  const std::pair<std::string, std::string> ends[] = {
      {"", ""}, {"x", "x\r\n"}, {"ab", "ab\r\n"}, {"a\r", "a\r\r\n"}, {"a\r\n", "a\r\n"}};
  for (const auto& [before, after] : ends) {
    SCOPED_TRACE(before);
    p().RunCommand("Close_log");
    SelectLogWith(before);
    ToggleRecording(p(), logging());
    EXPECT_TRUE(Recording());
    EXPECT_EQ(LogBytes(), after);
    ToggleRecording(p(), logging());
  }
}

// The file holds three logs of level 1 and one of level 2. Next Log moves from log 1 to log 2,
// then New Log appends a fourth for level 1: the count goes from 3 to 4 while the current log
// stays 2.
TEST_F(RecordMoves, NewLogAddsALogAndLeavesTheCurrentOneAndPlaybackWhereTheyWere) {
  OpenSmallGame();
  Start();
  const std::string three = LogText({{1, {{1, 1}}}, {1, {}}, {2, {}}, {1, {{4, 2}}}});
  SelectLogWith(three);
  p().RunCommand("Next_log");
  // Read after Next Log, so the later comparison is with the start of log 2. Playback must still
  // stand there although the file has grown behind it.
  const int64_t start = logging().CurrentLogStart;
  p().RunCommand("Indicat");
  EXPECT_EQ(LogBytes(), three + MarkerText(1));
  EXPECT_EQ(logging().LogCount, 4);
  EXPECT_EQ(logging().CurrentLog, 2);
  EXPECT_EQ(Playback(), start);
  EXPECT_EQ(p().mero.Loglabel.Caption(), " Log:  2 / 4");
  EXPECT_FALSE(Recording()) << "New Log never switches recording on";
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(RecordMoves, TheLogAfterTheMostALevelMayHaveIsRefusedAndRecordingStaysOff) {
  OpenSmallGame();
  Start();
  std::string full;
  for (int i = 0; i < kMaxLogsPerLevel; ++i) full += MarkerText(1);
  // The closing marker of level 2 is for the second half of the test. If the file ended with a log
  // of level 1, Record Moves would start recording without a question and never reach the limit.
  full += MarkerText(2);
  SelectLogWith(full);
  p().RunCommand("Indicat");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0],
            (ShownMessage{"Can not add more than 32750 logs (for a level) in a logging file. This "
                          "is the maximum.",
                          Buttons::Ok, Icon::Exclamation, "Merro Zot"}));
  EXPECT_EQ(LogBytes().size(), full.size());

  // Record Moves' Yes meets the same refusal: its clicks would land in the log of level 2.
  ui.messages.clear();
  ui.answers = {Answer::Yes};
  p().RunCommand("Logging");
  // The order matters: the question comes first, and the limit is met only when the Yes tries to
  // add the log. Recording must then stay off.
  EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{log_text::NoLogAtEndQuestion("No ", 1),
                                                         log_text::kTooManyLogs}));
  EXPECT_FALSE(Recording());
  EXPECT_EQ(LogBytes().size(), full.size());
}

TEST_F(RecordMoves, ALevelStartPutsPlaybackBackAndAutoNewLogAddsALogEachTime) {
  OpenSmallGame();
  SelectLogWith(LogText({{1, {{1, 1}, {3, 1}}}}));
  Start();
  p().RunCommand("Play_one_move");
  // Shows that the step really moved playback on; otherwise the equality after the restart would
  // hold even if the restart did nothing.
  EXPECT_NE(Playback(), logging().CurrentLogStart);
  Start();
  EXPECT_EQ(Playback(), logging().CurrentLogStart) << "the replay starts again";

  // Checked only now, so that the first two starts add no log. The next two starts append one
  // marker each, taking level 1 from one log to three, while log 1 stays the current one.
  p().mero.Item(MenuId::Auto_Insert).SetChecked(true);
  Start();
  Start();
  EXPECT_EQ(LogBytes(), LogText({{1, {{1, 1}, {3, 1}}}, {1, {}}, {1, {}}}));
  ExpectIndexAt(1, 3, 1);
}

using PlayMoves = LoggingCommandsTest;

// Trace of the run: 1,1 selects the green block, 3,1 sends it right until it rests in column 4,
// and 4,2 selects the blue block. Blank lines and the spaces around numbers are passed over, and
// the marker of level 2 ends the log, so 9,9 is not played.
TEST_F(PlayMoves, PlayMovesReplaysTheWholeLogSilentlySkippingBlankLines) {
  OpenSmallGame();
  SelectLogWith(MarkerText(1) + "1,1\r\n\r\n   \r\n 3 , 1 \r\n4,2\r\n" + MarkerText(2) + "9,9\r\n");
  Start();
  p().RunCommand("Play_moves");
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(p().level.grid.At(4, 1), 1) << "the green block slid right";
  EXPECT_EQ(p().level.carrier.visible, true) << "the blue block is selected by the third click";
  // PlayRunStep is 0 when no run is in progress. A value left over here would mean that the run
  // had not ended properly.
  EXPECT_EQ(p().mero.PlayRunStep, 0);
  EXPECT_FALSE(p().mero.Item(MenuId::Stop_playing).Enabled());
}

// A move is the next two numbers, whatever separates them. The three texts put both moves on one
// line, break inside a pair, and leave empty fields around a line break with no break at the end;
// all give 1,1 and then 3,1.
TEST_F(PlayMoves, MovesAreReadAsFieldsWhereverTheLineBreaksFall) {
  OpenSmallGame();
  int file = 0;
  for (const char* moves : {"1,1,3,1\r\n", "1\r\n 1\r\n3,\r\n1\r\n", "1,1,\r\n,3,1"}) {
    SCOPED_TRACE(moves);
    // Each round gets its own name, moves1.log to moves3.log, so none rewrites the file that is
    // still selected from the round before.
    SelectLogWith(MarkerText(1) + moves, "moves" + std::to_string(++file) + ".log");
    Start();
    p().RunCommand("Play_moves");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(p().level.grid.At(4, 1), 1) << "the green block was selected and slid right";
    ui.messages.clear();
  }
}

// Log 1 has no moves, so playback stands at its end from the start and both commands meet the
// question at once. A run that has played moves and then reaches the end asks nothing, as the
// replay of a whole log above shows.
TEST_F(PlayMoves, AtTheEndOfTheLogASingleStepAsksToRestart) {
  OpenSmallGame();
  SelectLogWith(LogText({{1, {}}, {1, {{1, 1}}}}));
  Start();
  const int64_t start = Playback();
  const ShownMessage question{
      "No more moves for this level are available in the current log. You should restart the "
      "level if you want to replay the moves.\rDo you want to restart ?",
      Buttons::YesNo, Icon::Question, "No Moves"};

  for (const char* command : {"Play_one_move", "Play_moves"}) {
    SCOPED_TRACE(command);
    ui.messages.clear();
    ui.answers = {Answer::No};
    p().RunCommand(command);
    EXPECT_EQ(ui.messages, std::vector<ShownMessage>{question});
    EXPECT_EQ(Playback(), start) << "the end is met again next time";
    EXPECT_EQ(p().mero.PlayRunStep, 0);
  }

  // On Yes the level starts again.
  const int cards = CardsShown();
  // Log 2 holds a single move: the first step plays it without a question, and the second finds
  // the end and asks. The Yes is therefore queued between the two steps.
  p().RunCommand("Next_log");
  p().RunCommand("Play_one_move");
  ui.answers = {Answer::Yes};
  p().RunCommand("Play_one_move");
  EXPECT_EQ(CardsShown(), cards + 1);
  EXPECT_EQ(Playback(), logging().CurrentLogStart);
  // The restart goes back to the beginning of the log being played, not to log 1.
  EXPECT_EQ(logging().CurrentLog, 2);
}

// One message is shown per move, not per field: "ab,cd" has two unreadable fields and "7,x" one,
// and each gives a single report. Both fields of a faulty move must be used up, or the numbers
// after it would be paired wrongly and 3,1 would not be played as a move.
TEST_F(PlayMoves, AFaultyMoveIsReportedAndSkippedAndTheRunGoesOn) {
  OpenSmallGame();
  SelectLogWith(MarkerText(1) + "1,1\r\nab,cd\r\n7,x\r\n3,1\r\n");
  Start();
  p().RunCommand("Play_moves");
  const ShownMessage faulty{"There is an error in the logging file. This move will be skiped",
                            Buttons::Ok, Icon::Exclamation, "Log Error"};
  EXPECT_EQ(ui.messages, (std::vector<ShownMessage>{faulty, faulty}));
  EXPECT_EQ(p().level.grid.At(4, 1), 1) << "the move after the faulty lines was played";
  EXPECT_FALSE(Paused());
}

TEST_F(PlayMoves, ALevelWithoutLogsIsReportedOnceAndNothingIsPlayed) {
  OpenSmallGame();
  SelectLogWith(LogText({{12, {{1, 1}}}, {10, {{1, 1}}}}));
  // With the option off, the start leaves the level's logs uncounted, so it is up to the play
  // commands to find that there are none. The one message has to serve both of them.
  p().mero.Item(MenuId::Auto_Init_Log).SetChecked(false);
  Start();
  p().RunCommand("Play_one_move");
  p().RunCommand("Play_moves");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "No Log");
  EXPECT_EQ(ui.messages[0].text, log_text::NoLogText(1, logPath));
  EXPECT_FALSE(p().level.carrier.visible);
  EXPECT_EQ(p().mero.Loglabel.Caption(), " Log:  No Logs");
}

// Played moves pass through the same recording as the player's clicks. A run through the log at
// the end of the file would add a move for each one it reads and never reach the end, whereas a
// single step adds just one: 1,1 becomes 1,1 and 1,1.
TEST_F(PlayMoves, ARunIntoTheLogBeingRecordedIsRefusedButASingleStepIsRecordedAgain) {
  OpenSmallGame();
  SelectLogWith(LogText({{1, {{1, 1}}}}));
  Start();
  p().RunCommand("Logging");
  ASSERT_TRUE(Recording());
  const int64_t at = Playback();
  p().RunCommand("Play_moves");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0],
            (ShownMessage{"You can not play the current log because you are recording to "
                          "it.\rDoing so will record an infinite squence of moves in the log.\rYou "
                          "should stop recording (or add a new log) then try again.",
                          Buttons::Ok, Icon::Exclamation, "Merro Zot"}));
  EXPECT_EQ(Playback(), at);
  EXPECT_FALSE(p().level.carrier.visible);

  p().RunCommand("Play_one_move");
  EXPECT_TRUE(p().level.carrier.visible);
  EXPECT_EQ(LogBytes(), LogText({{1, {{1, 1}, {1, 1}}}}));

  // With a new log at the end, the older log plays in a run.
  p().RunCommand("Indicat");
  // The single step left the block picked up and playback past the first move. The restart undoes
  // both, so a visible carrier afterwards can only come from the run.
  Start();
  ui.messages.clear();
  p().RunCommand("Play_moves");
  EXPECT_EQ(ui.messages.size(), 0u);
  EXPECT_TRUE(p().level.carrier.visible) << "the restart had put the block down; the run played";
  // The run stops where log 1 ends and does not go on into the log added behind it.
  EXPECT_EQ(Playback(), LogExtent(p().files, 1).end) << "at the end of log 1";
}

TEST_F(PlayMoves, StopPlayingDuringAnAnimatedMoveEndsTheRunWhenThatMoveHasFinished) {
  OpenSmallGame();
  SelectLogWith(LogText({{1, {{1, 1}, {3, 1}, {4, 2}, {4, 4}}}}));
  Start();
  int stopsWhileMoving = 0;
  // The engine lets events be processed while it animates a move, and this hook uses that to give
  // a command in the middle of a run, as the player would.
  ui.onProcessEvents = [&] {
    if (p().engine.moveState() != MoveState::Waiting || stopsWhileMoving > 0) return;
    EXPECT_TRUE(p().mero.Item(MenuId::Stop_playing).Enabled());
    EXPECT_TRUE(p().mero.MM2Buttons.stop.Enabled());
    // Counted before the command is given, so that if Stop Playing led to this hook again, the
    // guard above would return at once.
    ++stopsWhileMoving;
    p().RunCommand("Stop_playing");
  };
  p().RunCommand("Play_moves");
  EXPECT_EQ(stopsWhileMoving, 1);
  EXPECT_EQ(p().level.grid.At(4, 1), 1) << "the move being animated finished";
  // Stopping takes effect between moves: 3,1 is completed and leaves green in column 4, while 4,2
  // and 4,4 are not played, so blue keeps its place.
  EXPECT_EQ(p().level.grid.At(4, 2), 2) << "the blue block was not selected and moved";
  EXPECT_EQ(p().mero.PlayRunStep, 0);
  EXPECT_FALSE(p().mero.MM2Buttons.stop.Enabled());
}

TEST_F(PlayMoves, TheLoggingCommandsAreRefusedWhileTheRunsMovesRun) {
  OpenSmallGame();
  SelectLogWith(LogText({{1, {{1, 1}, {3, 1}, {4, 2}, {4, 4}}}}));
  Start();
  const std::string before = LogBytes();
  // Taken after the file was selected, so only dialogs opened during the run would change the
  // count.
  const size_t fileDialogs = ui.openRequests.size();
  const MenuId items[] = {MenuId::Select_log, MenuId::Close_log,    MenuId::Restore,
                          MenuId::Indicat,    MenuId::Logging,      MenuId::Delete_log,
                          MenuId::Play_moves, MenuId::Previous_log, MenuId::shift_logs};
  int moves = 0;
  ui.onProcessEvents = [&] {
    if (p().engine.moveState() != MoveState::Waiting) return;
    // The commands are tried once, at the first event of an animated move; later events are only
    // counted.
    if (moves++ > 0) return;
    // The run refreshed the Game menu between its moves; it shows none of them enabled.
    for (MenuId item : items)
      EXPECT_FALSE(p().mero.Item(item).Enabled()) << p().mero.Item(item).Caption();
    EXPECT_TRUE(p().mero.Item(MenuId::Stop_playing).Enabled());
    // RunCommand returns true for these commands even though they are refused, so its result says
    // nothing about the refusal. That is proved by the checks after the run.
    for (const char* command : {"Restore", "Logging", "Select_log", "Indicat", "Delete_log",
                                "Close_log", "shift_logs", "Next_log", "Play_one_move"})
      EXPECT_TRUE(p().RunCommand(command));
  };
  // If a command did ask, it would be told Yes and carry out its change, which the file comparison
  // below would reveal.
  ui.answers = {Answer::Yes, Answer::Yes, Answer::Yes};  // had a question been asked
  p().RunCommand("Play_moves");
  EXPECT_GT(moves, 0);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ui.openRequests.size(), fileDialogs);
  EXPECT_FALSE(Recording());
  EXPECT_TRUE(logging().FileSelected());
  EXPECT_EQ(LogBytes(), before);
  // 4,2 selects blue and 4,4 moves it down to row 3, so finding it there shows that the refused
  // commands did not cut the run short.
  EXPECT_EQ(p().level.grid.At(4, 3), 2) << "the run played to the end of the log";
  EXPECT_TRUE(p().mero.Item(MenuId::Restore).Enabled()) << "enabled again after the run";
  EXPECT_TRUE(p().mero.Item(MenuId::Logging).Enabled());
}

// The default game, its first levels solved by the player while recording, then replayed
// from the logging file.
using RecordAndReplay = LoggingCommandsTest;

TEST_F(RecordAndReplay, SolutionsOfTheDefaultGameReplayToTheirSolvedLevels) {
  const auto parsed =
      levels::ParseLevelFile(std::string(MERRO_SOURCE_DIR) + "/assets/levels/game.txt");
  ASSERT_EQ(parsed.error, "");
  ASSERT_GE(parsed.levels.size(), 3u);
  const std::string game = dir.File("Game.zot");
  ASSERT_EQ(CopyFile(std::string(MERRO_BIN_DIR) + "/Game.zot", game), std::nullopt);
  ui.openFiles.push_back(game);
  OpenGame(p());
  ASSERT_TRUE(p().game.GameOpen);
  SelectLog("solutions.log");

  std::vector<RecordedLog> expected;
  StartLevel(p());
  // StartLevel is called only once before the loop. Solving a level takes the game on to the next
  // by itself, so each round only has to close the level card.
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    CloseLevelCard(p());
    ASSERT_EQ(p().game.LevelNumber, level);
    p().RunCommand("Logging");  // Yes: a new log
    RecordedLog log{level, {}};
    for (const Click& click : parsed.levels[level - 1].solution) {
      // Turns a cell of the solution back into a pixel position at 25 pixels per cell. The parsed
      // levels count from 0 while level numbers count from 1, hence level - 1 above.
      p().BoardPress(1, 0, click.column * 25, click.row * 25);
      p().BoardClick();
      log.clicks.emplace_back(click.column, click.row);
    }
    expected.push_back(log);
    ASSERT_EQ(p().game.LevelNumber, level + 1) << "solved";
    EXPECT_FALSE(Recording()) << "a solved level ends recording";
  }
  EXPECT_EQ(LogBytes(), LogText(expected));
  StopLevel(p());

  // Back at level 1: each Play Moves solves the level it starts on.
  ui.messages.clear();
  // The position in the game file and the level number describe the same level and are set back
  // together; StartLevel then begins from them.
  p().run.LevelPos = kFirstLevelPos;
  p().game.LevelNumber = 1;
  StartLevel(p());
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    CloseLevelCard(p());
    // The file holds three logs, but the display counts those of the current level, which is one
    // for each.
    EXPECT_EQ(p().mero.Loglabel.Caption(), " Log:  1 / 1");
    p().RunCommand("Play_moves");
    EXPECT_EQ(p().game.LevelNumber, level + 1);
    // The run ends with the solved level and does not go on into the next level's log, so every
    // level needs its own Play Moves.
    EXPECT_EQ(p().mero.PlayRunStep, 0);
  }
  // The last move of each log solves its level, so the question about having no more moves is
  // never reached.
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(LogBytes(), LogText(expected)) << "playing writes nothing";
}

}  // namespace
}  // namespace merro
