// The `zot` tool on files that are not what it expects: a bad TMPDIR, FIFOs and devices, links,
// stale temporary files of killed builds; and the game build killed at every step.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "game/game_builder.h"
#include "game/game_file.h"
#include "support/killed_writer.h"
#include "support/program_fixture.h"
#include "support/temp_dir.h"
#include "support/zot_runner.h"

namespace merro {
namespace {

namespace fs = std::filesystem;

constexpr char kLevels[] = "level One\nmap\n######\n#1..1#\n######\nend\n";

class ZotFiles : public ::testing::Test {
 protected:
  // Runs `zot ARGS` with `env` before it; a tool that waits on a file is stopped after 10 s,
  // which shows as status 124.
  ToolResult Zot(const std::string& args, const std::string& env = "") {
    return RunZot(args, dir.File("stderr.txt"), env + " timeout 10");
  }
  std::string Bytes(const std::string& path) const {
    const auto bytes = dir.Read(fs::path(path).filename());
    return {bytes.begin(), bytes.end()};
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
      if (entry.path().filename() != "stderr.txt") names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  TempDir dir;
};

// Play reads the game and writes nothing anywhere, so a temporary directory that cannot be used
// is no concern of it, and the game's bytes stay as they were.
TEST_F(ZotFiles, PlayNeedsNoTemporaryDirectoryAndLeavesTheGameAsItWas) {
  const auto bytes = GameBytes({LevelRecord({{7, 7, 7, 7, 7}, {7, 1, 0, 1, 7}, {7, 7, 7, 7, 7}})});
  const std::string game = dir.Write("game.zot", bytes);
  const std::string file = dir.WriteText("plain.txt", "x");
  for (const std::string& tmpdir : {dir.File("missing"), file}) {
    SCOPED_TRACE(tmpdir);
    const ToolResult r = Zot("play " + game + " 1,1 2,1", "TMPDIR=" + tmpdir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("result solved\n"), std::string::npos) << r.out;
    EXPECT_EQ(dir.Read("game.zot"), bytes);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"game.zot", "plain.txt"}));
  }
}

TEST_F(ZotFiles, FifosAndDevicesAreRefusedAtOnceByName) {
  const std::string fifo = dir.File("pipe.zot");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const std::string source = dir.WriteText("levels.txt", kLevels);
  struct Case {
    std::string args;
    std::string file;
  };
  const Case cases[] = {
      {"info " + fifo, fifo},
      {"play " + fifo + " 1,1", fifo},
      {"play /dev/zero 1,1", "/dev/zero"},
      {"build " + fifo + " " + dir.File("out.zot") + " --password abcdefgh", fifo},
      {"build " + source + " " + fifo + " --password abcdefgh", fifo},
      {"build " + source + " " + dir.Path() + " --password abcdefgh", dir.Path()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const ToolResult r = Zot(c.args);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.status, 124);  // it did not wait
    EXPECT_NE(r.err.find(c.file + ": "), std::string::npos) << r.err;
    EXPECT_TRUE(r.err.find("Not a regular file") != std::string::npos ||
                r.err.find("Is a directory") != std::string::npos)
        << r.err;
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"levels.txt", "pipe.zot"}));
}

TEST_F(ZotFiles, BuildErrorsNameTheFileAndTheReason) {
  const std::string source = dir.WriteText("levels.txt", kLevels);
  const ToolResult missingDir =
      Zot("build " + source + " " + dir.File("no/out.zot") + " --password abcdefgh");
  EXPECT_EQ(missingDir.status, 2);
  EXPECT_NE(missingDir.err.find(dir.File("no/out.zot")), std::string::npos) << missingDir.err;
  EXPECT_NE(missingDir.err.find("No such file or directory"), std::string::npos);

  const ToolResult missingSource =
      Zot("build " + dir.File("none.txt") + " " + dir.File("out.zot") + " --password abcdefgh");
  EXPECT_EQ(missingSource.err, "zot: " + dir.File("none.txt") + ": No such file or directory\n");

  const ToolResult damaged = Zot("info " + dir.WriteText("text.zot", std::string(40, 'a')));
  EXPECT_EQ(damaged.status, 2);
  EXPECT_NE(damaged.err.find(dir.File("text.zot") + ": "), std::string::npos) << damaged.err;
}

