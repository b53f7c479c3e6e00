// Games the program may not write are played from their own file, opened for reading: play
// writes nothing into a game. The reopening after the Level Editor goes the same way.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/program.h"
#include "editor/level_editor.h"
#include "game/game_file.h"
#include "game/level_run.h"
#include "game/open_game.h"
#include "game/pass_code.h"
#include "game/password_dialog.h"
#include "support/program_fixture.h"
#include "support/temp_dir.h"
#include "support/without_root.h"
#include "testing/scripted_platform.h"

namespace merro {
namespace {

// Two green blocks in one row with room between them: one move solves it.
const std::vector<std::vector<int>> kOneMove = {
    {7, 7, 7, 7, 7, 7}, {7, 1, 0, 0, 1, 7}, {7, 7, 7, 7, 7, 7}};
// A one-way arrow chain the block runs through, with visit marks on it while it runs.
const std::vector<std::vector<int>> kArrowChain = {
    {7, 7, 7, 7, 7, 7, 7}, {7, 1, 0, 11, 0, 0, 7}, {7, 0, 0, 10, 0, 1, 7}, {7, 7, 7, 7, 7, 7, 7}};

constexpr char kPassword[] = "Secret12";

// The game's bytes with the password scrambled into the header, as the editor saves it.
std::vector<uint8_t> GameWithPassword(const std::vector<std::vector<uint8_t>>& records) {
  TempDir scratch;
  WritePassword(scratch.Write("g.zot", GameBytes(records)), kPassword);
  return scratch.Read("g.zot");
}

// Whether handle 1 takes a write: a game opened for reading does not.
bool GameHandleWritable(Program& program) {
  const uint8_t first = program.files.Get(kGameHandle, 1);
  return !program.files.Put(kGameHandle, 1, first);
}

// A program installed read-only: its data directory is not where it writes.
class InstalledGameTest : public ::testing::Test {
 protected:
  InstalledGameTest()
      : program(Platform{ui, clock, sound, board}, dataDir.Path(), writableDir.Path()) {
    program.engine.SetSpeed(0);
  }

  // The default game in the data directory, opened as the start-up does.
  void OpenDefaultGame(const std::vector<uint8_t>& bytes) {
    original = bytes;
    dataDir.Write("Game.zot", original);
    program.game.StartupOpen = StartupOpenValue::DefaultGame;
    OpenGame(program);
  }
  std::vector<std::string> WritableEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(writableDir.Path()))
      names.push_back(entry.path().filename());
    return names;
  }
  void TypePassword(const std::string& typed, bool ok) {
    ui.dialogScripts["Form1"].push_back([typed, ok](DialogModel& model) {
      auto& dialog = dynamic_cast<PasswordDialog&>(model);
      dialog.Text1.SetCaption(typed);
      if (ok)
        dialog.onOk();
      else
        dialog.onCancel();
    });
  }
  // Start, then the one move that solves the one-move level.
  void SolveOneMoveLevel() {
    StartLevel(program);
    CloseLevelCard(program);
    program.engine.ClickCell(1, 1);
    program.engine.ClickCell(2, 1);
  }
  void ExpectOpenForReadingOnly() {
    EXPECT_TRUE(program.game.GameOpen);
    EXPECT_EQ(program.files.PathOf(kGameHandle), dataDir.File("Game.zot"));
    EXPECT_FALSE(GameHandleWritable(program));
    EXPECT_EQ(program.mero.window.Caption(), "Merro Zot [Game.zot]");
  }

  TempDir dataDir, writableDir;
  ScriptedUi ui;
  ScriptedClock clock;
  RecordingSound sound;
  RecordingBoard board;
  Program program;
  std::vector<uint8_t> original;
};

TEST_F(InstalledGameTest, TheDefaultGameIsPlayedFromItsOwnFileAndNeverWritten) {
  OpenDefaultGame(GameBytes({LevelRecord(kArrowChain), LevelRecord(kOneMove)}));
  ASSERT_TRUE(program.game.GameOpen) << testing::PrintToString(ui.MessageTexts());
  EXPECT_TRUE(ui.messages.empty());
  ExpectOpenForReadingOnly();

  // The chain's visit marks stay in memory: the file is as it was at every step of the move.
  int steps = 0;
  ui.onProcessEvents = [&] {
    ++steps;
    EXPECT_EQ(dataDir.Read("Game.zot"), original);
  };
  StartLevel(program);
  CloseLevelCard(program);
  program.engine.ClickCell(1, 1);
  program.engine.ClickCell(2, 1);
  ui.onProcessEvents = nullptr;
  EXPECT_GT(steps, 0);
  EXPECT_EQ(program.game.LevelNumber, 2);  // the first level was solved
  EXPECT_EQ(dataDir.Read("Game.zot"), original);
  // No copy of the game is made anywhere.
  EXPECT_EQ(WritableEntries(), std::vector<std::string>{});
}

TEST_F(InstalledGameTest, TheDefaultGamePlaysWithoutItsWritableDirectory) {
  std::filesystem::remove_all(writableDir.Path());
  OpenDefaultGame(GameBytes({LevelRecord(kOneMove), LevelRecord(kOneMove)}));
  EXPECT_TRUE(ui.messages.empty()) << testing::PrintToString(ui.MessageTexts());
  ExpectOpenForReadingOnly();
  SolveOneMoveLevel();
  EXPECT_EQ(program.game.LevelNumber, 2);
}

