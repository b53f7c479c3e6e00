// Keyboard play: the cursor the arrow keys move, Space and Enter clicking at it through the one
// click procedure (recorded as the mouse's clicks are), Shift+arrow sending the selected block,
// and the board's description for screen readers.
#include <gtest/gtest.h>

#include "game/board_cursor.h"
#include "logging_commands_fixture.h"

namespace merro {
namespace {

class KeyboardPlay : public LoggingCommandsTest {
 protected:
  bool Key(BoardKey key, bool shift = false) { return p().BoardKeyPressed(key, shift); }
  void StartRecording() {
    ui.answers.push_back(Answer::Yes);
    p().RunCommand("Logging");
    ASSERT_TRUE(Recording());
  }
  const std::string& Description() { return p().mero.Board.Tag(); }
};

TEST_F(KeyboardPlay, SolvesALevelThroughTheClickPathAndIsRecordedAsTheMouseIs) {
  OpenForPlay(
      {LevelRecord(kOneMoveLevel), LevelRecord(kOneMoveLevel), LevelRecord(kTwoBlocksWide)});
  SelectLog();
  // Level 1 with the mouse.
  Start();
  StartRecording();
  p().BoardPress(1, 0, 25 + 7, 25 + 20);
  p().BoardClick();
  p().BoardPress(1, 0, 3 * 25 + 24, 25);
  p().BoardClick();
  ASSERT_EQ(p().game.LevelNumber, 2);

  // Level 2 with the keys alone.
  CloseLevelCard(p());
  StartRecording();
  EXPECT_EQ(p().mero.Board.Left(), -1) << "no cursor before a key";
  EXPECT_TRUE(Key(BoardKey::Right));  // shows the cursor on the first block, moves nothing
  EXPECT_EQ(p().cursor.column, 1);
  EXPECT_EQ(p().cursor.row, 1);
  EXPECT_EQ(Description(),
            "Level 2, 2 blocks left, cursor at column 2 row 2, green block, 0 moves");
  EXPECT_TRUE(Key(BoardKey::Click));  // selects it
  EXPECT_TRUE(p().level.carrier.visible);
  EXPECT_TRUE(Key(BoardKey::Right));
  EXPECT_TRUE(Key(BoardKey::Right));
  EXPECT_EQ(p().mero.Board.Left(), 3);
  EXPECT_NE(Description().find("cursor at column 4 row 2, floor, selected green block at column 2 "
                               "row 2"),
            std::string::npos)
      << Description();
  // While the board says how it was solved, the frame is gone and the board is described as
  // the level was left.
  std::vector<std::pair<int, std::string>> waited;
  p().mero.PaintNow = [&] { waited.emplace_back(p().mero.Board.Left(), Description()); };
  EXPECT_TRUE(Key(BoardKey::Click));  // sends it: solved
  EXPECT_EQ(p().game.LevelNumber, 3);
  p().mero.PaintNow = nullptr;
  EXPECT_EQ(waited,
            (std::vector<std::pair<int, std::string>>{{-1, "Level 2, 0 blocks left, 1 move"}}));

  EXPECT_EQ(LogBytes(), LogText({{1, {{1, 1}, {3, 1}}}, {2, {{1, 1}, {3, 1}}}}));
}

TEST_F(KeyboardPlay, ShiftAndAnArrowSendTheSelectedBlockAndTheCursorGoesWithIt) {
  OpenSmallGame(1);
  EXPECT_FALSE(Key(BoardKey::Click)) << "no level: the key is not the board's";
  StartLevel(p());
  EXPECT_FALSE(Key(BoardKey::Down)) << "not while the card is up";
  CloseLevelCard(p());
  Key(BoardKey::Down);
  Key(BoardKey::Down, true);  // nothing selected: nothing moves
  EXPECT_EQ(p().run.MovesMade, 0);
  Key(BoardKey::Click);
  Key(BoardKey::Down, true);
  EXPECT_EQ(p().level.grid.At(1, 3), 1);
  EXPECT_EQ(p().run.MovesMade, 1);
  EXPECT_EQ(p().cursor.row, 3);
  EXPECT_EQ(p().mero.Moves.Caption(), "Moves  1");
  // The arrows keep the cursor inside the level.
  for (int i = 0; i < 10; ++i) Key(BoardKey::Left);
  EXPECT_EQ(p().cursor.column, 0);
  // A mouse press hides the cursor; the next key shows it where it was.
  p().BoardPress(1, 0, 60, 60);
  EXPECT_FALSE(p().cursor.shown);
  EXPECT_EQ(p().mero.Board.Left(), -1);
  Key(BoardKey::Up);
  EXPECT_EQ(p().cursor.row, 3);
  EXPECT_EQ(p().mero.Board.Left(), 0);
}

// A green pair one move from vanishing and a lone blue block below it.
const Rows kPairOverLoneBlock = {
    {7, 7, 7, 7, 7, 7, 7}, {7, 1, 0, 0, 1, 0, 7}, {7, 2, 0, 0, 0, 0, 7}, {7, 7, 7, 7, 7, 7, 7}};

TEST_F(KeyboardPlay, ShiftAndAnArrowSendABlockTheMouseSelectedAtOnce) {
  OpenForPlay({LevelRecord(kPairOverLoneBlock)});
  StartAndCloseCard();
  p().BoardPress(1, 0, 25 + 5, 2 * 25 + 5);  // the blue block
  p().BoardClick();
  ASSERT_TRUE(p().level.carrier.visible);
  ASSERT_FALSE(p().cursor.shown);
  EXPECT_TRUE(Key(BoardKey::Right, true));
  EXPECT_EQ(p().level.grid.At(5, 2), 2) << "sent by the first key";
  EXPECT_EQ(p().run.MovesMade, 1);
  EXPECT_TRUE(p().cursor.shown);
  EXPECT_EQ(p().mero.Board.Left(), 5) << "the cursor shows on the block";
  EXPECT_EQ(p().mero.Board.Top(), 2);
}

// However a move is made, the board is described as it left the level: the click path that a
// log's moves and Redo take, and Undo.
TEST_F(KeyboardPlay, TheBoardIsDescribedAsEachMoveLeavesIt) {
  OpenForPlay({LevelRecord(kPairOverLoneBlock)});
  StartAndCloseCard();
  EXPECT_EQ(Description(), "Level 1, 3 blocks left, 0 moves");
  p().engine.ClickCell(1, 1);
  p().engine.ClickCell(3, 1);  // the pair vanishes
  EXPECT_EQ(Description(), "Level 1, 1 block left, 1 move");
  p().RunCommand("Undo");
  EXPECT_EQ(Description(),
            "Level 1, 3 blocks left, selected green block at column 2 row 2, 0 moves");
  EXPECT_EQ(p().mero.Moves.Caption(), "Moves  0");
  p().RunCommand("Redo");
  EXPECT_EQ(Description(), "Level 1, 1 block left, 1 move");
  EXPECT_EQ(p().mero.Moves.Caption(), "Moves  1");
  p().engine.ClickCell(1, 2);
  p().engine.ClickCell(5, 2);
  EXPECT_EQ(Description(), "Level 1, 1 block left, selected blue block at column 6 row 3, 2 moves");
}

TEST_F(KeyboardPlay, PauseHidesTheCursorAndTakesNoKeys) {
  OpenForPlay({LevelRecord(kPairOverLoneBlock)});
  StartAndCloseCard();
  Key(BoardKey::Down);
  ASSERT_EQ(p().mero.Board.Left(), 1);
  p().RunCommand("pause");
  EXPECT_EQ(p().mero.Board.Left(), -1) << "no frame over the hidden board";
  EXPECT_EQ(Description(), "Level 1, 3 blocks left, paused, 0 moves");
  EXPECT_FALSE(Key(BoardKey::Down));
  EXPECT_FALSE(Key(BoardKey::Click));
  p().RunCommand("pause");
  EXPECT_EQ(p().mero.Board.Left(), 1);
  EXPECT_EQ(p().mero.Board.Top(), 1) << "where it was";
  EXPECT_EQ(Description(),
            "Level 1, 3 blocks left, cursor at column 2 row 2, green block, 0 moves");
}

TEST(BoardCursor, EveryCellHasAName) {
  const std::pair<int, const char*> cases[] = {{0, "floor"},
                                               {1, "green block"},
                                               {5, "brown block"},
                                               {7, "brick wall"},
                                               {12, "arrow left"},
                                               {13, "green lock"},
                                               {22, "brown gate"},
                                               {24, "blue passer"},
                                               {30, "changer to yellow"},
                                               {34, "horizontal pass arrow"},
                                               {39, "wall maker"}};
  for (const auto& [code, name] : cases) EXPECT_EQ(CellDescription(code), name) << code;
  for (int code = 0; code < 40; ++code)
    EXPECT_EQ(CellDescription(code).find("cell"), std::string::npos) << code;
}

}  // namespace
}  // namespace merro
