// The game file changed under the program while it is open: cut short, removed, or a file that
// is no regular file chosen as a game.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "game/game_flow_messages.h"
#include "game/level_run_messages.h"
#include "level_run_fixture.h"

namespace merro {
namespace {

namespace fs = std::filesystem;

using GameChangedWhileOpen = LevelRunTest;

// Cut at the end of the first record, inside the second, or emptied: the second level cannot be
// read. It is reported as damage, naming the file, never as the end of the game.
TEST_F(GameChangedWhileOpen, ACutGameIsReportedAsDamagedAndClosed) {
  const auto first = LevelRecord(kTwoLoneBlocks);
  const auto second = LevelRecord(kOneMoveLevel);
  const int64_t secondPos = kFirstLevelPos + static_cast<int64_t>(first.size());
  struct Case {
    const char* name;
    int64_t length;
  };
  const Case cases[] = {
      {"at the end of the first record", secondPos - 1},
      {"inside the second record", secondPos + 4},
      {"one byte short", secondPos + static_cast<int64_t>(second.size()) - 2},
      {"emptied", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    ui.messages.clear();
    OpenForPlay({first, second});
    StartAndCloseCard();
    p().run.LevelPos = secondPos;  // the first level was solved
    p().game.LevelNumber = 2;
    ASSERT_EQ(::truncate(gamePath.c_str(), c.length), 0);

    StartLevel(p());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], (ShownMessage{gamePath + "\r" + text::kDamagedFile, Buttons::Ok,
                                            Icon::Critical, text::kDamagedFileTitle}));
    EXPECT_FALSE(p().run.LevelActive);
    EXPECT_FALSE(p().game.GameOpen);
    EXPECT_FALSE(p().files.IsOpen(kGameHandle));
    EXPECT_FALSE(p().mero.Item("restart").Enabled());
    EXPECT_FALSE(p().mero.Item("stopp").Enabled());
    EXPECT_TRUE(p().mero.Item("Open").Enabled());
    EXPECT_EQ(p().mero.window.Caption(), text::kProgramTitle);
    // The file is left as the other program left it.
    EXPECT_EQ(fs::file_size(gamePath), static_cast<uintmax_t>(c.length));
  }
}

// Removed while open: play goes on from the open file, and the password at the end is the game's.
TEST_F(GameChangedWhileOpen, ARemovedGameIsPlayedToItsPasswordThroughTheOpenFile) {
  const auto first = LevelRecord(kTwoLoneBlocks);
  const auto last = LevelRecord(kOneMoveLevel);
  OpenForPlay({first, last});
  const std::string password = "Zot!pAs8";
  OpenForPlay({first, last}, ScramblePassword(p().files, 2, password, true));
  p().mero.Item("soun").SetChecked(false);
  p().run.LevelPos = kFirstLevelPos + static_cast<int64_t>(first.size());
  p().game.LevelNumber = 2;
  ASSERT_EQ(::unlink(gamePath.c_str()), 0);

  StartAndCloseCard();
  EXPECT_TRUE(p().run.LevelActive);
  LevelSolved(p());
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, run_text::kGameSolved);
  EXPECT_EQ(ui.messages[1].text, "The password is: " + password);
  // Nothing came back under the game's name, and the game stays playable.
  EXPECT_FALSE(fs::exists(gamePath));
  EXPECT_TRUE(p().files.IsOpen(kGameHandle));
  StartLevel(p());
  EXPECT_TRUE(p().run.LevelActive);
  EXPECT_EQ(p().card.Label1.Caption(), "Level 2");
}

// A FIFO or a device chosen as a game is refused at once with the message of a file that cannot
// be opened, and is left alone.
TEST_F(GameChangedWhileOpen, OpenRefusesWhatIsNoRegularFileWithoutWaiting) {
  const std::string fifo = dir.File("pipe.zot");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    ui.messages.clear();
    ui.openFiles.push_back(path);
    ASSERT_TRUE(p().RunCommand("Open"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              std::string(text::kErrorOccurred) + "\rNot a regular file\r\r" + text::kNotWritable);
    EXPECT_FALSE(p().game.GameOpen);
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(SpecialFiles, FileTableAndCopyRefuseThemAtOnce) {
  TempDir dir;
  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero"), std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    FileTable files;
    EXPECT_EQ(files.Open(kGameHandle, path), "Not a regular file");
    EXPECT_EQ(files.OpenForReading(kGameHandle, path), "Not a regular file");
    EXPECT_FALSE(files.IsOpen(kGameHandle));
    EXPECT_EQ(CopyFile(path, dir.File("copy")), "Not a regular file");
    EXPECT_FALSE(fs::exists(dir.File("copy")));
  }
}

}  // namespace
}  // namespace merro
