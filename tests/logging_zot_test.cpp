// `zot log`: listing the logs of a logging file, replaying one on a level of a game, shifting and
// deleting logs, with the tool's messages and exit statuses.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "game/level_text.h"
#include "logging/logging_file.h"
#include "support/logging_fixture.h"
#include "support/temp_dir.h"
#include "support/zot_runner.h"

namespace merro {
namespace {

// Runs the command-line tool on small logging files and checks its exit status, its output, its
// messages and the bytes left in the file. The tests share a fixture that gives each of them its
// own directory, and the expected texts are built either by hand, so that positions can be
// counted, or with the same `LogText`, `MarkerText` and `MoveLine` helpers throughout. Listing and
// replaying must leave the file as it was, while shifting and deleting are followed by a
// comparison of the whole file. Refused calls go through one helper, so that status 2, empty
// standard output and a message naming the file are checked together.
const std::string kGame = std::string(MERRO_BIN_DIR) + "/Game.zot";

// GoogleTest builds a new fixture object for every test, so no test sees the files of another one.
class ZotLog : public ::testing::Test {
 protected:
  // The path for standard error lies in the test's own directory, next to the logging files, so a
  // test that looks through the directory has to expect that file too.
  ToolResult Run(const std::string& args) { return RunZot(args, dir.File("stderr.txt")); }
  std::string Text(const std::string& name) const {
    const auto bytes = dir.Read(name);
    return {bytes.begin(), bytes.end()};
  }
  // Expects a refusal: status 2, nothing on standard output, one message about `file`.
  void ExpectRefused(const ToolResult& r, const std::string& file, const std::string& words) {
    // Printing the error text on failure shows what the tool complained about when the status is
    // not the expected one.
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.out, "");
    // A result of 0 from `rfind` with start position 0 means the message begins with this prefix.
    // The file name must therefore be the one at fault, which tells a refused game from a refused
    // logging file.
    EXPECT_EQ(r.err.rfind("zot: " + file + ": ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(words), std::string::npos) << r.err;
  }

  TempDir dir;
};

// Two logs of level 3 (the second written with a lower-case marker and a faulty line), one of
// level 12 and an empty log of level 7 at the very end without a line break.
const std::string kExample =
    "\r\nL3    -\r\n4,2\r\n4,6\r\n\r\nL12   -\r\n1,1\r\n1,5\r\n2,5\r\n\r\nl3    -\r\n5,5\r\nabc\r\n"
    "\r\nL7    -";

// Start positions count from 1 and point behind the marker's line break. The first marker takes 2
// + 7 + 2 = 11 characters, so its log starts at 12. The number after the level counts the logs of
// that level alone, so the lower-case marker gives the second log of level 3. The faulty line
// `abc` is not counted as a move. The last marker ends the 77-character text, hence start 78.
TEST_F(ZotLog, ListShowsEveryLogInFileOrder) {
  const std::string path = dir.WriteText("moves.log", kExample);
  const ToolResult r = Run("log list " + path);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "log 3 1 start 12 moves 2\n"
            "log 12 1 start 33 moves 3\n"
            "log 3 2 start 59 moves 1\n"
            "log 7 1 start 78 moves 0\n");
  EXPECT_EQ(r.err, "");

  // An empty file is no error for the listing: it has no logs and prints nothing.
  EXPECT_EQ(Run("log list " + dir.WriteText("empty.log", "")).out, "");
  ExpectRefused(Run("log list " + dir.File("missing.log")), dir.File("missing.log"), "read");
  ExpectRefused(Run("log list " + dir.Path()), dir.Path(), "directory");
}

TEST_F(ZotLog, ListQuotesAFieldThatNoLevelsSearchFindsAndCountsItApart) {
  struct Case {
    std::string text;
    std::string listed;
  };
  // A marker's field is the five characters after its letter. A field that is not the usual
  // writing of a number is listed in quotes with its odd characters escaped, and has a log count
  // of its own: the second `01` field gets number 2 although level 1 has a log between them.
  const Case cases[] = {
      // The second marker's field runs over its line end: level 1's search does not find it,
      // and its log starts after the line end that follows the whole field.
      {"\r\nL1    -\r\n1,1\r\n\r\nL1\r\n1,1\r\n6,1\r\n",
       "log 1 1 start 12 moves 1\n"
       "log \"1\\r\\n1,\" 1 start 28 moves 1\n"},
      {"\r\nL01   -\r\n\r\nL 1   -\r\n\r\nl1    -\r\n\r\nL01   -\r\n",
       "log \"01   \" 1 start 12 moves 0\n"
       "log \" 1   \" 1 start 23 moves 0\n"
       "log 1 1 start 34 moves 0\n"
       "log \"01   \" 2 start 45 moves 0\n"},
      {std::string("\r\nLa\"\\\t\0-\r\n\r\nL7", 15),
       "log \"a\\\"\\\\\\x09\\x00\" 1 start 12 moves 0\n"
       "log \"7\" 1 start 16 moves 0\n"},
  };
  // The trace prints the expected listing, as the input holds control characters that would be
  // hard to read.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listed);
    const ToolResult r = Run("log list " + dir.WriteText("moves.log", c.text));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.listed);
  }
}