TEST_F(InstalledGameTest, AGameOutsideTheProgramDirectoryIsPlayedFromItsOwnFile) {
  TempDir elsewhere;
  const std::string game = elsewhere.Write("mine.zot", GameBytes({LevelRecord(kOneMove)}));
  ui.openFiles.push_back(game);
  OpenGame(program);
  ASSERT_TRUE(program.game.GameOpen);
  EXPECT_EQ(program.files.PathOf(kGameHandle), game);
  EXPECT_TRUE(GameHandleWritable(program));
}

// A file the system will not let the player write (a read-only medium, a file of another user).
TEST_F(InstalledGameTest, AFileThatMayNotBeWrittenIsPlayedFromItself) {
  TempDir games;
  ::chmod(games.Path().c_str(), 0755);
  const auto bytes = GameBytes({LevelRecord(kOneMove), LevelRecord(kOneMove)});
  const std::string game = games.Write("locked.zot", bytes);
  ASSERT_EQ(::chmod(game.c_str(), 0444), 0);
  ::chmod(writableDir.Path().c_str(), 0777);
  {
    const WithoutRootWrites player;
    ui.openFiles.push_back(game);
    OpenGame(program);
    ASSERT_TRUE(program.game.GameOpen) << testing::PrintToString(ui.MessageTexts());
    EXPECT_EQ(program.files.PathOf(kGameHandle), game);
    SolveOneMoveLevel();
    EXPECT_EQ(program.game.LevelNumber, 2);
    program.files.Close(kGameHandle);
  }
  EXPECT_TRUE(ui.messages.empty()) << testing::PrintToString(ui.MessageTexts());
  EXPECT_EQ(games.Read("locked.zot"), bytes);
  EXPECT_EQ(WritableEntries(), std::vector<std::string>{});
}

// Edit, Cancel at the password: the game is open for play again as it was opened, and plays.
TEST_F(InstalledGameTest, CancellingEditReopensTheGameForPlay) {
  OpenDefaultGame(GameWithPassword({LevelRecord(kOneMove), LevelRecord(kOneMove)}));
  ASSERT_TRUE(program.game.GameOpen);
  TypePassword("wrong", false);
  ASSERT_TRUE(program.RunCommand("editt"));
  EXPECT_FALSE(program.game.EditorOpen);
  ExpectOpenForReadingOnly();
  SolveOneMoveLevel();
  EXPECT_TRUE(ui.messages.empty()) << testing::PrintToString(ui.MessageTexts());
  EXPECT_EQ(program.game.LevelNumber, 2);
  EXPECT_EQ(dataDir.Read("Game.zot"), original);
}

// The right password, the editor closed without a change: the game is reopened for play.
TEST_F(InstalledGameTest, ClosingTheEditorReopensTheGameForPlay) {
  OpenDefaultGame(GameWithPassword({LevelRecord(kOneMove), LevelRecord(kOneMove)}));
  ASSERT_TRUE(program.game.GameOpen);
  TypePassword(kPassword, true);
  ASSERT_TRUE(program.RunCommand("editt"));
  ASSERT_TRUE(program.game.EditorOpen);
  EXPECT_EQ(program.files.PathOf(kGameHandle), program.game.WorkingCopyPath);
  program.editor.window.Forward(EditorEvent::clos);
  EXPECT_FALSE(program.game.EditorOpen);
  EXPECT_TRUE(ui.messages.empty()) << testing::PrintToString(ui.MessageTexts());
  ExpectOpenForReadingOnly();
  SolveOneMoveLevel();
  EXPECT_EQ(program.game.LevelNumber, 2);
  EXPECT_EQ(dataDir.Read("Game.zot"), original);
}

// The same as an ordinary user, for whom the installed game cannot be opened for writing.
TEST_F(InstalledGameTest, AnOrdinaryUserEditsCancelsAndClosesAndPlaysOn) {
  OpenDefaultGame(GameWithPassword({LevelRecord(kOneMove), LevelRecord(kOneMove)}));
  ASSERT_TRUE(program.game.GameOpen);
  ::chmod(dataDir.Path().c_str(), 0755);
  ::chmod(dataDir.File("Game.zot").c_str(), 0444);
  ::chmod(writableDir.Path().c_str(), 0777);
  {
    const WithoutRootWrites player;
    TypePassword("wrong", false);
    ASSERT_TRUE(program.RunCommand("editt"));
    ExpectOpenForReadingOnly();
    TypePassword(kPassword, true);
    ASSERT_TRUE(program.RunCommand("editt"));
    ASSERT_TRUE(program.game.EditorOpen) << testing::PrintToString(ui.MessageTexts());
    program.editor.window.Forward(EditorEvent::clos);
    ExpectOpenForReadingOnly();
    SolveOneMoveLevel();
    EXPECT_EQ(program.game.LevelNumber, 2);
    program.files.Close(kGameHandle);
  }
  EXPECT_TRUE(ui.messages.empty()) << testing::PrintToString(ui.MessageTexts());
}

// A program that writes into its own directory plays its default game from the file itself.
TEST(OpenForPlay, AWritableProgramDirectoryPlaysItsOwnFile) {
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
  EXPECT_EQ(program.files.PathOf(kGameHandle), dir.File("Game.zot"));
  EXPECT_TRUE(GameHandleWritable(program));
}

}  // namespace
}  // namespace merro