// A game made read-only, and more levels than a game may hold, are refused naming the target; a
// file size limit (as a full disk) is reported, not a death by SIGXFSZ. The old game stays.
TEST_F(ZotFiles, BuildRefusesAReadOnlyGameTooManyLevelsAndAFullDisk) {
  const std::string source = dir.WriteText("levels.txt", kLevels);
  const std::string game = dir.WriteText("game.zot", "the old game");
  ASSERT_EQ(::chmod(game.c_str(), 0444), 0);
  const ToolResult readOnly = Zot("build " + source + " " + game + " --password abcdefgh");
  EXPECT_EQ(readOnly.status, 2);
  EXPECT_EQ(readOnly.err, "zot: " + game + ": Permission denied\n");
  ASSERT_EQ(::chmod(game.c_str(), 0644), 0);

  std::string big = "level Big\nmap\n" + std::string(180, '#') + "\n";
  for (int row = 0; row < 178; ++row) big += "#" + std::string(178, '.') + "#\n";
  big += std::string(180, '#') + "\nend\n";
  const ToolResult full =
      Zot("build " + dir.WriteText("big.txt", big) + " " + game + " --password abcdefgh",
          "ulimit -f 8;");
  EXPECT_EQ(full.status, 2);
  EXPECT_EQ(full.err, "zot: " + game + ": File too large\n");
  EXPECT_EQ(Bytes(game), "the old game");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"big.txt", "game.zot", "levels.txt"}));

  std::vector<GameLevel> levels(kMaxGameLevels + 1, GameLevel{Grid(3, 3), 0});
  EXPECT_EQ(BuildGameFile(levels, "abcdefgh", game),
            game + ": a game holds at most 32600 levels, not 32601");
  EXPECT_EQ(Bytes(game), "the old game");
}

// A stale temporary file of a killed build no longer stops the next build, which removes it; a
// link under a temporary name leads the build nowhere; an output link is written through.
TEST_F(ZotFiles, BuildIsNotMisledByStaleFilesOrLinks) {
  const std::string source = dir.WriteText("levels.txt", kLevels);
  const std::string output = dir.File("game.zot");
  dir.WriteText("game.zot.k1LLed", "half a game");
  const std::string victim = dir.WriteText("victim.txt", "mine");
  fs::create_symlink(victim, dir.File("game.zot.part"));
  fs::create_symlink(victim, dir.File("game.zot.L1nk00"));

  const ToolResult r = Zot("build " + source + " " + output + " --password abcdefgh");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Bytes(victim), "mine");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"game.notes", "game.zot", "game.zot.L1nk00",
                                                 "game.zot.part", "levels.txt", "victim.txt"}));
  const ToolResult info = Zot("info " + output);
  EXPECT_EQ(info.status, 0) << info.err;

  // Through a link to another directory: the target is replaced, the link stays.
  TempDir other;
  const std::string target = other.WriteText("real.zot", "old");
  const std::string link = dir.File("linked.zot");
  fs::create_symlink(target, link);
  EXPECT_EQ(Zot("build " + source + " " + link + " --password abcdefgh").status, 0);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::file_size(target), fs::file_size(output));
}

// The build killed at each of its steps leaves the old game or the new one, and the next build
// leaves no temporary file.
TEST_F(ZotFiles, BuildKilledAtEveryStepLeavesOldOrNewAndNoStrayFile) {
  const std::string output = dir.WriteText("game.zot", "the old game");
  Grid grid(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) grid.Set(x, y, y == 1 && x > 0 && x < 4 ? code::kEmpty : 7);
  grid.Set(1, 1, 1);
  grid.Set(3, 1, 1);
  const std::vector<GameLevel> levels = {{grid, 4}, {grid, 0}};
  ASSERT_FALSE(BuildGameFile(levels, "abcdefgh", dir.File("new.zot")));
  const std::string newGame = Bytes(dir.File("new.zot"));
  fs::remove(dir.File("new.zot"));

  for (const ReplaceStep killAt : kEveryReplaceStep) {
    SCOPED_TRACE(static_cast<int>(killAt));
    dir.WriteText("game.zot", "the old game");
    ASSERT_TRUE(KilledAt(killAt, [&](ReplaceObserver kill) {
      BuildGameFile(levels, "abcdefgh", output, kill).Ignore();
    }));
    EXPECT_EQ(Bytes(output), killAt == ReplaceStep::Renamed ? newGame : "the old game");

    ASSERT_FALSE(BuildGameFile(levels, "abcdefgh", output));
    EXPECT_EQ(Bytes(output), newGame);
    EXPECT_EQ(Entries(), std::vector<std::string>{"game.zot"});
  }
}

}  // namespace
}  // namespace merro
