// The player's progress: the bests kept once per solve in play, in a file of the user's data
// directory replaced whole; damaged files ignored; the Levels dialog and its Start; the moves
// counted and shown.
#include "game/player_progress.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/levels_dialog.h"
#include "game/window_layout.h"
#include "level_run_fixture.h"
#include "logging_commands_fixture.h"

namespace merro {
namespace {

namespace fs = std::filesystem;

class Progress : public LevelRunTest {
 protected:
  Progress() { p().progress.dir = dir.File("data") + "/"; }

  void Open(const std::vector<std::vector<uint8_t>>& records) {
    OpenForPlay(records);
    LoadPlayerProgress(p().progress, p().files, kGameHandle, gamePath);
    // What the board's message said while the next level was waited for.
    p().mero.PaintNow = [this] {
      if (p().mero.Mes.Visible()) messages.push_back(p().mero.Mes.Caption());
    };
  }
  // A game of three levels that one move each solves.
  void OpenThree() {
    Open(
        {LevelRecord(kOneMoveLevel), LevelRecord(kOneMoveLevel, 4), LevelRecord(kOneMoveLevel, 8)});
  }
  // The current level solved in `extra` + 1 moves: the block sent to the wall and back first.
  void Solve(int extra = 0) {
    StartAndCloseCard();
    p().engine.ClickCell(1, 1);
    for (int i = 0; i < extra; ++i) p().engine.ClickCell(0, 1);
    p().engine.ClickCell(3, 1);
  }
  std::string File() const {
    std::ifstream in(p().progress.file);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<std::string> DataFiles() const {
    std::vector<std::string> names;
    if (fs::exists(dir.File("data")))
      for (const auto& e : fs::directory_iterator(dir.File("data")))
        names.push_back(e.path().filename());
    return names;
  }
  const Program& p() const { return *program; }
  using LevelRunTest::p;

  std::vector<std::string> messages;
};

TEST_F(Progress, ASolveInPlayIsKeptWithItsMovesAndTimeAndTheBoardSaysSo) {
  OpenThree();
  Solve(2);
  EXPECT_EQ(p().game.LevelNumber, 2);
  EXPECT_EQ(messages, (std::vector<std::string>{"Solved in 3 moves"}));
  EXPECT_EQ(p().mero.Mes.Caption(), "PAUSED");
  EXPECT_FALSE(p().mero.Mes.Visible());
  ASSERT_EQ(DataFiles().size(), 1u) << "one file, no temporary left";
  EXPECT_EQ(fs::path(p().progress.file).parent_path(), fs::path(dir.File("data")));
  const LevelBest* best = p().progress.BestOf(1);
  ASSERT_TRUE(best);
  EXPECT_EQ(best->moves, 3);

  // A program started again reads it back; a better solve is a new best, a worse one is not.
  Restart();
  messages.clear();
  p().progress.dir = dir.File("data") + "/";
  Open({LevelRecord(kOneMoveLevel), LevelRecord(kOneMoveLevel, 4), LevelRecord(kOneMoveLevel, 8)});
  ASSERT_TRUE(p().progress.BestOf(1));
  EXPECT_EQ(p().progress.BestOf(1)->moves, 3);
  Solve(0);
  Solve(4);  // level 2
  p().run.LevelPos = kFirstLevelPos;
  p().game.LevelNumber = 1;
  Solve(5);
  EXPECT_EQ(messages, (std::vector<std::string>{"Solved in 1 move,\nnew best", "Solved in 5 moves",
                                                "Solved in 6 moves"}));
  EXPECT_EQ(p().progress.BestOf(1)->moves, 1);
  EXPECT_EQ(p().progress.BestOf(2)->moves, 5);
  EXPECT_EQ(ReadProgress(File(), p().progress.checksums), p().progress.bests);
}

TEST_F(Progress, OnlyPlayCountsAndTheFileIsWrittenOncePerSolve) {
  OpenThree();
  StartAndCloseCard();
  p().RunCommand("stopp");
  p().RunCommand("pause");
  EXPECT_TRUE(DataFiles().empty()) << "nothing is written before a solve";
  Solve();
  ASSERT_EQ(DataFiles().size(), 1u);
  // Playing on and stopping writes nothing more: the file, once removed, stays away.
  fs::remove(p().progress.file);
  StartAndCloseCard();
  p().engine.ClickCell(1, 1);
  p().RunCommand("stopp");
  EXPECT_TRUE(DataFiles().empty());

  // A solve played back from a log is not the player's.
  StartAndCloseCard();
  p().progress.runReplayed = true;
  p().engine.ClickCell(1, 1);
  p().engine.ClickCell(3, 1);
  EXPECT_TRUE(DataFiles().empty());
  EXPECT_FALSE(p().progress.BestOf(2));

  // Nor is a solve in the editor's test play.
  p().game.EditorOpen = true;
  StartAndCloseCard();
  p().engine.ClickCell(1, 1);
  p().engine.ClickCell(3, 1);
  EXPECT_FALSE(p().run.LevelActive) << "the test play ended";
  EXPECT_TRUE(DataFiles().empty());
  p().game.EditorOpen = false;
}

// A level that a log played back solves is no solve of the player's; the next level, played by
// hand, is.
class ProgressAndLogs : public LoggingCommandsTest {};

TEST_F(ProgressAndLogs, ALevelSolvedByALogPlayedBackIsNotKept) {
  p().progress.dir = dir.File("data") + "/";
  OpenForPlay({LevelRecord(kOneMoveLevel), LevelRecord(kOneMoveLevel)});
  LoadPlayerProgress(p().progress, p().files, kGameHandle, gamePath);
  SelectLogWith(LogText({{1, {{1, 1}, {3, 1}}}}));
  Start();
  p().engine.ClickCell(1, 1);  // the player's selection, then the log's moves
  p().RunCommand("Play_moves");
  ASSERT_EQ(p().game.LevelNumber, 2) << "the log solved level 1";
  EXPECT_FALSE(p().progress.BestOf(1));
  EXPECT_FALSE(fs::exists(dir.File("data"))) << "nothing written";
  CloseLevelCard(p());
  p().engine.ClickCell(1, 1);
  p().engine.ClickCell(3, 1);
  ASSERT_TRUE(p().progress.BestOf(2));
  EXPECT_EQ(p().progress.BestOf(2)->moves, 1);
  EXPECT_TRUE(fs::exists(p().progress.file));
}

// A game changed since it was opened (saved from the editor) is another game, with progress
// of its own.
TEST_F(Progress, ASolveOfAnEditedGameIsKeptAsThatGamesProgress) {
  OpenThree();
  Solve();
  const std::string before = p().progress.file;
  ASSERT_FALSE(before.empty());
  // Level 2's time limit changed in the file behind the open game.
  const int64_t second = kFirstLevelPos + RecordSize(6, 3);
  ASSERT_FALSE(p().files.Put(kGameHandle, second + 2 + 6 * 3, 12));
  CloseLevelCard(p());
  p().engine.ClickCell(1, 1);
  p().engine.ClickCell(3, 1);
  EXPECT_NE(p().progress.file, before);
  EXPECT_EQ(DataFiles().size(), 2u);
  EXPECT_FALSE(p().progress.BestOf(1)) << "another game, whose progress starts anew";
  EXPECT_TRUE(p().progress.BestOf(2));
  EXPECT_TRUE(fs::exists(before)) << "the first game's progress stays";
}

TEST_F(Progress, AnUnreadableOrDamagedFileIsIgnoredAndThePlayGoesOn) {
  OpenThree();
  const std::string file = p().progress.file;
  struct Case {
    const char* what;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"not a progress file", "garbage\nlevel 1 x moves 1 seconds 1\n"},
      {"bad numbers", "merrozot progress 1\nlevel 1 0000000000000000 moves -4 seconds x\n"},
      {"another game's level", "merrozot progress 1\nlevel 1 0000000000000000 moves 1 seconds 1\n"},
      {"a level past the game",
       "merrozot progress 1\nlevel 9 0000000000000000 moves 1 seconds 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directories(dir.File("data"));
    { std::ofstream(file, std::ios::trunc) << c.text; }
    LoadPlayerProgress(p().progress, p().files, kGameHandle, gamePath);
    EXPECT_TRUE(p().progress.bests.empty());
  }
  // A directory where the file should be: nothing is read, nothing can be written, play goes on.
  fs::remove(file);
  fs::create_directories(file);
  LoadPlayerProgress(p().progress, p().files, kGameHandle, gamePath);
  Solve();
  EXPECT_EQ(p().game.LevelNumber, 2);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_TRUE(fs::is_directory(file));
  // A damaged file is replaced by a good one at the next solve.
  fs::remove(file);
  { std::ofstream(file) << "merrozot progress 1\nlevel 1 zz"; }
  LoadPlayerProgress(p().progress, p().files, kGameHandle, gamePath);
  Solve();
  EXPECT_EQ(ReadProgress(File(), p().progress.checksums).size(), 1u);
}

TEST_F(Progress, TheLevelsDialogListsTheLevelsAndStartsASolvedOneOrTheFirstUnsolved) {
  OpenThree();
  Solve(1);  // level 1 in 2 moves; level 2 starts
  p().RunCommand("stopp");
  LevelsDialog dialog;
  FillLevelsDialog(p().progress, p().game, dialog);
  ASSERT_EQ(dialog.rows.size(), 3u);
  EXPECT_EQ(LevelsDialog::Cells(dialog.rows[0]),
            (std::vector<std::string>{"1", "", "\u2713", "2", "", "0:00"}));
  EXPECT_EQ(LevelsDialog::Cells(dialog.rows[1]),
            (std::vector<std::string>{"2", "", "", "", "", ""}));
  EXPECT_TRUE(dialog.rows[0].startable);
  EXPECT_TRUE(dialog.rows[1].startable) << "the first unsolved";
  EXPECT_FALSE(dialog.rows[2].startable) << "locked";
  EXPECT_EQ(dialog.selected, 1) << "the current level";
  dialog.Select(2);
  EXPECT_FALSE(dialog.Start.Enabled());
  dialog.Select(0);
  EXPECT_TRUE(dialog.Start.Enabled());

  // Start on the solved first level: it is played again as a pass code would start it.
  ui.dialogScripts["Levels"].push_back([](DialogModel& model) {
    auto& levels = static_cast<LevelsDialog&>(model);
    levels.Select(2);
    levels.PressStart();  // refused: locked
    EXPECT_FALSE(levels.closed);
    levels.Select(0);
    levels.PressStart();
  });
  p().RunCommand("Levels");
  EXPECT_TRUE(p().run.LevelActive);
  EXPECT_EQ(p().game.LevelNumber, 1);
  EXPECT_EQ(p().run.LevelPos, kFirstLevelPos);
  EXPECT_TRUE(p().run.CardShown);

  // Close leaves the running level as it was, unpaused.
  CloseLevelCard(p());
  ui.dialogScripts["Levels"].push_back(
      [](DialogModel& model) { static_cast<LevelsDialog&>(model).PressClose(); });
  p().RunCommand("Levels");
  EXPECT_EQ(p().game.LevelNumber, 1);
  EXPECT_FALSE(Paused());
}

TEST_F(Progress, TheMoveCounterCountsMovesAndShowsOnlyWhereTheStripHasRoom) {
  OpenThree();
  p().mero.Item(MenuId::Auto_Fit).SetChecked(false);  // the window stays as wide as it is
  p().mero.clientWidth = 600;
  p().mero.clientHeight = 100;
  p().mero.MM2.SetVisible(false);
  StartAndCloseCard();
  EXPECT_TRUE(p().mero.Moves.Visible());
  EXPECT_EQ(p().mero.Moves.Caption(), "Moves  0");
  p().engine.ClickCell(1, 1);  // a selection is no move
  p().engine.ClickCell(2, 2);  // refused
  EXPECT_EQ(p().run.MovesMade, 0);
  p().engine.ClickCell(0, 1);  // to the wall
  EXPECT_EQ(p().mero.Moves.Caption(), "Moves  1");
  const Control& moves = p().mero.Moves;
  const Control& time = p().mero.Label1;
  EXPECT_GT(moves.Left(), time.Left() + ui.MeasureText(time.Caption(), kStatusFont).width);

  // The log button bar close by, or "PAUSED" over it, hide it.
  p().mero.MM2.SetVisible(true);
  p().mero.MM2.Move(moves.Left() + moves.Width() - 5, 75);
  PlaceMoveCounter(p().mero, p().ui, p().run);
  EXPECT_FALSE(moves.Visible());
  p().mero.MM2.SetVisible(false);
  PlaceMoveCounter(p().mero, p().ui, p().run);
  EXPECT_TRUE(moves.Visible());
  p().mero.clientWidth = moves.Left() + moves.Width() - 1;
  PlaceMoveCounter(p().mero, p().ui, p().run);
  EXPECT_FALSE(moves.Visible()) << "too narrow";
  p().mero.clientWidth = 600;
  p().RunCommand("stopp");
  EXPECT_FALSE(moves.Visible());
}

}  // namespace
}  // namespace merro
