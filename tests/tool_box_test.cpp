// The Tool Box and placing on the board: the palette's rows, columns and order, choosing a tool
// and erase, the pulse of the frame, and the cells, tiles and bytes that presses and drags place.
#include "editor/tool_box.h"

#include <gtest/gtest.h>

#include "support/level_editor_fixture.h"

namespace merro {
namespace {

TEST(ToolBoxLoad, FifteenRowsOfThreeColumnsPaintedColumnByColumn) {
  ToolBox tool;
  EXPECT_EQ(tool.form.Width(), ToolBox::kCreatedWidth);
  EXPECT_EQ(tool.form.Height(), ToolBox::kCreatedHeight);
  tool.toolCode = 12;
  tool.Load(1000);
  EXPECT_EQ(tool.toolCount, 39);
  EXPECT_EQ(tool.rows, 15);
  EXPECT_EQ(tool.columns, 3);
  EXPECT_EQ(tool.InnerWidth(), 75);
  EXPECT_EQ(tool.InnerHeight(), 375);
  EXPECT_EQ(tool.form.Left(), 4);
  EXPECT_EQ(tool.form.Top(), (1000 - tool.form.Height()) / 2);
  // As if pressed at (0, 0): tool 1 and the frame on the first square.
  EXPECT_EQ(tool.toolCode, 1);
  EXPECT_TRUE(tool.Shape1.Visible());
  EXPECT_EQ(tool.Shape1.Left(), 1);
  EXPECT_EQ(tool.Shape1.Top(), 1);
  EXPECT_EQ(tool.Shape1.Width(), 24);
  EXPECT_TRUE(tool.Timer1.Enabled());

  struct Square {
    int column, row, code;
  };
  for (const Square& s : {Square{0, 0, 1}, Square{0, 14, 15}, Square{1, 0, 16}, Square{2, 0, 31},
                          Square{2, 8, 39}, Square{2, 9, 0}, Square{2, 14, 0}})
    EXPECT_EQ(tool.CodeAt(s.column, s.row), s.code) << s.column << "," << s.row;
}

TEST(ToolBoxLoad, RowsFollowTheInnerHeightRoundedHalvesUp) {
  struct Case {
    int innerHeight, rows, columns;
  };
  for (const Case& c :
       {Case{363, 15, 3}, Case{387, 15, 3}, Case{362, 14, 3}, Case{388, 16, 3}, Case{262, 10, 4}}) {
    ToolBox tool;
    tool.form.Resize(ToolBox::kCreatedWidth,
                     c.innerHeight + 2 * ToolBox::kBorder + ToolBox::kCaption);
    tool.Load(800);
    EXPECT_EQ(tool.rows, c.rows) << c.innerHeight;
    EXPECT_EQ(tool.columns, c.columns) << c.innerHeight;
    EXPECT_EQ(tool.InnerHeight(), c.rows * 25);
    EXPECT_EQ(tool.InnerWidth(), c.columns * 25);
  }
}

TEST(ToolBoxPress, ChoosesTheSquaresCodeOrEraseAfterTheLast) {
  ToolBox tool;
  tool.Load(768);
  struct Case {
    double x, y;
    int code, frameLeft, frameTop;
  };
  for (const Case& c :
       {Case{30, 70, 18, 26, 51}, Case{74.4, 374.4, 0, 51, 351}, Case{60, 220, 39, 51, 201},
        Case{60, 230, 0, 51, 226}, Case{24.6, 0, 16, 26, 1}}) {
    tool.Press(c.x, c.y);
    EXPECT_EQ(tool.toolCode, c.code) << c.x << "," << c.y;
    EXPECT_EQ(tool.Shape1.Left(), c.frameLeft);
    EXPECT_EQ(tool.Shape1.Top(), c.frameTop);
    EXPECT_TRUE(tool.Shape1.Visible());
  }
}

TEST(ToolBoxPulse, TheFrameRunsThroughTheGreysWhileTheBoxHasTheFocus) {
  ToolBox tool;
  tool.Load(768);
  tool.FocusGained();
  std::vector<uint32_t> seen;
  for (int i = 0; i < 8; ++i) {
    tool.Pulse();
    seen.push_back(tool.frameColour);
  }
  EXPECT_EQ(seen, (std::vector<uint32_t>{0x282828, 0x505050, 0x787878, 0xA0A0A0, 0xC8C8C8, 0xF0F0F0,
                                         0x282828, 0x505050}));
  tool.FocusLost();
  EXPECT_EQ(tool.frameColour, 0xFFFFFFu);
  EXPECT_FALSE(tool.Timer1.Enabled());
  tool.FocusGained();
  EXPECT_TRUE(tool.Timer1.Enabled());
}

class Placing : public LevelEditorTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(p().RunCommand("new"));  // 15 x 10, walls 7 around
    board.cells.clear();
    board.clears = 0;
    board.repaints = 0;
  }
  // The working copy's byte of cell (c, r) of the first level.
  int ByteAt(int c, int r) const { return WorkingCopy().at(8 + 2 + r * 15 + c); }
  void Expect(int c, int r, int code) {
    EXPECT_EQ(p().level.grid.At(c, r), code) << c << "," << r;
    EXPECT_EQ(ByteAt(c, r), code) << c << "," << r;
  }
};

