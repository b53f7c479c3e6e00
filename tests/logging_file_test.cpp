// The logging file: its byte layout, the reading rules of the log searches, the log index, the
// move-line reader, the locked handles and the rebuild through a temporary file.
#include "logging/logging_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <regex>

#include "logging/logging_messages.h"
#include "support/logging_fixture.h"

namespace merro {
namespace {

// The level is padded with spaces to five characters, so a marker from MarkerText is 11 bytes
// long: CR LF, the letter L, the field, a hyphen and CR LF. A short move such as "4,2" adds five.
// The byte positions expected by the tests below rest on these widths.
TEST(LoggingFileLayout, MarkerAndMoveLinesAreWrittenExactly) {
  EXPECT_EQ(LevelField(7), "7    ");
  EXPECT_EQ(LevelField(123), "123  ");
  EXPECT_EQ(LevelField(32600), "32600");
  EXPECT_EQ(MarkerText(7), "\r\nL7    -\r\n");
  EXPECT_EQ(MoveLine({4, 2}), "4,2\r\n");
  // The example of a file with two logs of level 3 and one of level 12, line by line.
  EXPECT_EQ(
      LogText({{3, {{4, 2}, {4, 6}}}, {12, {{1, 1}, {1, 5}, {2, 5}}}, {3, {{5, 5}}}}),
      "\r\nL3    -\r\n4,2\r\n4,6\r\n\r\nL12   -\r\n1,1\r\n1,5\r\n2,5\r\n\r\nL3    -\r\n5,5\r\n");
}

// Spaces around the digits are passed over and reading stops at the first other character, so "12a
// " gives 12. Letters, a negative number or an empty field give 0 instead of an error.
TEST(LoggingFileLayout, LevelFieldReadAsANumber) {
  EXPECT_EQ(LevelNumberOf("7    "), 7);
  EXPECT_EQ(LevelNumberOf("32600"), 32600);
  EXPECT_EQ(LevelNumberOf("  12 "), 12);
  EXPECT_EQ(LevelNumberOf("12a  "), 12);
  EXPECT_EQ(LevelNumberOf("abc  "), 0);
  EXPECT_EQ(LevelNumberOf("-3   "), 0);
  EXPECT_EQ(LevelNumberOf(""), 0);
}

// One file, one level: the first marker, the first log start and the number of logs.
struct SearchCase {
  const char* name;
  std::string text;
  int level;
  // Positions count bytes from 1, which leaves 0 free to mean that nothing was found.
  int64_t marker;
  // The first byte after the marker's line. When the marker ends the file this is one past the
  // last byte: "\r\nL7    -" has 9 bytes and its log starts at 10.
  int64_t logStart;
  // Markers are counted, not moves, so two markers in a row make two logs, the first of them
  // empty.
  int logs;
};

// The parameter is a row number in kSearchCases; the test puts the row's name into the trace so
// that a failure can be told apart.
class LogSearch : public LoggingFileTest, public ::testing::WithParamInterface<size_t> {};

// 16 bytes, with the marker at 1 and the log start at 12. Searching it for 1, 12 and 10 shows that
// the whole padded field is compared, not just its first digit.
const std::string kLevel1 = "\r\nL1    -\r\n2,2\r\n";

// A marker needs both CR and LF before its L and a complete level field; the start of the file or
// a bare CR or LF will not do. Text after the hyphen still belongs to the marker line, so " by
// Ann" moves the log start from 12 to 19. Where level 5 comes first, its log fills bytes 1 to 16,
// which puts the marker of level 7 at 17 and its log at 28.
const SearchCase kSearchCases[] = {
    {"empty file", "", 1, 0, 0, 0},
    {"level 1 in a file of level 1", kLevel1, 1, 1, 12, 1},
    {"level 12 in a file of level 1", kLevel1, 12, 0, 0, 0},
    {"level 10 in a file of level 1", kLevel1, 10, 0, 0, 0},
    {"level 1 in a file of level 12", "\r\nL12   -\r\n", 1, 0, 0, 0},
    {"lower-case marker", "\r\nl3    -\r\n5,5\r\n", 3, 1, 12, 1},
    {"two markers in a row", "\r\nL7    -\r\n\r\nL7    -\r\n1,1\r\n", 7, 1, 12, 2},
    {"marker at the end without line break", "\r\nL7    -\r\n1,1\r\n\r\nL7    -", 7, 1, 12, 2},
    {"only a marker without line break", "\r\nL7    -", 7, 1, 10, 1},
    {"marker line carrying more text", "\r\nL7    - by Ann\r\n1,1\r\n", 7, 1, 19, 1},
    {"marker at the very start without a line break before it", "L1    -\r\n1,1\r\n", 1, 0, 0, 0},
    {"marker after a bare line feed", "x\nL1    -\r\n", 1, 0, 0, 0},
    {"marker after a bare carriage return", "x\rL1    -\r\n", 1, 0, 0, 0},
    {"level field cut off by the end of the file", "\r\nL7", 7, 0, 0, 0},
    {"marker of another level first", "\r\nL5    -\r\n1,1\r\n\r\nL7    -\r\n", 7, 17, 28, 1},
    {"marker line ending in a bare CR up to the end", "\r\nL7    -\r", 7, 1, 11, 1},
};

TEST_P(LogSearch, FollowsTheReadingRules) {
  const SearchCase& c = kSearchCases[GetParam()];
  SCOPED_TRACE(c.name);
  Select(c.text);
  // Small blocks put every marker across block edges; the default reads the file in one go.
  for (size_t block : {size_t{1}, size_t{3}, size_t{7}, size_t{1} << 16}) {
    SCOPED_TRACE(block);
    // One scanner answers all three searches, so a block it still holds from one search must not
    // change the result of the next.
    LogScanner scanner(files, kLogHandle, block);
    EXPECT_EQ(scanner.FindMarker(1, c.level), c.marker);
    EXPECT_EQ(scanner.NextLogStart(1, c.level), c.logStart);
    EXPECT_EQ(scanner.CountLogs(c.level), c.logs);
  }
  // The free functions have to agree with the scanner at every row of the table.
  EXPECT_EQ(FindMarker(files, 1, c.level), c.marker);
  EXPECT_EQ(NextLogStart(files, 1, c.level), c.logStart);
}

// The range ends at the size of the table, so a new row is run without a change here.
INSTANTIATE_TEST_SUITE_P(Cases, LogSearch, ::testing::Range<size_t>(0, std::size(kSearchCases)));

TEST_F(LoggingFileTest, SearchesFromAPositionAndStepFromLogToLog) {
  // Markers at 1, 22 and 48; log starts at 12, 33 and 59; 63 bytes.
  Select(LogText({{3, {{4, 2}, {4, 6}}}, {12, {{1, 1}, {1, 5}, {2, 5}}}, {3, {{5, 5}}}}));
  // With the last argument true a marker of any level matches, and the 0 given as level plays no
  // part.
  EXPECT_EQ(FindMarker(files, 1, 0, true), 1);
  // The marker at 1 begins with its CR, so a search from 2 has already missed it and finds the
  // next one.
  EXPECT_EQ(FindMarker(files, 2, 0, true), 22);
  EXPECT_EQ(FindMarker(files, 22, 0, true), 22) << "the start position itself is searched";
  // The log of level 12 at 33 lies between the two and is passed over.
  EXPECT_EQ(NextLogStart(files, 12, 3), 59) << "from the start of one log to the next";
  EXPECT_EQ(NextLogStart(files, 59, 3), 0);
  EXPECT_EQ(NextLogStart(files, 1, 0, true), 12);
  EXPECT_EQ(LogStartByNumber(files, 3, 1), 12);
  EXPECT_EQ(LogStartByNumber(files, 3, 2), 59);
  EXPECT_EQ(LogStartByNumber(files, 3, 3), 0);
  EXPECT_EQ(LogStartByNumber(files, 12, 1), 33);
  // An extent runs from a log's marker up to, but not including, the next marker of whatever
  // level. The last one therefore ends at 64 in a file of 63 bytes.
  EXPECT_EQ(LogExtent(files, 1), (ByteRange{1, 22}));
  EXPECT_EQ(LogExtent(files, 22), (ByteRange{22, 48}));
  EXPECT_EQ(LogExtent(files, 48), (ByteRange{48, 64})) << "the last log runs to the end";
  EXPECT_EQ(PlaybackPosition(files), 1) << "searching does not move the playback position";
}

TEST_F(LoggingFileTest, SearchFindsMarkersFarIntoALargeFile) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += LogText({{i % 50 + 1, {{1, 2}, {3, 4}}}});
  text += LogText({{77, {{9, 9}}}});
  Select(text);
  // The last log has 16 bytes, 11 of marker and 5 of move, so its marker stands at size - 16 + 1.
  EXPECT_EQ(FindMarker(files, 1, 77), static_cast<int64_t>(text.size()) - 15);
  LogScanner scanner(files);
  // 20000 logs dealt in turn to levels 1 to 50 give each of them 400.
  EXPECT_EQ(scanner.CountLogs(7), 400);
  EXPECT_EQ(scanner.CountLogs(77), 1);
  EXPECT_EQ(scanner.CountLogs(5), 400) << "level 5 is not level 50";
}

TEST_F(LoggingFileTest, EnsureIndexCountsTheLevelAndPutsPlaybackAtItsFirstLog) {
  Select(LogText({{3, {{4, 2}}}, {12, {{1, 1}}}, {3, {}}, {3, {{5, 5}}}}));
  // Position 5 lies inside the first marker, so the 12 expected below can only come from
  // EnsureIndex moving playback.
  SetPlaybackPosition(files, 5);
  // The result is true when the level has no log to work on; false lets the caller go on.
  EXPECT_FALSE(EnsureIndex(files, state, 3, true, Show()));
  EXPECT_EQ(state.IndexedLevel, 3);
  EXPECT_EQ(state.LogCount, 3);
  EXPECT_EQ(state.CurrentLog, 1);
  EXPECT_EQ(state.CurrentLogStart, 12);
  EXPECT_EQ(PlaybackPosition(files), 12);

  // Asked again for the same level, the index is left as it is.
  state.CurrentLog = 2;
  // Log 2 and position 40 differ from the 1 and 12 that a fresh count would set, so a second count
  // would show.
  SetPlaybackPosition(files, 40);
  EXPECT_FALSE(EnsureIndex(files, state, 3, true, Show()));
  EXPECT_EQ(state.CurrentLog, 2);
  EXPECT_EQ(PlaybackPosition(files), 40);
  EXPECT_TRUE(shown.empty());
}

TEST_F(LoggingFileTest, EnsureIndexReportsALevelWithoutLogsOnlyOnce) {
  Select("");
  // Both calls return true, but only the first shows the message. A command can thus ask for the
  // index each time without repeating the box to the player.
  EXPECT_TRUE(EnsureIndex(files, state, 4, true, Show()));
  EXPECT_TRUE(EnsureIndex(files, state, 4, true, Show()));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], (LogMessage{"There is no log (L4) in the file:\r" + path +
                                      "\rBe sure that you click (New Log) in the Game menu before "
                                      "you click (Record Moves).",
                                  Buttons::Ok, Icon::Exclamation, "No Log"}));
  EXPECT_EQ(state.LogCount, 0);
  // Without the flag nothing is shown.
  EXPECT_TRUE(EnsureIndex(files, state, 5, false, Show()));
  // Level 5 has not been asked about before, so the silence comes from the flag and not from the
  // rule of reporting once.
  EXPECT_EQ(shown.size(), 1u);
}

