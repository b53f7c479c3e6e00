// Changing a logging file: Delete Log, deleting the logs of a range of levels, shifting logs and
// the logs of the special clipboard, each with the repair of the log index.
#include <gtest/gtest.h>

#include "logging/log_clipboard.h"
#include "logging/log_deletion.h"
#include "logging/log_shift.h"
#include "logging/logging_messages.h"
#include "support/logging_fixture.h"

namespace merro {
namespace {

// The level of every log of the file, in file order, as the markers' fields read.
std::vector<int> LevelsOf(const FileTable& files) {
  // Each search resumes one position behind the marker just found, as it would otherwise find the
  // same one again. Positions count from 1, which leaves 0 free to mean that no marker is left.
  std::vector<int> levels;
  LogScanner scanner(files);
  for (int64_t m = scanner.FindMarker(1, 0, true); m != 0; m = scanner.FindMarker(m + 1, 0, true))
    levels.push_back(LevelNumberOf(scanner.LevelFieldAt(m)));
  return levels;
}

// The log of level 2 keeps log numbers apart from places in the file: log 2 of level 5 is the
// third log of the file. Log 3 of level 5 is also the last log of the whole file, which matters
// for recording.
const std::vector<RecordedLog> kThreeOfLevel5 = {
    {5, {{1, 1}}}, {2, {{9, 9}}}, {5, {{2, 2}}}, {5, {{3, 3}}}};

// Adds helpers that put the index on a chosen log, so that each test can start from any current
// log and then check how the deletion repairs the index and playback.
class DeleteLogTest : public LoggingFileTest {
 protected:
  // Logs are numbered from 1 within their level. The index has to be built first, since the lines
  // after it replace its current log. The number, the start and the playback position must agree,
  // as the deletion relies on all three.
  void MakeCurrent(int level, int log) {
    EnsureIndex(files, state, level, false, nullptr);
    state.CurrentLog = log;
    state.CurrentLogStart = LogStartByNumber(files, level, log);
    SetPlaybackPosition(files, state.CurrentLogStart);
  }
  // The first click of the current log.
  PlaybackStep CurrentFirstMove() {
    // Rewinds before reading, and the read then moves playback past the first move. Checks of the
    // playback position therefore have to come before a call of this helper.
    SetPlaybackPosition(files, state.CurrentLogStart);
    return ReadNextMove(files);
  }
};

// The current number stays 2 but now means the former third log, which has moved up to the place
// where the deleted one began. The move (3, 3) proves that playback reads that log.
TEST_F(DeleteLogTest, DeletingLogTwoOfThreeMakesTheFormerThirdCurrent) {
  Select(LogText(kThreeOfLevel5));
  MakeCurrent(5, 2);
  state.RecordMoves = true;
  const LogEdit edit = DeleteLog(files, state);
  ASSERT_TRUE(edit.Ok());
  EXPECT_EQ(Text(), LogText({{5, {{1, 1}}}, {2, {{9, 9}}}, {5, {{3, 3}}}}));
  EXPECT_EQ(state.LogCount, 2);
  EXPECT_EQ(state.CurrentLog, 2);
  EXPECT_EQ(state.CurrentLogStart, LogStartByNumber(files, 5, 2));
  EXPECT_EQ(PlaybackPosition(files), state.CurrentLogStart);
  EXPECT_EQ(CurrentFirstMove(),
            (PlaybackStep{PlaybackStep::Kind::Move, 3, 3, state.CurrentLogStart}));
  EXPECT_TRUE(state.RecordMoves) << "the last log of the file is still there";
  EXPECT_TRUE(Leftovers().empty());
}

// No log 3 is left to take over, so the current number drops to 2. The log of level 2 at the end
// keeps the deleted log from being the last of the file, and recording goes on.
TEST_F(DeleteLogTest, DeletingTheLevelsLastLogMakesTheOneBeforeItCurrent) {
  Select(LogText({{5, {{1, 1}}}, {5, {{2, 2}}}, {5, {{3, 3}}}, {2, {{9, 9}}}}));
  MakeCurrent(5, 3);
  state.RecordMoves = true;
  ASSERT_TRUE(DeleteLog(files, state).Ok());
  EXPECT_EQ(LevelsOf(files), (std::vector<int>{5, 5, 2}));
  EXPECT_EQ(state.CurrentLog, 2);
  EXPECT_EQ(CurrentFirstMove().click.column, 2);
  EXPECT_TRUE(state.RecordMoves);
}

// Here the deleted log ends the file as well as its level. That, and not its being the last of its
// level, is what switches recording off.
TEST_F(DeleteLogTest, DeletingTheLastLogOfTheFileSwitchesRecordingOff) {
  Select(LogText(kThreeOfLevel5));
  MakeCurrent(5, 3);
  state.RecordMoves = true;
  ASSERT_TRUE(DeleteLog(files, state).Ok());
  EXPECT_EQ(Text(), LogText({{5, {{1, 1}}}, {2, {{9, 9}}}, {5, {{2, 2}}}}));
  EXPECT_FALSE(state.RecordMoves);
  EXPECT_EQ(state.CurrentLog, 2);
}

// The index stays on level 5 with a count of 0, which is a valid state of its own: level known, no
// logs. A further deletion then reports NoLog.
TEST_F(DeleteLogTest, DeletingTheOnlyLogLeavesNoLogs) {
  Select(LogText({{2, {{9, 9}}}, {5, {{1, 1}}}, {2, {}}}));
  MakeCurrent(5, 1);
  ASSERT_TRUE(DeleteLog(files, state).Ok());
  EXPECT_EQ(Text(), LogText({{2, {{9, 9}}}, {2, {}}}));
  EXPECT_EQ(state.IndexedLevel, 5);
  EXPECT_EQ(state.LogCount, 0);
  EXPECT_EQ(DeleteLog(files, state).kind, LogEdit::Kind::NoLog);
}

TEST_F(DeleteLogTest, WithoutATemporaryFileNothingChanges) {
  // The log lies in a directory of its own so that this can be removed without taking the
  // fixture's directory with it.
  std::filesystem::create_directory(dir.File("sub"));
  const std::string inner = dir.WriteText("sub/moves.log", LogText(kThreeOfLevel5));
  ASSERT_EQ(OpenLoggingFile(files, state, inner), std::nullopt);
  MakeCurrent(5, 2);
  // The directory goes away, so no temporary file can be made beside the (still open) file.
  std::filesystem::remove_all(dir.File("sub"));
  // The path no longer exists, so the length is taken through the file that is still open.
  const int64_t length = LogLength(files);
  EXPECT_EQ(DeleteLog(files, state).kind, LogEdit::Kind::NoTempFile);
  EXPECT_EQ(DeleteLevelLogs(files, state, 1, 9).kind, LogEdit::Kind::NoTempFile);
  EXPECT_EQ(LogLength(files), length);
  // A failed deletion must leave the index as it was, because the file it describes has not
  // changed either.
  EXPECT_EQ(state.LogCount, 3);
  EXPECT_EQ(state.CurrentLog, 2);
}

// Logs of levels 3 and 4 lie before the current log, so its start and the playback position both
// have to move forward in the file by the bytes removed there. Playback stands inside the log,
// which shows that its distance from the start is kept and not reset.
TEST_F(DeleteLogTest, LevelRangeDeletionKeepsOtherLevelsAndPlaybackWithinTheCurrentLog) {
  Select(LogText({{3, {{1, 1}}},
                  {7, {{1, 2}}},
                  {4, {{2, 2}, {2, 3}}},
                  {7, {{5, 5}, {6, 6}, {7, 7}}},
                  {50, {}},
                  {55, {{4, 4}}},
                  {5, {{8, 8}}}}));
  MakeCurrent(7, 2);
  ReadNextMove(files);  // playback stands at the second move of log 2 of level 7
  state.RecordMoves = true;
  const LogEdit edit = DeleteLevelLogs(files, state, 3, 5);
  ASSERT_TRUE(edit.Ok());
  EXPECT_EQ(edit.logs, 3);
  // Levels are compared as numbers: 50 and 55 stay although they begin with the digit 5.
  EXPECT_EQ(LevelsOf(files), (std::vector<int>{7, 7, 50, 55}));
  EXPECT_FALSE(state.RecordMoves) << "the last log of the file was deleted";
  EXPECT_EQ(state.IndexedLevel, 7);
  EXPECT_EQ(state.LogCount, 2);
  EXPECT_EQ(state.CurrentLog, 2);
  EXPECT_EQ(state.CurrentLogStart, LogStartByNumber(files, 7, 2));
  EXPECT_EQ(ReadNextMove(files).click.column, 6) << "playback goes on with the same log";
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(DeleteLogTest, LevelRangeDeletionEdgeCases) {
  // The last marker has abc where the level number belongs, so it matches no range. It also
  // remains the last log of the file throughout, which is why recording stays on.
  const std::string text =
      LogText({{5, {{1, 1}}}, {50, {}}, {55, {{4, 4}}}}) + "\r\nLabc  -\r\n2,2\r\n";
  Select(text);
  MakeCurrent(5, 1);
  state.RecordMoves = true;

  LogEdit edit = DeleteLevelLogs(files, state, 6, 9);
  ASSERT_TRUE(edit.Ok());
  EXPECT_EQ(edit.logs, 0);
  EXPECT_EQ(Text(), text) << "a range without logs rewrites the file unchanged";
  EXPECT_TRUE(state.RecordMoves);

  edit = DeleteLevelLogs(files, state, 5, 5);
  ASSERT_TRUE(edit.Ok());
  EXPECT_EQ(edit.logs, 1);
  EXPECT_EQ(Text(), LogText({{50, {}}, {55, {{4, 4}}}}) + "\r\nLabc  -\r\n2,2\r\n")
      << "levels 50 and 55 and the marker without a number stay";
  EXPECT_EQ(state.IndexedLevel, 5);
  EXPECT_EQ(state.LogCount, 0) << "the indexed level's logs are gone";
  EXPECT_TRUE(state.RecordMoves);

  // The widest range removes levels 50 and 55 only; the log without a number is neither deleted
  // nor counted.
  EXPECT_EQ(DeleteLevelLogs(files, state, 1, 32600).logs, 2);
  EXPECT_EQ(Text(), "\r\nLabc  -\r\n2,2\r\n");
}

// Text before the first marker belongs to no log, so it has to be copied even when the log right
// after it is deleted.
TEST_F(DeleteLogTest, BytesBeforeTheFirstMarkerStay) {
  Select("notes\r\n" + LogText({{5, {{1, 1}}}, {6, {}}}));
  ASSERT_TRUE(DeleteLevelLogs(files, state, 5, 5).Ok());
  EXPECT_EQ(Text(), "notes\r\n" + LogText({{6, {}}}));
}

// Shifting: a file with logs of levels 3, 7 and 9.
class ShiftTest : public LoggingFileTest {
 protected:
  // Both values are passed as text, the way they are typed in the dialog, and the highest level is
  // read anew from the file at each call.
  ShiftOutcome Apply(const std::string& from, const std::string& by) {
    return ApplyShift(files, state, from, by, HighestLevel(files));
  }
};

// Level 9 becomes 11 and gains a digit, yet the length of the file is the same: the new number is
// written over the marker's level field. Logs below the first level keep their number.
TEST_F(ShiftTest, PositiveShiftRenumbersTheLogsFromTheFirstLevelOn) {
  Select(LogText({{3, {{1, 1}}}, {7, {{2, 2}}}, {9, {{3, 3}}}}));
  EXPECT_EQ(HighestLevel(files), 9);
  const int64_t length = LogLength(files);
  const ShiftOutcome outcome = Apply("7", "2");
  EXPECT_EQ(outcome.message, std::nullopt);
  EXPECT_EQ(outcome.renumbered.logs, 2);
  EXPECT_EQ(Text(), LogText({{3, {{1, 1}}}, {9, {{2, 2}}}, {11, {{3, 3}}}}));
  EXPECT_EQ(LogLength(files), length) << "nothing moves";
}

// Shifting from 7 by -2 lands on level 5 upwards, so the logs of levels 5 and 6 are deleted first.
// Otherwise the old log of level 5 would be mixed with the one arriving from level 7. Level 7 is
// then filled again from level 9.
TEST_F(ShiftTest, NegativeShiftFirstDeletesTheLogsItLandsOn) {
  Select(LogText({{3, {{1, 1}}}, {5, {{5, 5}}}, {7, {{2, 2}}}, {6, {}}, {9, {{3, 3}}}}));
  const ShiftOutcome outcome = Apply("7", "-2");
  EXPECT_EQ(outcome.message, std::nullopt);
  EXPECT_EQ(outcome.deleted, 2);
  EXPECT_EQ(outcome.renumbered.logs, 2);
  EXPECT_EQ(Text(), LogText({{3, {{1, 1}}}, {5, {{2, 2}}}, {7, {{3, 3}}}}));
}

TEST_F(ShiftTest, FractionsAreCutOff) {
  Select(LogText({{3, {}}, {7, {}}, {9, {}}}));
  // The input counts as 7 and 2, which turns 7 into 9 and 9 into 11. Rounding would give 8 and 3,
  // leaving level 7 alone and turning 9 into 12.
  EXPECT_EQ(Apply("7.5", "2.9").message, std::nullopt);
  EXPECT_EQ(LevelsOf(files), (std::vector<int>{3, 9, 11}));
}

TEST_F(ShiftTest, ApplyRefusesWithTheDialogsMessages) {
  Select(LogText({{3, {}}, {7, {}}, {9, {}}}));
  const std::string text = Text();
  // The bound in the message is 32601 minus the highest level, and the shift has to stay below it:
  // a highest level of 9 gives 32592, one of 32600 gives 1.
  const std::string range = path +
                            "\rFor this logging file, the (shift)+(levels from) should be "
                            "MORE than 0, and (shift) should be LESS than ";
  struct Case {
    const char* from;
    const char* by;
    int highest;
    std::string message;
  };
  const Case cases[] = {
      {"abc", "1", 9, log_text::kShiftNotNumbers},
      {"7", "", 9, log_text::kShiftNotNumbers},
      {"7", "2x", 9, log_text::kShiftNotNumbers},
      {"0", "1", 9, log_text::kShiftFirstLevelRange},
      {"32601", "-1", 9, log_text::kShiftFirstLevelRange},
      {"1", "-1", 9, range + "32592."},
      {"5", "32592", 9, range + "32592."},
      {"5", "1", 32600, range + "1."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " by " + c.by);
    // Calls ApplyShift directly so that a case can claim a highest level of 32600 without a file
    // that contains one.
    const ShiftOutcome outcome = ApplyShift(files, state, c.from, c.by, c.highest);
    ASSERT_TRUE(outcome.message);
    EXPECT_EQ(*outcome.message,
              (LogMessage{c.message, Buttons::Ok, Icon::Exclamation, "Merro Zot"}));
    EXPECT_EQ(Text(), text);
  }
  // Nothing to do: no shift, or a positive shift from above the highest level.
  EXPECT_EQ(Apply("3", "0").renumbered.logs, 0);
  // The first level 10 lies above the highest level 9, so this is accepted without a message but
  // finds no log to change.
  EXPECT_EQ(Apply("10", "5").renumbered.logs, 0);
  EXPECT_EQ(Text(), text);
  EXPECT_EQ(Apply("5", "32591").renumbered.logs, 2) << "up to 32600 is allowed";
  EXPECT_EQ(LevelsOf(files), (std::vector<int>{3, 32598, 32600}));
}

TEST_F(ShiftTest, RenumberingRepairsTheIndexAndRecording) {
  Select(LogText({{3, {{1, 1}}}, {7, {{2, 2}}}, {9, {{3, 3}}}}));
  // The index stands on level 9, whose log becomes 11, while the log of level 7 becomes the new 9.
  // The index must go with the log it counted and not with the number.
  EnsureIndex(files, state, 9, false, nullptr);
  state.RecordMoves = true;
  ASSERT_TRUE(RenumberLogs(files, state, 7, 2).Ok());
  EXPECT_EQ(state.IndexedLevel, 11) << "the counted logs now carry the new number";
  EXPECT_EQ(state.LogCount, 1);
  EXPECT_FALSE(state.RecordMoves) << "the last log of the file changed its level";

  // Logs moving onto the indexed level clear the index; a level below stays.
  state.RecordMoves = true;
  // Level 3 is below the first shifted level, but 9 - 6 = 3 puts a second log on it. The count
  // would be out of date, so the index is cleared to 0.
  EnsureIndex(files, state, 3, false, nullptr);
  ASSERT_TRUE(RenumberLogs(files, state, 9, -6).Ok());
  EXPECT_EQ(LevelsOf(files), (std::vector<int>{3, 3, 5}));
  EXPECT_EQ(state.IndexedLevel, 0);
  EXPECT_FALSE(state.RecordMoves);

  // With a level to index again, the index is rebuilt for it at once.
  state.RecordMoves = true;
  EnsureIndex(files, state, 5, false, nullptr);
  // Levels 3, 3 and 5 become 4, 4 and 6. The index follows its log from 5 to 6 although level 4 is
  // passed, because that argument counts only when the index has to be cleared.
  ASSERT_TRUE(RenumberLogs(files, state, 1, 1, 4).Ok());
  EXPECT_EQ(LevelsOf(files), (std::vector<int>{4, 4, 6}));
  EXPECT_EQ(state.IndexedLevel, 6);

  ASSERT_TRUE(RenumberLogs(files, state, 5, 10, 4).Ok());
  EXPECT_EQ(state.IndexedLevel, 16);
  // Level 2 is set by hand and has no logs. It is where a shift from 3 by -1 lands, so the index
  // is cleared even though no log arrives there, then built for level 4, whose logs have just
  // become level 3.
  state.IndexedLevel = 2;
  ASSERT_TRUE(RenumberLogs(files, state, 3, -1, 4).Ok());
  EXPECT_EQ(LevelsOf(files), (std::vector<int>{3, 3, 15}));
  EXPECT_EQ(state.IndexedLevel, 4) << "cleared, then built for the level being played";
  EXPECT_EQ(state.LogCount, 0);
}

// Level numbers start at 1, so 0 can stand for a file that has no logs.
TEST_F(ShiftTest, AFileWithoutMarkersHasNoHighestLevel) {
  Select("1,1\r\n2,2\r\n");
  EXPECT_EQ(HighestLevel(files), 0);
  EXPECT_EQ(log_text::NothingToShiftText(path),
            path + "\rThis logging file does not contain any logs to be shifted !");
}

// The logs of the special clipboard.
TEST_F(LoggingFileTest, CopiedLogsArePastedRelabelledAtTheEnd) {
  Select(LogText({{5, {{1, 1}}}, {2, {{9, 9}}}, {5, {{2, 2}, {3, 3}}}, {8, {}}}));
  std::string clipboard = "old";
  // The last argument chooses between replacing and adding: true drops the old clipboard text,
  // false puts the log of level 8 behind the two already there.
  EXPECT_EQ(CopyLevelLogs(files, clipboard, 5, true), 2);
  EXPECT_EQ(clipboard, LogText({{5, {{1, 1}}}, {5, {{2, 2}, {3, 3}}}}));
  EXPECT_EQ(CopyLevelLogs(files, clipboard, 8, false), 1);
  EXPECT_EQ(clipboard, LogText({{5, {{1, 1}}}, {5, {{2, 2}, {3, 3}}}, {8, {}}}));

  const std::string before = Text();
  // Indexes level 12 while it has no logs, so that the paste has to turn an empty index into one
  // with 3 logs and playback at the first.
  EnsureIndex(files, state, 12, false, nullptr);
  state.RecordMoves = true;
  LogEdit edit = AppendClipboardLogs(files, state, clipboard, 12);
  ASSERT_TRUE(edit.Ok());
  EXPECT_EQ(edit.logs, 3);
  EXPECT_EQ(Text(), before + LogText({{12, {{1, 1}}}, {12, {{2, 2}, {3, 3}}}, {12, {}}}));
  EXPECT_FALSE(state.RecordMoves);
  EXPECT_EQ(state.IndexedLevel, 12) << "built again for the level that had no logs";
  EXPECT_EQ(state.LogCount, 3);
  EXPECT_EQ(PlaybackPosition(files), LogStartByNumber(files, 12, 1));

  // Pasting & keeping the same logs again adds them again, and counts them on.
  edit = AppendClipboardLogs(files, state, clipboard, 12);
  EXPECT_EQ(edit.logs, 3);
  // The index already has logs this time, so the 3 new ones are added to its count. The scan of
  // the file on the next line confirms the total.
  EXPECT_EQ(state.LogCount, 6);
  EXPECT_EQ(LogScanner(files).CountLogs(12), 6);
}

TEST_F(LoggingFileTest, EmptyClipboardPastesNothing) {
  Select(LogText({{5, {{1, 1}}}}));
  std::string clipboard;
  // Copying in replace mode from a level without logs yields an empty clipboard, which is the
  // input for the paste below.
  EXPECT_EQ(CopyLevelLogs(files, clipboard, 4, true), 0);
  EXPECT_EQ(clipboard, "");
  const std::string before = Text();
  EnsureIndex(files, state, 5, false, nullptr);
  state.RecordMoves = true;
  const LogEdit edit = AppendClipboardLogs(files, state, clipboard, 5);
  EXPECT_EQ(edit.logs, 0);
  EXPECT_EQ(Text(), before);
  EXPECT_EQ(state.LogCount, 1);
  EXPECT_FALSE(state.RecordMoves) << "pasting logs always ends recording";
}

}  // namespace
}  // namespace merro
