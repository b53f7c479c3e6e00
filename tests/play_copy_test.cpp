// Games the program may not write are played from a private copy; others from their own file.
#include "game/play_copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/program.h"
#include "game/game_file.h"
#include "game/level_run.h"
#include "game/open_game.h"
#include "testing/scripted_platform.h"
#include "support/program_fixture.h"
#include "support/temp_dir.h"

namespace merro {
namespace {

// Two green blocks in one row with room between them: one move solves it.
const std::vector<std::vector<int>> kOneMove = {
    {7, 7, 7, 7, 7, 7}, {7, 1, 0, 0, 1, 7}, {7, 7, 7, 7, 7, 7}};
// A one-way arrow chain the block runs through, leaving visit marks behind it while it runs.
const std::vector<std::vector<int>> kArrowChain = {
    {7, 7, 7, 7, 7, 7, 7}, {7, 1, 0, 11, 0, 0, 7}, {7, 0, 0, 10, 0, 1, 7}, {7, 7, 7, 7, 7, 7, 7}};

// A program installed read-only: its data directory is not where it writes.
class InstalledGameTest : public ::testing::Test {
 protected:
  InstalledGameTest()
      : program(Platform{ui, clock, sound, board}, dataDir.Path(), writableDir.Path()) {}

  // The default game in the data directory, opened as the start-up does.
  void OpenDefaultGame(const std::vector<std::vector<uint8_t>>& records) {
    original = GameBytes(records);
    dataDir.Write("Game.zot", original);
    program.game.StartupOpen = StartupOpenValue::DefaultGame;
    OpenGame(program);
  }

  TempDir dataDir, writableDir;
  ScriptedUi ui;
  ScriptedClock clock;
  RecordingSound sound;
  RecordingBoard board;
  Program program;
  std::vector<uint8_t> original;
};

TEST_F(InstalledGameTest, TheDefaultGameIsPlayedFromAPrivateCopyAndNeverWritten) {
  OpenDefaultGame({LevelRecord(kArrowChain), LevelRecord(kOneMove)});
  ASSERT_TRUE(program.game.GameOpen) << testing::PrintToString(ui.MessageTexts());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(PlayingFromCopy(program));
  EXPECT_EQ(program.files.PathOf(kGameHandle), writableDir.File(kPlayCopyName));
  // The player sees the game's own name.
  EXPECT_EQ(program.game.GamePath, dataDir.File("Game.zot"));
  EXPECT_EQ(program.mero.window.Caption(), "Merro Zot [Game.zot]");

  // Play writes visit marks into the open file: the copy takes them, the original stays as it was.
  int marksSeen = 0;
  ui.onProcessEvents = [&] {
    const auto copy = writableDir.Read(kPlayCopyName);
    for (uint8_t byte : copy) marksSeen += byte >= 100 && byte < 140;
    EXPECT_EQ(dataDir.Read("Game.zot"), original);
  };
  StartLevel(program);
  CloseLevelCard(program);
  program.engine.ClickCell(1, 1);
  program.engine.ClickCell(2, 1);
  ui.onProcessEvents = nullptr;
  EXPECT_GT(marksSeen, 0);
  EXPECT_EQ(program.game.LevelNumber, 2);  // the first level was solved
  EXPECT_EQ(dataDir.Read("Game.zot"), original);
}

TEST_F(InstalledGameTest, AGameOutsideTheProgramDirectoryIsPlayedFromItsOwnFile) {
  TempDir elsewhere;
  const std::string game = elsewhere.Write("mine.zot", GameBytes({LevelRecord(kOneMove)}));
  ui.openFiles.push_back(game);
  OpenGame(program);
  ASSERT_TRUE(program.game.GameOpen);
  EXPECT_FALSE(PlayingFromCopy(program));
  EXPECT_EQ(program.files.PathOf(kGameHandle), game);
}

TEST_F(InstalledGameTest, ACopyThatCannotBeMadeIsReported) {
  const std::string writable = writableDir.Path();
  std::filesystem::remove_all(writable);  // the writable directory has gone
  OpenDefaultGame({LevelRecord(kOneMove)});
  EXPECT_FALSE(program.game.GameOpen);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].icon, Icon::Critical);
  EXPECT_NE(ui.messages[0].text.find("The following error occurred:"), std::string::npos);
}

TEST_F(InstalledGameTest, TheShutdownRemovesThePrivateCopy) {
  OpenDefaultGame({LevelRecord(kOneMove)});
  ASSERT_TRUE(PlayingFromCopy(program));
  DeletePlayCopy(program);  // still open: kept
  EXPECT_TRUE(FileExists(writableDir.File(kPlayCopyName)));
  program.files.Close(kGameHandle);
  DeletePlayCopy(program);
  EXPECT_FALSE(FileExists(writableDir.File(kPlayCopyName)));
}

// A program that writes into its own directory plays its default game from the file itself.
TEST(PlayCopy, AWritableProgramDirectoryPlaysItsOwnFile) {
  TempDir dir;
  ScriptedUi ui;
  ScriptedClock clock;
  RecordingSound sound;
  RecordingBoard board;
  Program program(Platform{ui, clock, sound, board}, dir.Path());
  dir.Write("Game.zot", GameBytes({LevelRecord(kOneMove)}));
  program.game.StartupOpen = StartupOpenValue::DefaultGame;
  OpenGame(program);
  ASSERT_TRUE(program.game.GameOpen);
  EXPECT_FALSE(PlayingFromCopy(program));
  EXPECT_EQ(program.files.PathOf(kGameHandle), dir.File("Game.zot"));
}

// A file the system will not let us write (a read-only medium, a file of another user).
TEST(PlayCopy, AFileThatCannotBeOpenedForWritingIsPlayedFromACopy) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write every file";
  TempDir dir, games;
  ScriptedUi ui;
  ScriptedClock clock;
  RecordingSound sound;
  RecordingBoard board;
  Program program(Platform{ui, clock, sound, board}, dir.Path());
  const std::string game = games.Write("locked.zot", GameBytes({LevelRecord(kOneMove)}));
  ASSERT_EQ(::chmod(game.c_str(), 0444), 0);
  ui.openFiles.push_back(game);
  OpenGame(program);
  ASSERT_TRUE(program.game.GameOpen) << testing::PrintToString(ui.MessageTexts());
  EXPECT_TRUE(PlayingFromCopy(program));
}

}  // namespace
}  // namespace merro