// What playback makes of one log's lines.
struct MoveCase {
  const char* name;
  std::string text;
  // The steps before the end of the log; the EndOfLog step itself is not listed.
  std::vector<PlaybackStep::Kind> kinds;
  // Holds an entry for Move steps only, so it is shorter than kinds when a pair is faulty.
  std::vector<std::pair<int, int>> clicks;
};

using K = PlaybackStep::Kind;

// Commas and line ends both separate fields, empty fields are dropped, and the rest are taken two
// at a time as column and row. In "abc / 4,6 / 1,1" abc pairs with 4 and is faulty, 6 pairs with 1
// as a move, and the last 1 has no row, which ends the log. The row of binary bytes states its
// length because its leading zero byte would otherwise end the string; those 10 bytes stop right
// after "4,2".
const MoveCase kMoveCases[] = {
    {"plain moves", "4,2\r\n4,6\r\n", {K::Move, K::Move}, {{4, 2}, {4, 6}}},
    {"blank lines and lines of spaces", "\r\n   \r\n4,2\r\n\r\n", {K::Move}, {{4, 2}}},
    {"spaces around the numbers", "  4 ,  2  \r\n", {K::Move}, {{4, 2}}},
    {"fractions rounded, halves to even",
     "4.5,2.5\r\n5.5,0.6\r\n",
     {K::Move, K::Move},
     {{4, 2}, {6, 1}}},
    {"negative numbers are clicks outside the grid", "-3,2\r\n", {K::Move}, {{-3, 2}}},
    {"huge numbers stay far outside", "99999999999999999999,1\r\n", {K::Move}, {{1000000000, 1}}},
    {"a move line of letters is skipped alone",
     "4,2\r\nab,cd\r\n4,6\r\n",
     {K::Move, K::Faulty, K::Move},
     {{4, 2}, {4, 6}}},
    {"a line of one word takes the next field as its row",
     "abc\r\n4,6\r\n1,1\r\n",
     {K::Faulty, K::Move},
     {{6, 1}}},
    {"two moves on one line", "1,1,6,1\r\n", {K::Move, K::Move}, {{1, 1}, {6, 1}}},
    {"a move split over lines", "1\r\n1\r\n6,1\r\n", {K::Move, K::Move}, {{1, 1}, {6, 1}}},
    {"a column with nothing after it ends the log", "1,2,3\r\n", {K::Move}, {{1, 2}}},
    {"empty fields are skipped", ",2\r\n3,\r\n, ,\r\n", {K::Move}, {{2, 3}}},
    {"a column before the next marker", "4,2\r\n5\r\nL7    -\r\n1,1\r\n", {K::Move}, {{4, 2}}},
    {"a row that begins with L ends the log", "4,2\r\n5,l\r\n", {K::Move}, {{4, 2}}},
    {"the next marker ends the log", "4,2\r\n\r\nL7    -\r\n1,1\r\n", {K::Move}, {{4, 2}}},
    {"a lower-case marker ends it too", "4,2\r\nl7    -\r\n1,1\r\n", {K::Move}, {{4, 2}}},
    {"a last line without line end", "4,2\r\n5,6", {K::Move, K::Move}, {{4, 2}, {5, 6}}},
    {"bare line feeds and carriage returns",
     "4,2\n5,6\r7,8",
     {K::Move, K::Move, K::Move},
     {{4, 2}, {5, 6}, {7, 8}}},
    {"binary bytes", std::string("\0\1\2,\xff\r\n4,2\r\n", 10), {K::Faulty, K::Move}, {{4, 2}}},
    {"a very long line",
     std::string(300000, '7') + ",1\r\n4,2\r\n",
     {K::Faulty, K::Move},
     {{4, 2}}},
    {"a long run of spaces after a move",
     "4,2" + std::string(1000, ' ') + "\r\n",
     {K::Move},
     {{4, 2}}},
};