TEST_F(Placing, APressPlacesTheToolAndTheRightButtonErases) {
  p().editor.tool.toolCode = 3;
  p().BoardPress(1, 0, 30, 30);
  Expect(1, 1, 3);
  EXPECT_EQ(board.TileAt(1, 1), 2);
  EXPECT_TRUE(p().editor.unsavedChanges);
  // One tile drawn; the board is not redrawn or repainted whole.
  EXPECT_EQ(board.cells.size(), 1u);
  EXPECT_EQ(board.clears, 0);
  EXPECT_EQ(board.repaints, 0);

  p().BoardPress(2, 0, 30, 30);
  Expect(1, 1, 0);
  EXPECT_EQ(board.TileAt(1, 1), -1);
  EXPECT_EQ(p().editor.tool.toolCode, 3);  // the right button does not change the tool

  // The middle button places like the left one.
  p().BoardPress(4, 0, 260, 210);
  Expect(10, 8, 3);
}

TEST_F(Placing, TheBorderRingTakesOnlyWalls) {
  struct Case {
    int button, tool, x, y;
    int c, r, expected;
  };
  const Case cases[] = {
      {2, 3, 5, 5, 0, 0, 7},       // the right button does not erase the border
      {1, 9, 100, 0, 4, 0, 7},     // an arrow is no wall
      {1, 0, 370, 100, 14, 4, 7},  // erase is no wall
      {1, 6, 370, 100, 14, 4, 6}, {1, 8, 100, 240, 4, 9, 8}, {1, 7, 0, 0, 0, 0, 7},
  };
  for (const Case& c : cases) {
    p().editor.tool.toolCode = c.tool;
    p().BoardPress(c.button, 0, c.x, c.y);
    Expect(c.c, c.r, c.expected);
  }
}

TEST_F(Placing, PressesOutsideTheLevelChangeNothing) {
  const std::vector<uint8_t> before = WorkingCopy();
  p().editor.tool.toolCode = 6;
  for (auto [x, y] : {std::pair{375, 30}, std::pair{30, 250}, std::pair{-25, 30},
                      std::pair{30, -30}, std::pair{4000, 4000}})
    p().BoardPress(1, 0, x, y);
  EXPECT_EQ(WorkingCopy(), before);
  EXPECT_FALSE(p().editor.unsavedChanges);
  EXPECT_TRUE(board.cells.empty());
}

