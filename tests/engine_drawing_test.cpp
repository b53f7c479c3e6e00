// Drawing the board and its cells, the cell restore rule, and the slide animation's steps.
#include "support/engine_fixture.h"

namespace merro {
namespace {

class BoardDrawing : public EngineTest {};

TEST_F(BoardDrawing, DrawBoardClearsAndDrawsEveryCellWithATile) {
  Load({{7, 7, 7, 7}, {7, 1, 0, 7}, {7, 60, 39, 7}, {7, 7, 7, 7}});
  board.cells[{2, 1}] = 5;  // left over from an earlier level
  engine.DrawBoard();
  EXPECT_EQ(board.clears, 1);
  EXPECT_EQ(board.TileAt(0, 0), 6);
  EXPECT_EQ(board.TileAt(1, 1), 0);
  EXPECT_EQ(board.TileAt(2, 1), -1);
  EXPECT_EQ(board.TileAt(1, 2), -1);  // a code without a tile is drawn as nothing
  EXPECT_EQ(board.TileAt(2, 2), 38);
  EXPECT_EQ(board.cells.size(), 14u);
  EXPECT_GE(board.repaints, 1);
}

TEST_F(BoardDrawing, DrawCellFillsEmptyAndUnknownCodesAndIgnoresCellsOutside) {
  Load({{7, 7, 7}, {7, 0, 7}, {7, 7, 7}});
  engine.DrawBoard();
  level.grid.Set(1, 1, 70);
  engine.DrawCell(1, 1);
  EXPECT_EQ(board.TileAt(1, 1), -1);
  level.grid.Set(1, 1, 12);
  engine.DrawCell(1, 1);
  EXPECT_EQ(board.TileAt(1, 1), 11);
  engine.DrawCell(3, 1);
  engine.DrawCell(-1, 0);
  EXPECT_EQ(board.cells.size(), 9u);
}

TEST_F(BoardDrawing, RestoreKeepsOnlyElementsThatSurviveABlock) {
  struct Case {
    int fileByte;
    int restored;
  };
  const Case cases[] = {{0, 0},   {1, 0},   {5, 0},   {7, 0},  {9, 9},  {12, 12}, {13, 0}, {18, 18},
                        {27, 27}, {32, 32}, {35, 35}, {36, 0}, {37, 0}, {38, 0},  {39, 7}, {47, 0}};
  for (const auto& c : cases) {
    Load({{7, 7, 7}, {7, c.fileByte, 7}, {7, 7, 7}});
    level.grid.Set(1, 1, 3);
    engine.RestoreCell(1, 1);
    EXPECT_EQ(level.grid.At(1, 1), c.restored) << c.fileByte;
    EXPECT_EQ(board.TileAt(1, 1), c.restored - 1);
  }
}

class SlideAnimation : public EngineTest {
 public:
  // Counts the carrier's steps of one slide of three cells to the right.
  int StepsOfASlide() {
    Load({{7, 7, 7, 7, 7, 7}, {7, 1, 0, 0, 0, 7}, {7, 7, 7, 7, 7, 7}});
    engine.DrawBoard();
    Click(1, 1);
    const int before = board.carrierRepaints;
    Click(4, 1);
    EXPECT_EQ(board.carrierX, 100);
    EXPECT_EQ(board.carrierY, 25);
    EXPECT_EQ(level.carrier.left, 100);
    EXPECT_EQ(board.TileAt(4, 1), 0);  // the block's picture is put at the destination
    EXPECT_EQ(board.TileAt(1, 1), -1);
    // One repaint more: the block is selected again at the end of the move.
    return board.carrierRepaints - before - 1;
  }
};

TEST_F(SlideAnimation, OnePixelPerStepWithTheCounterOrANumberedSpeed) {
  engine.SetSpeed(-1);
  EXPECT_EQ(StepsOfASlide(), 75);
  engine.SetSpeed(40);
  clock.countingTurns = 0;
  EXPECT_EQ(StepsOfASlide(), 75);
  EXPECT_EQ(clock.countingTurns, 75 * 40);
}

TEST_F(SlideAnimation, TwoPixelsPerStepWithTheTickCounterEndingOnTheCell) {
  engine.SetSpeed(-1);
  clock.hasCounter = false;
  EXPECT_EQ(StepsOfASlide(), 38);  // 37 double steps and a last single one
}

TEST_F(SlideAnimation, AutoSlideTakesTwoPointTwoMillisecondsPerPixel) {
  engine.SetSpeed(-1);
  const double start = clock.now;
  StepsOfASlide();
  const double elapsed = clock.now - start;
  EXPECT_GE(elapsed, 75 * 0.0022);
  EXPECT_LT(elapsed, 75 * 0.005);  // the scripted clock moves a millisecond per read
}

}  // namespace
}  // namespace merro