class MoveReading : public LoggingFileTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(MoveReading, ReadsFieldsInPairsAndEndsAtTheNextMarker) {
  const MoveCase& c = kMoveCases[GetParam()];
  SCOPED_TRACE(c.name);
  Select(c.text);
  std::vector<PlaybackStep::Kind> kinds;
  std::vector<std::pair<int, int>> clicks;
  // The bound turns a reader that never reaches the end into a failed comparison instead of a test
  // that hangs.
  for (int guard = 0; guard < 100; ++guard) {
    const int64_t before = PlaybackPosition(files);
    const PlaybackStep step = ReadNextMove(files);
    if (step.kind == K::EndOfLog) {
      EXPECT_EQ(PlaybackPosition(files), before) << "the end is met again by the next read";
      break;
    }
    // A faulty pair has to move the position on as well, or playback would meet the same pair
    // again at every read.
    EXPECT_GT(PlaybackPosition(files), before);
    kinds.push_back(step.kind);
    if (step.kind == K::Move) clicks.emplace_back(step.click.column, step.click.row);
  }
  EXPECT_EQ(kinds, c.kinds);
  EXPECT_EQ(clicks, c.clicks);
  EXPECT_EQ(ReadNextMove(files).kind, K::EndOfLog);
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveReading, ::testing::Range<size_t>(0, std::size(kMoveCases)));

