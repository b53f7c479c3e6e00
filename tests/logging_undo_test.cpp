// Undo Move and Redo Move with a logging file: the recorded lines taken off the end of the file
// and written again, recording switched off where the log cannot follow, and stepping back and
// forth through a log played one move at a time.
#include <gtest/gtest.h>

#include <fstream>

#include "logging/logging_messages.h"
#include "logging_commands_fixture.h"

namespace merro {
namespace {

class UndoInLog : public LoggingCommandsTest {
 protected:
  void Click(int column, int row) { p().engine.ClickCell(column, row); }
  bool SelectedAt(int column, int row) {
    const Carrier& carrier = p().level.carrier;
    return carrier.visible && carrier.Column() == column && carrier.Row() == row;
  }
  // Level 1 on the board, the logging file `text` selected and recording into its last log.
  void RecordInto(const std::string& text) {
    OpenSmallGame();
    Start();
    SelectLogWith(text);
    ui.answers = {Answer::Yes};
    p().RunCommand("Logging");
    ASSERT_TRUE(Recording());
    ui.messages.clear();
  }
};

// The green block sent right, then the blue one down, then a refused click: each Undo cuts the
// file back to the line of the click that set its move going, so that the selection before it
// stays as the board shows it; Redo writes the lines again. The log then plays back to the board.
TEST_F(UndoInLog, UndoCutsTheMoveOffTheEndOfTheFileAndRedoWritesItAgain) {
  RecordInto("");
  Click(1, 1);
  Click(3, 1);
  Click(4, 2);
  Click(4, 3);
  Click(2, 2);  // refused, and recorded
  ASSERT_EQ(LogBytes(), LogText({{1, {{1, 1}, {3, 1}, {4, 2}, {4, 3}, {2, 2}}}}));

  p().RunCommand("Undo");
  EXPECT_EQ(LogBytes(), LogText({{1, {{1, 1}, {3, 1}, {4, 2}}}}));
  EXPECT_TRUE(SelectedAt(4, 2));
  p().RunCommand("Undo");
  EXPECT_EQ(LogBytes(), LogText({{1, {{1, 1}}}}));
  EXPECT_TRUE(SelectedAt(1, 1));
  EXPECT_TRUE(Recording());
  EXPECT_TRUE(ui.messages.empty());

  p().RunCommand("Redo");
  p().RunCommand("Redo");
  EXPECT_EQ(LogBytes(), LogText({{1, {{1, 1}, {3, 1}, {4, 2}, {4, 3}}}}));
  EXPECT_EQ(p().level.grid.At(4, 3), 2);

  // Another move in the place of the one taken back.
  p().RunCommand("Undo");
  Click(1, 2);
  EXPECT_EQ(LogBytes(), LogText({{1, {{1, 1}, {3, 1}, {4, 2}, {1, 2}}}}));
  const Grid reached = p().level.grid;
  p().RunCommand("Logging");
  Start();
  p().RunCommand("Play_moves");
  EXPECT_EQ(p().level.grid, reached) << "the log plays back as the board went";
  EXPECT_TRUE(ui.messages.empty());
}

// Where the move's lines are not the last ones of the file, or it has none, the board is put
// back all the same and recording stops, saying why; the file is left as it is.
TEST_F(UndoInLog, WhereTheLogCannotFollowUndoSwitchesRecordingOffAndSaysWhy) {
  struct Case {
    const char* what;
    bool moveRecorded;
    bool newLogAfter;
    const char* message;
  };
  const Case cases[] = {
      {"a new log after the move", true, true, log_text::kUndoNotAtEndOfLog},
      {"a move made while not recording", false, false, log_text::kUndoNotRecorded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    RecordInto(LogText({{1, {}}}));
    if (!c.moveRecorded) p().RunCommand("Logging");
    Click(1, 1);
    Click(3, 1);
    if (!c.moveRecorded) p().RunCommand("Logging");
    if (c.newLogAfter) p().RunCommand("Indicat");
    ASSERT_TRUE(Recording());
    const std::string before = LogBytes();

    p().RunCommand("Undo");
    EXPECT_EQ(p().level.grid.At(1, 1), 1) << "the move was taken back";
    EXPECT_TRUE(SelectedAt(1, 1));
    EXPECT_FALSE(Recording());
    EXPECT_FALSE(p().mero.RL.Visible());
    EXPECT_EQ(LogBytes(), before);
    EXPECT_EQ(
        ui.messages,
        (std::vector<ShownMessage>{{c.message, Buttons::Ok, Icon::Exclamation, "Merro Zot"}}));
    EXPECT_FALSE(p().mero.Item(MenuId::pause).Checked()) << "the dialog guard resumed the level";
  }
}

// Another program appended to the file: the cut finds it and writes nothing; the file is closed
// with the message of every write that finds the file changed.
TEST_F(UndoInLog, AFileChangedBehindTheProgramIsNotCut) {
  RecordInto("");
  Click(1, 1);
  Click(3, 1);
  std::ofstream(logPath, std::ios::app | std::ios::binary) << "appended\r\n";
  const std::string theirs = LogBytes();
  p().RunCommand("Undo");
  EXPECT_EQ(p().level.grid.At(1, 1), 1);
  EXPECT_EQ(LogBytes(), theirs);
  EXPECT_FALSE(Recording());
  EXPECT_FALSE(logging().FileSelected());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "The logging file was changed or replaced by another program while it was selected:\r" +
                logPath +
                "\r\rMerro Zot has closed it and left it as it is, and records nothing more into "
                "it. Select it again to go on.");
}

// Play One Move four times, then back and forth: Undo puts the playback position back at the
// line of the move it took back, Redo past it again, and the moves played again from there
// reach the same board.
TEST_F(UndoInLog, UndoStepsBackThroughAPlayedLogAndRedoForwards) {
  OpenSmallGame();
  const std::string text = LogText({{1, {{1, 1}, {3, 1}, {4, 2}, {4, 3}}}});
  SelectLogWith(text);
  Start();
  const int64_t start = static_cast<int64_t>(MarkerText(1).size()) + 1;
  const int64_t line = static_cast<int64_t>(MoveLine({1, 1}).size());
  const auto lineOf = [&](int n) { return start + n * line; };  // the n-th move line, from 0
  for (int i = 0; i < 4; ++i) p().RunCommand("Play_one_move");
  const Grid end = p().level.grid;
  ASSERT_EQ(end.At(4, 3), 2);
  ASSERT_EQ(Playback(), lineOf(4));

  p().RunCommand("Undo");
  EXPECT_EQ(p().level.grid.At(4, 2), 2);
  EXPECT_EQ(Playback(), lineOf(3));
  p().RunCommand("Play_one_move");
  EXPECT_EQ(p().level.grid, end);

  p().RunCommand("Undo");
  p().RunCommand("Undo");
  EXPECT_EQ(p().level.grid.At(1, 1), 1);
  EXPECT_TRUE(SelectedAt(1, 1));
  EXPECT_EQ(Playback(), lineOf(1)) << "at the click that sent the green block";
  p().RunCommand("Redo");
  EXPECT_EQ(Playback(), lineOf(2));
  p().RunCommand("Undo");
  for (int i = 0; i < 3; ++i) p().RunCommand("Play_one_move");
  EXPECT_EQ(p().level.grid, end);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(LogBytes(), text) << "playing writes nothing";

  // Past the end, the next step finds the end of the log.
  ui.answers = {Answer::No};
  p().RunCommand("Play_one_move");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "No Moves");
}

// A log played from is left alone once another log is current: its positions belong to the
// other log.
TEST_F(UndoInLog, UndoLeavesThePlaybackPositionOfAnotherLogAlone) {
  OpenSmallGame();
  SelectLogWith(LogText({{1, {{1, 1}, {3, 1}}}, {1, {{4, 2}, {4, 3}}}}));
  Start();
  p().RunCommand("Play_one_move");
  p().RunCommand("Play_one_move");
  p().RunCommand("Next_log");
  const int64_t second = Playback();
  ASSERT_EQ(second, logging().CurrentLogStart);
  p().RunCommand("Undo");
  EXPECT_EQ(p().level.grid.At(1, 1), 1);
  EXPECT_EQ(Playback(), second);
}

}  // namespace
}  // namespace merro