TEST_F(Placing, DraggingWithTheLeftButtonFillsTheInsideAndLeavesTheRing) {
  p().editor.tool.toolCode = 5;
  for (int y = -20; y < 260; y += 10)
    for (int x = -20; x < 390; x += 10) p().BoardMove(1, 0, x, y);
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 15; ++c) {
      const bool ring = r == 0 || c == 0 || r == 9 || c == 14;
      Expect(c, r, ring ? 7 : 5);
    }
  // A move without a button places nothing; with the right one alone it erases, with both
  // buttons it places the tool.
  p().BoardMove(0, 0, 30, 30);
  Expect(1, 1, 5);
  p().BoardMove(2, 0, 30, 30);
  Expect(1, 1, 0);
  p().BoardMove(3, 0, 30, 30);
  Expect(1, 1, 5);
}

TEST_F(Placing, AQuickDragPlacesEveryCellOfTheLineBetweenTwoReports) {
  struct Case {
    int code;
    std::pair<int, int> from, to;  // board pixels
    std::vector<std::pair<int, int>> placed;
  };
  const Case cases[] = {
      // Twelve cells apart along a row, the next report two rows down and back: every cell once.
      {5, {5, 30}, {355, 30}, {}},
      {5, {355, 30}, {305, 80}, {{13, 2}, {12, 3}}},
      // Across the border ring: only a wall is placed there.
      {4, {110, 130}, {110, 260}, {{4, 6}, {4, 7}, {4, 8}}},
      {6, {160, 130}, {160, 260}, {{6, 6}, {6, 7}, {6, 8}, {6, 9}}},
  };
  Grid expected = p().level.grid;
  for (int c = 1; c <= 13; ++c) expected.Set(c, 1, 5);
  for (const Case& k : cases) {
    p().editor.tool.toolCode = k.code;
    board.cells.clear();
    p().BoardPress(1, 0, k.from.first, k.from.second);
    p().BoardMove(1, 0, k.to.first, k.to.second);
    for (auto [c, r] : k.placed) expected.Set(c, r, k.code);
  }
  expected.Set(4, 5, 4);
  expected.Set(6, 5, 6);
  EXPECT_EQ(p().level.grid, expected);
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 15; ++c) EXPECT_EQ(ByteAt(c, r), expected.At(c, r)) << c << "," << r;
  // The last stroke drew its press and its four cells, each once.
  EXPECT_EQ(board.cells.size(), 5u);
}

TEST_F(Placing, APointerDraggedJustLeftOfTheBoardCountsAsTheFirstColumn) {
  p().editor.tool.toolCode = 8;
  p().BoardMove(1, 0, -24, 60);
  Expect(0, 2, 8);
  p().BoardMove(1, 0, -25, 85);
  Expect(0, 3, 7);
}

TEST_F(Placing, TheEmptySquaresOfThePaletteErase) {
  p().editor.tool.toolCode = 4;
  p().BoardPress(1, 0, 60, 60);
  Expect(2, 2, 4);
  p().editor.tool.Press(60, 300);  // below code 39 in the last column
  EXPECT_EQ(p().editor.tool.toolCode, 0);
  p().BoardPress(1, 0, 60, 60);
  Expect(2, 2, 0);
}

TEST_F(Placing, APaintedLevelIsTheOneTheWorkingCopyHolds) {
  p().editor.tool.toolCode = 2;
  p().BoardPress(1, 0, 130, 105);
  p().editor.tool.toolCode = 6;
  p().BoardPress(1, 0, 0, 105);
  const Grid painted = p().level.grid;
  // A test play reloads the level from the working copy, and so does showing it again.
  Press(EditorEvent::play);
  p().RunCommand("stopp");
  EXPECT_EQ(p().level.grid, painted);
  ShowCurrentLevel(p(), p().editor);
  EXPECT_EQ(p().level.grid, painted);
  EXPECT_EQ(ByteAt(5, 4), 2);
  EXPECT_EQ(ByteAt(0, 4), 6);
}

}  // namespace
}  // namespace merro