TEST_F(LoggingFileTest, PlaybackStartsAtALogStartAndStopsAtItsEnd) {
  Select(LogText({{3, {{4, 2}}}, {12, {{1, 1}, {1, 5}}}, {3, {}}}));
  SetPlaybackPosition(files, LogStartByNumber(files, 12, 1));
  // The third value is the byte where the move begins. The first log fills bytes 1 to 16 and the
  // marker of level 12 bytes 17 to 27, so its moves stand at 28 and 33.
  EXPECT_EQ(ReadNextMove(files), (PlaybackStep{K::Move, {1, 1}, 28}));
  EXPECT_EQ(ReadNextMove(files), (PlaybackStep{K::Move, {1, 5}, 33}));
  EXPECT_EQ(ReadNextMove(files).kind, K::EndOfLog);
  // The empty log at the end of the file.
  SetPlaybackPosition(files, LogStartByNumber(files, 3, 2));
  // This log starts at 49 in a file of 48 bytes: a valid playback position with nothing left to
  // read.
  EXPECT_EQ(ReadNextMove(files).kind, K::EndOfLog);
}

TEST_F(LoggingFileTest, HandlesAreOpenedLockedAgainstAnotherWriter) {
  Select(MarkerText(1));
  // A second table stands for the other program, so the lock has to hold between two tables of one
  // process too.
  FileTable other;
  LoggingState otherState;
  EXPECT_EQ(OpenLoggingFile(other, otherState, path), std::string(kFileLockedText));
  // A refused open leaves no path and no handle behind, so the other side does not look as if it
  // had a file selected.
  EXPECT_TRUE(otherState.LoggingFilePath.empty());
  EXPECT_FALSE(other.IsOpen(kLogHandle));
  EXPECT_FALSE(other.IsOpen(kLogWriteHandle));
  // Readers that do not write are not kept out.
  EXPECT_EQ(other.OpenForReading(kLogHandle, path), std::nullopt);
  other.Close(kLogHandle);

  CloseLoggingFile(files, state);
  EXPECT_EQ(OpenLoggingFile(other, otherState, path), std::nullopt);
}