// Line ends and commas separate fields alike, and two fields make a move. One line may hold two
// moves, and one move may spread over two lines; both texts mean 1,1 and then 2,1.
TEST_F(ZotLog, ReplayReadsMovesAsFields) {
  const std::string game = dir.Write("game.zot", {0, 0, 0, 0, 0, 0, 0, 0, 5, 3, 7, 7, 7, 7,
                                                  7, 7, 1, 0, 1, 7, 7, 7, 7, 7, 7, 0, 5, 3});
  for (const char* moves : {"1,1,2,1\r\n", "1\r\n1\r\n2,1\r\n"}) {
    SCOPED_TRACE(moves);
    const std::string path = dir.WriteText("moves.log", std::string("\r\nL1    -\r\n") + moves);
    const ToolResult r = Run("log replay " + game + " " + path + " --level 1");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\nresult solved\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
    // The listing has to count by the same rule as the replay: two moves in either layout, though
    // the first has one line and the second three.
    EXPECT_EQ(Run("log list " + path).out, "log 1 1 start 12 moves 2\n");
  }
}

// The same solution goes to the tool twice, once as clicks for `play` and once as a recorded log
// for `log replay`, and both must print the same.
TEST_F(ZotLog, ReplayOfARecordedSolutionSolvesTheLevelAsPlayDoes) {
  const auto parsed =
      levels::ParseLevelFile(std::string(MERRO_SOURCE_DIR) + "/assets/levels/game.txt");
  ASSERT_EQ(parsed.error, "");
  const auto& solution = parsed.levels.at(0).solution;
  ASSERT_FALSE(solution.empty());

  // Written as New Log and the click handler write it while recording: a first log that does
  // not solve the level, then one that does, behind a log of another level.
  const std::string path = dir.File("moves.log");
  {
    // The table and the state live only inside this block, so they are gone before the tool runs
    // and before the file's bytes are read for the comparison.
    FileTable files;
    LoggingState state;
    ASSERT_EQ(OpenLoggingFile(files, state, path), std::nullopt);
    // `AppendToLog` gives back something that tests true only when writing failed, hence
    // `ASSERT_FALSE` on each append.
    ASSERT_FALSE(AppendToLog(files, state, MarkerText(1)));
    ASSERT_FALSE(AppendToLog(files, state, MoveLine({solution[0].column, solution[0].row})));
    ASSERT_FALSE(AppendToLog(files, state, MarkerText(2)));
    ASSERT_FALSE(AppendToLog(files, state, MoveLine({1, 1})));
    ASSERT_FALSE(AppendToLog(files, state, MarkerText(1)));
    for (const auto& click : solution)
      ASSERT_FALSE(AppendToLog(files, state, MoveLine({click.column, click.row})));
  }
  const std::string before = Text("moves.log");

  std::string clicks;
  for (const auto& click : solution)
    clicks += " " + std::to_string(click.column) + "," + std::to_string(click.row);
  const ToolResult played = Run("play " + kGame + " --level 1" + clicks);
  ASSERT_EQ(played.status, 0);
  ASSERT_NE(played.out.find("\nresult solved\n"), std::string::npos);

  // `--log 2` counts the logs of level 1 only. The log meant is the third in the file, since the
  // one of level 2 lies between.
  const ToolResult replayed = Run("log replay " + kGame + " " + path + " --level 1 --log 2");
  EXPECT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(replayed.out, played.out);
  EXPECT_EQ(replayed.err, "");

  // Without `--log` the first log of the level is replayed. It holds just the first click of the
  // solution, so the level stays unsolved, and that is still status 0.
  const ToolResult first = Run("log replay " + kGame + " " + path + " --level 1");
  EXPECT_EQ(first.status, 0);
  EXPECT_NE(first.out.find("\nresult unsolved\n"), std::string::npos) << "log 1 is the default";
  EXPECT_EQ(Text("moves.log"), before) << "the logging file is not changed";
}

