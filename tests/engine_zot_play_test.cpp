// `zot play`: clicks played on a level without a window, its printed outcome and exit status.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/program_fixture.h"
#include "support/temp_dir.h"
#include "support/zot_runner.h"

namespace merro {
namespace {

// Runs the command-line player on small games built in memory and checks its exit status and its
// exact printed text. Each test writes its records to a file in a temporary directory, appends
// clicks to the path and compares what comes back. Clicks are column,row counted from 0, border
// included. The statuses checked are 0 for a solved or unsolved level, 3 for stuck, 4 for time
// over and 2 for input that cannot be played.
class ZotPlay : public ::testing::Test {
 public:
  ToolResult Play(const std::string& args) {
    return RunZot("play " + args, dir.File("stderr.txt"));
  }
  std::string Game(const std::vector<std::vector<uint8_t>>& records) {
    // The name is fixed, so a test holds one game at a time; a second call would give the same
    // path.
    return dir.Write("game.zot", GameBytes(records));
  }

  TempDir dir;
};

// No two like blocks touch here, so nothing vanishes at the start and all three blocks await the
// clicks.
const std::vector<std::vector<int>> kTwoGreens = {
    {7, 7, 7, 7, 7, 7}, {7, 1, 0, 0, 1, 7}, {7, 0, 2, 0, 0, 7}, {7, 7, 7, 7, 7, 7}};

TEST_F(ZotPlay, SolvedLevelStopsFeedingClicks) {
  const std::string path =
      Game({LevelRecord({{7, 7, 7}, {7, 0, 7}, {7, 7, 7}}),
            LevelRecord({{7, 7, 7, 7, 7}, {7, 1, 0, 1, 7}, {7, 7, 7, 7, 7}}, 3)});
  // The first block comes to rest beside its twin and both vanish, so 9,9, which lies outside the
  // grid, is left over. The time byte 3 shows as 45 seconds, 15 for each unit.
  const ToolResult r = Play(path + " --level 2 1,1 2,1 9,9");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "level 2\nblocks-left 0\nseconds-left 45\nresult solved\ngrid\n"
            "7 7 7 7 7\n7 0 0 0 7\n7 7 7 7 7\n");
}

// undo and redo among the clicks go through the move list: the output is that of the clicks
// that the move list leaves standing.
TEST_F(ZotPlay, UndoAndRedoAmongTheClicksPlayTheMoveListsLevel) {
  const std::string path = Game({LevelRecord(kTwoGreens)});
  struct Case {
    std::string clicks;
    std::string same;  // the clicks that give the same output
  };
  // The third case opens with undo and redo while there is nothing to take back, which must
  // neither fail nor disturb the clicks after them.
  const Case cases[] = {
      {"2,2 2,1 undo", "2,2"},
      {"2,2 2,1 undo redo", "2,2 2,1"},
      {"undo redo 2,2 2,1 2,1 4,1 undo undo redo", "2,2 2,1"},
      {"2,2 2,1 undo 2,2 4,2 redo", "2,2 4,2"},  // the new move dropped the redo list
      {"2,2 2,1 undo undo redo redo 1,1 2,1 undo redo", "2,2 2,1 1,1 2,1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicks);
    const ToolResult undone = Play(path + " " + c.clicks);
    const ToolResult plain = Play(path + " " + c.same);
    EXPECT_EQ(undone.status, plain.status);
    EXPECT_EQ(undone.out, plain.out);
  }
}

TEST_F(ZotPlay, UnsolvedLevelPrintsTheGridAfterTheClicks) {
  const std::string path = Game({LevelRecord(kTwoGreens)});
  // The click at -1,5 is outside the level: it parses, changes nothing and does not end the play.
  const ToolResult r = Play(path + " 2,2 2,1 -1,5 2,1");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "level 1\nblocks-left 3\nseconds-left 0\nresult unsolved\ngrid\n"
            "7 7 7 7 7 7\n7 1 2 0 1 7\n7 0 0 0 0 7\n7 7 7 7 7 7\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(ZotPlay, LevelWhoseBlocksAllVanishAtTheStartIsSolved) {
  // The two 3s lie side by side, so they go before any click and the play needs none.
  const std::string path = Game({LevelRecord({{7, 7, 7, 7}, {7, 3, 3, 7}, {7, 7, 7, 7}})});
  const ToolResult r = Play(path);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "level 1\nblocks-left 0\nseconds-left 0\nresult solved\ngrid\n"
            "7 7 7 7\n7 0 0 7\n7 7 7 7\n");
}

TEST_F(ZotPlay, RingOfArrowsIsStuckAndTheGameFileIsUnchanged) {
  const std::string path = Game({LevelRecord({{7, 7, 7, 7, 7, 7},
                                              {7, 10, 0, 11, 0, 7},
                                              {7, 0, 0, 0, 0, 7},
                                              {7, 9, 0, 12, 0, 7},
                                              {7, 1, 0, 0, 0, 7},
                                              {7, 7, 7, 7, 7, 7}})});
  const auto before = dir.Read("game.zot");
  // The block is sent up column 1 into the arrows, which hand it round through 1,1, 3,1, 3,3 and
  // 1,3 without end.
  const ToolResult r = Play(path + " 1,4 1,0 1,4");
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.out.find("result stuck\n"), std::string::npos);
  EXPECT_EQ(dir.Read("game.zot"), before);
}

TEST_F(ZotPlay, PenaltyRunningTheClockOutIsTimeOver) {
  const std::string path = Game({LevelRecord(
      {{7, 7, 7, 7, 7, 7}, {7, 1, 0, 37, 0, 7}, {7, 0, 0, 0, 2, 7}, {7, 7, 7, 7, 7, 7}}, 1)});
  // Time byte 1 gives 15 seconds, and the penalty at 3,1 uses them up as the block lands there,
  // one cell beyond the click.
  const ToolResult r = Play(path + " 1,1 2,1");
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.out,
            "level 1\nblocks-left 2\nseconds-left 0\nresult time-over\ngrid\n"
            "7 7 7 7 7 7\n7 0 0 1 0 7\n7 0 0 0 2 7\n7 7 7 7 7 7\n");
}

TEST_F(ZotPlay, UnplayableInputsExitWithTwo) {
  const std::string game = Game({LevelRecord(kTwoGreens)});
  // The record claims 3 x 3 cells but only three follow.
  const std::string shortFile = dir.Write("short.zot", {0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 7, 7, 7});
  // Read as a record, the bytes after the header give a side of 97, far more cells than 40 bytes
  // hold.
  const std::string notGame = dir.Write("text.zot", std::vector<uint8_t>(40, 'a'));
  const std::string cases[] = {
      dir.File("missing.zot"),
      shortFile,
      notGame,
      game + " --level 2",
      game + " --level 0",
      game + " --level",
      game + " '1;1'",
      game + " 1,x",
      game + " 1,1,1",
      "",
  };
  for (const auto& args : cases) {
    const ToolResult r = Play(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out, "") << args;
    EXPECT_NE(r.err, "") << args;
  }
}

}  // namespace
}  // namespace merro