TEST_F(LoggingFileTest, OpeningCreatesAMissingFileAndReportsAnUnusablePath) {
  const std::string fresh = dir.File("new.log");
  ASSERT_EQ(OpenLoggingFile(files, state, fresh), std::nullopt);
  EXPECT_TRUE(FileExists(fresh));
  EXPECT_EQ(state.LoggingFilePath, fresh);
  EXPECT_EQ(LogLength(files), 0);

  // The file opened above is still selected here. The failed open lets go of it too, so no handle
  // stays on a file that the state no longer names.
  EXPECT_NE(OpenLoggingFile(files, state, dir.File("no/such/dir.log")), std::nullopt);
  EXPECT_TRUE(state.LoggingFilePath.empty());
  EXPECT_FALSE(files.IsOpen(kLogWriteHandle));
  EXPECT_NE(OpenLoggingFile(files, state, dir.Path()), std::nullopt) << "a directory";
}

TEST_F(LoggingFileTest, AppendsAtTheEnd) {
  Select("");
  SetPlaybackPosition(files, 1);
  ASSERT_FALSE(AppendToLog(files, state, MarkerText(12)));
  ASSERT_FALSE(AppendToLog(files, state, MoveLine({3, 4})));
  EXPECT_EQ(Text(), "\r\nL12   -\r\n3,4\r\n");
  // The marker's 11 bytes and the move's 5 make 16, so the next write goes to 17.
  EXPECT_EQ(files.Position(kLogWriteHandle), 17) << "the writing handle stays at the end";
  EXPECT_EQ(PlaybackPosition(files), 1) << "writing does not move playback";
}