// A line that cannot be read costs only a warning and the replay goes on, while a log that is not
// there ends the call with status 2.
TEST_F(ZotLog, ReplaySkipsFaultyLinesWithAWarningAndRefusesAMissingLog) {
  const std::string game = dir.Write("game.zot", {0, 0, 0, 0, 0, 0, 0, 0, 5, 3, 7, 7, 7, 7,
                                                  7, 7, 1, 0, 1, 7, 7, 7, 7, 7, 7, 0, 5, 3});
  const std::string path = dir.WriteText("moves.log", "\r\nL1    -\r\n1,1\r\nx,y\r\n2,1\r\n");
  const ToolResult r = Run("log replay " + game + " " + path + " --level 1");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("\nresult solved\n"), std::string::npos) << r.out;
  // The position is counted from 1 in the whole file: 11 characters of marker and 5 of the line
  // `1,1` put the faulty line at 17.
  EXPECT_EQ(r.err, "zot: " + path +
                       ": position 17: There is an error in the logging file. This move will be "
                       "skiped\n");

  ExpectRefused(Run("log replay " + game + " " + path + " --level 1 --log 2"), path,
                "there is no log 2 of level 1");
  ExpectRefused(Run("log replay " + game + " " + path + " --level 2"), path,
                "there is no log 1 of level 2");
  const std::string twoLevels = dir.WriteText("two.log", "\r\nL2    -\r\n1,1\r\n");
  // Here the log exists but the game has no such level, so the message names the game and not the
  // logging file.
  ExpectRefused(Run("log replay " + game + " " + twoLevels + " --level 2"), game, "no level 2");
  for (const char* args : {"log replay", "log replay x", "log replay a b --level 0",
                           "log replay a b --level 1 --log x", "log replay a b --log 1",
                           "log replay a b --level 1 --speed 3"}) {
    const ToolResult bad = Run(args);
    EXPECT_EQ(bad.status, 2) << args;
    EXPECT_EQ(bad.out, "") << args;
    EXPECT_EQ(bad.err.rfind("zot: ", 0), 0u) << args << bad.err;
  }
}

// The gaps between the levels matter for shifting: moved up by 2 from level 7, the log of 7 lands
// on the number 9 that the next log is leaving.
const std::string kThreeSevenNine = LogText({{3, {{1, 1}}}, {7, {{2, 2}}}, {9, {{3, 3}}}});

// Each log moves once, from the level it had at the start: 7 becomes 9 and 9 becomes 11, and the
// old 7 is not moved a second time.
TEST_F(ZotLog, ShiftRenumbersAsApplyDoes) {
  const std::string path = dir.WriteText("moves.log", kThreeSevenNine);
  // Owner-only permissions are set beforehand because the shift has to keep them when it changes
  // the file.
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  ToolResult r = Run("log shift " + path + " --from 7 --by 2");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "renumbered 2\n");
  EXPECT_EQ(std::filesystem::status(path).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(Text("moves.log"), LogText({{3, {{1, 1}}}, {9, {{2, 2}}}, {11, {{3, 3}}}}));

  // Shifting down by 2 brings level 7 onto level 5, which has an empty log. That empty log is gone
  // afterwards, and it is not counted in the 2 renumbered ones.
  dir.WriteText("moves.log", LogText({{3, {{1, 1}}}, {5, {}}, {7, {{2, 2}}}, {9, {{3, 3}}}}));
  r = Run("log shift " + path + " --from 7 --by -2");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "renumbered 2\n");
  EXPECT_EQ(Text("moves.log"), LogText({{3, {{1, 1}}}, {5, {{2, 2}}}, {7, {{3, 3}}}}));

  r = Run("log shift " + path + " --from 20 --by 2");
  EXPECT_EQ(r.out, "renumbered 0\n") << "nothing at or above level 20";
  EXPECT_EQ(Text("moves.log"), LogText({{3, {{1, 1}}}, {5, {{2, 2}}}, {7, {{3, 3}}}}));
}

// Besides the message, each refusal must leave the bytes alone. From 1 by -1 would reach level 0,
// and the other calls give a word or a level below 1.
TEST_F(ZotLog, ShiftRefusalsLeaveTheFileAsItWas) {
  const std::string path = dir.WriteText("moves.log", kThreeSevenNine);
  ExpectRefused(Run("log shift " + path + " --from 1 --by -1"), path,
                "should be MORE than 0, and (shift) should be LESS than 32592.");
  ExpectRefused(Run("log shift " + path + " --from x --by 1"), path,
                "Enter only numbers for the (levels from) and shift.");
  ExpectRefused(Run("log shift " + path + " --from 0 --by 1"), path,
                "enter values only from 1 to 32600");
  EXPECT_EQ(Text("moves.log"), kThreeSevenNine);
  const std::string plain = dir.WriteText("plain.log", "1,1\r\n");
  ExpectRefused(Run("log shift " + plain + " --from 1 --by 1"), plain,
                "This logging file does not contain any logs to be shifted !");
  ExpectRefused(Run("log shift " + dir.File("missing.log") + " --from 1 --by 1"),
                dir.File("missing.log"), "no such file");
  // Opening the file for the shift must not create it when it is missing.
  EXPECT_FALSE(FileExists(dir.File("missing.log")));
  EXPECT_EQ(Run("log shift " + path + " --from 1").status, 2);
}

