// `zot info`: the level list of a game file with the pass codes, and its refusals.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "game/game_file.h"
#include "game/pass_code.h"
#include "support/program_fixture.h"
#include "support/temp_dir.h"

namespace merro {
namespace {

// Runs the built zot program with its info command through a shell and compares exit status,
// standard output and error output. Info gathers these three into a ToolRun, and each test writes
// its own game files into the fixture's temporary directory. A good game lists its levels on
// standard output with status 0, while an unusable file or a missing argument gives status 2 and a
// text on the error output.
struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

class ZotInfo : public ::testing::Test {
 protected:
  ToolRun Info(const std::string& args) {
    // popen delivers only standard output, so the error output goes through a file.
    const std::string errPath = dir.File("stderr.txt");
    const std::string command = std::string(MERRO_BIN_DIR) + "/zot info " + args + " 2>" + errPath;
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
    // pclose waits for the command to end, so the error file is complete when it is read below. A
    // command that did not exit normally keeps status -1, apart from real exit codes.
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const auto err = dir.Read("stderr.txt");
    run.err.assign(err.begin(), err.end());
    return run;
  }
  TempDir dir;
};

TEST_F(ZotInfo, ListsEveryLevelInFileOrder) {
  const std::vector<std::vector<int>> small = {{7, 7, 7}, {7, 1, 7}, {7, 7, 7}};
  const std::vector<std::vector<int>> wide = {
      {7, 7, 7, 7, 7}, {7, 2, 0, 3, 7}, {7, 7, 7, 7, 7}, {7, 7, 7, 7, 7}};
  const std::string path =
      dir.Write("game.zot",
                GameBytes({LevelRecord(small, 0), LevelRecord(wide, 16), LevelRecord(small, 255)}));
  const ToolRun run = Info(path);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // A 3x3 record takes 14 bytes and a 5x4 one 25, so the levels start at 9, 23 and 48. The first
  // code is 9 * 7919 + 3 * 104729 = 385458. Sizes are printed width first, and time 255 shows that
  // the byte is read as unsigned.
  const int64_t second = kFirstLevelPos + RecordSize(3, 3);
  const int64_t third = second + RecordSize(5, 4);
  EXPECT_EQ(run.out,
            "levels 3\n"
            "level 1 position 9 size 3x3 time 0 passcode " +
                std::to_string(PassCodeOf(9, 3)) + "\n" + "level 2 position " +
                std::to_string(second) + " size 5x4 time 16 passcode " +
                std::to_string(PassCodeOf(second, 3)) + "\n" + "level 3 position " +
                std::to_string(third) + " size 3x3 time 255 passcode " +
                std::to_string(PassCodeOf(third, 3)) + "\n");
}

TEST_F(ZotInfo, RefusesFilesThatAreNotGames) {
  const std::string warning =
      "Warning. Could not open the file. It is either damaged or is not a standard ZOT file.\n";
  auto broken = GameBytes({LevelRecord({{7, 7, 7}, {7, 0, 7}, {7, 7, 7}})});
  // Without its last byte the only record is cut short, though everything before it is intact.
  broken.pop_back();
  const std::string cases[] = {
      dir.Write("broken.zot", broken),
      dir.Write("short.zot", std::vector<uint8_t>(13, 0)),
      dir.Write("empty.zot", {}),
  };
  for (const auto& path : cases) {
    const ToolRun run = Info(path);
    EXPECT_EQ(run.status, 2) << path;
    // Nothing may be listed before the file has been found good.
    EXPECT_EQ(run.out, "") << path;
    EXPECT_EQ(run.err, "zot: " + path + ": " + warning) << path;
  }
}

TEST_F(ZotInfo, MissingFileOrArgumentIsAnError) {
  ToolRun run = Info(dir.File("missing.zot"));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // Only the file name is looked for, which leaves the rest of the wording free.
  EXPECT_NE(run.err.find("missing.zot"), std::string::npos);

  run = Info("");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("usage"), std::string::npos);
}

}  // namespace
}  // namespace merro