TEST_F(LoggingFileTest, SwapKeepsTheRangesAndRenamesTheTemporaryFileOverTheFile) {
  Select("0123456789");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  std::string temp;
  // The temporary file has its own name only until the rename, so the observer notes it as soon as
  // it is created.
  state.rewriteObserver = [&](ReplaceStep step) {
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
      if (step == ReplaceStep::Created && entry.path() != path) temp = entry.path().string();
  };
  // Ranges leave out their end: {1, 3} keeps "01" and {9, 11} keeps "89". The empty {5, 5} and the
  // reversed {8, 6} add nothing, which gives "0189".
  const ByteRange kept[] = {{1, 3}, {5, 5}, {8, 6}, {9, 11}};
  ASSERT_TRUE(SwapThroughTempFile(files, state, kept).Ok());
  EXPECT_EQ(std::filesystem::path(temp).parent_path(), std::filesystem::path(path).parent_path());
  EXPECT_TRUE(std::regex_match(std::filesystem::path(temp).filename().string(),
                               std::regex("Log[0-9A-F]{4}\\.TMP")));
  EXPECT_EQ(Text(), "0189");
  EXPECT_TRUE(Leftovers().empty());
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0640u) << "the file keeps who may read it";
  // A rename does not move handles that are already open; they would stay on the old ten bytes.
  // Both must be opened again on the new file, which the length here and the append below check.
  EXPECT_EQ(LogLength(files), 4) << "the reading handle is on the new file";
  ASSERT_FALSE(AppendToLog(files, state, "!"));
  EXPECT_EQ(Text(), "0189!") << "and so is the writing handle";
  // The new file is still locked against other writers.
  FileTable other;
  LoggingState otherState;
  EXPECT_EQ(OpenLoggingFile(other, otherState, path), std::string(kFileLockedText));
}

TEST_F(LoggingFileTest, ALinkStaysALinkAndTheFileItNamesIsRebuilt) {
  TempDir elsewhere;
  const std::string real = elsewhere.WriteText("real.log", "0123456789");
  const std::string link = dir.File("moves.log");
  std::filesystem::create_symlink(real, link);
  ASSERT_EQ(OpenLoggingFile(files, state, link), std::nullopt);
  std::string temp;
  state.rewriteObserver = [&](ReplaceStep step) {
    for (const auto& entry : std::filesystem::directory_iterator(elsewhere.Path()))
      if (step == ReplaceStep::Created && entry.path() != real) temp = entry.path().string();
  };
  // Keeps bytes 3, 4 and 5, which are "234". A rename over the link itself would replace the link
  // and leave real.log with its old bytes.
  const ByteRange kept[] = {{3, 6}};
  ASSERT_TRUE(SwapThroughTempFile(files, state, kept).Ok());
  EXPECT_FALSE(temp.empty()) << "the new file is made beside the file the link names";
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  const auto bytes = elsewhere.Read("real.log");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "234");
  EXPECT_EQ(LogLength(files), 3);
}

TEST_F(LoggingFileTest, FailedRenameLeavesTheOldFileOpenAndReports) {
  Select("old bytes");
  // The file's directory takes no new file: the rename cannot be made.
  std::string temp;
  // Once the temporary file is written and synced, the observer moves it away, so the rename that
  // follows finds no source and fails.
  state.rewriteObserver = [&](ReplaceStep step) {
    if (step != ReplaceStep::Synced) return;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
      if (entry.path() != path) temp = entry.path().string();
    // Done after the loop, so the directory does not change while it is being walked.
    std::filesystem::rename(temp, temp + ".moved");
  };
  const ByteRange kept[] = {{1, 4}};
  const LogEdit edit = SwapThroughTempFile(files, state, kept);
  EXPECT_EQ(edit.kind, LogEdit::Kind::FileError);
  EXPECT_EQ(edit.error, path + ": No such file or directory");
  // The test removes the file it moved itself, so that Leftovers shows only what the swap left
  // behind.
  std::filesystem::remove(temp + ".moved");
  EXPECT_TRUE(Leftovers().empty()) << "nothing else is left";
  EXPECT_EQ(state.LoggingFilePath, path);
  EXPECT_EQ(LogLength(files), 9) << "the old file is still open";
}

}  // namespace
}  // namespace merro