TEST_F(ZotLog, DeleteRemovesOneLogOrTheLogsOfLevels) {
  const std::string path = dir.WriteText(
      "moves.log", LogText({{3, {{1, 1}}}, {7, {{2, 2}}}, {3, {{4, 4}}}, {9, {{3, 3}}}, {8, {}}}));
  // The second log of level 3 is the third in the file; the first one and the logs of other levels
  // stay in their order.
  ToolResult r = Run("log delete " + path + " --level 3 --log 2");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "removed 1\n");
  EXPECT_EQ(Text("moves.log"), LogText({{3, {{1, 1}}}, {7, {{2, 2}}}, {9, {{3, 3}}}, {8, {}}}));

  // The range includes both ends, and the empty log of level 8 counts as one of the 2 removed.
  r = Run("log delete " + path + " --level 7 --to 8");
  EXPECT_EQ(r.out, "removed 2\n");
  EXPECT_EQ(Text("moves.log"), LogText({{3, {{1, 1}}}, {9, {{3, 3}}}}));
  // Naming a level without logs removes 0 and is no refusal, whereas asking for a certain log that
  // is not there is one, as the call with `--log 2` below shows.
  r = Run("log delete " + path + " --level 4");
  EXPECT_EQ(r.out, "removed 0\n");

  const std::string before = Text("moves.log");
  ExpectRefused(Run("log delete " + path + " --level 3 --log 2"), path,
                "there is no log 2 of level 3");
  // An end below the start, `--log` together with `--to`, and a missing `--level` are all refused
  // before the file is touched.
  for (const char* args : {" --level 5 --to 4", " --level 3 --log 1 --to 4", " --to 4", ""}) {
    const ToolResult bad = Run("log delete " + path + args);
    EXPECT_EQ(bad.status, 2) << args;
    EXPECT_EQ(bad.err.rfind("zot: ", 0), 0u) << args;
  }
  EXPECT_EQ(Text("moves.log"), before);
  // Only the logging file is left in its directory: no temporary file stays behind.
  int files = 0;
  // Only names ending in `.TMP` are counted, as the tool's captured standard error has its place
  // in this directory too. The comparison adds 1 for each match.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    files += entry.path().extension() == ".TMP";
  EXPECT_EQ(files, 0);
}

// The test itself holds the file open as the game would, while the tool runs as another process.
// `files` has to live until the last check, as it keeps the file open.
TEST_F(ZotLog, AFileHeldByTheGameIsNotChanged) {
  const std::string path = dir.WriteText("moves.log", kThreeSevenNine);
  FileTable files;
  LoggingState state;
  ASSERT_EQ(OpenLoggingFile(files, state, path), std::nullopt);
  ExpectRefused(Run("log delete " + path + " --level 3"), path, kFileLockedText);
  ExpectRefused(Run("log shift " + path + " --from 3 --by 1"), path, kFileLockedText);
  EXPECT_EQ(Text("moves.log"), kThreeSevenNine);
  EXPECT_EQ(Run("log list " + path).status, 0) << "reading it is allowed";
}

TEST_F(ZotLog, HelpGoesToStandardOutputAndNamesTheLogCommands) {
  for (const char* args : {"--help", "log --help", "play --help", "help"}) {
    const ToolResult r = Run(args);
    EXPECT_EQ(r.status, 0) << args;
    EXPECT_NE(r.out.find("zot log replay GAME LOGFILE --level N [--log K]"), std::string::npos);
    EXPECT_NE(r.out.find("zot log delete LOGFILE --level N [--to M] [--log K]"), std::string::npos);
    EXPECT_EQ(r.err, "");
  }
  // A call without any command is a usage error with status 2, unlike a request for help, which is
  // status 0.
  for (const char* args : {"", "log", "log frobnicate x", "frobnicate"}) {
    const ToolResult r = Run(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.err.rfind("zot: ", 0), 0u) << args;
  }
}

}  // namespace
}  // namespace merro
