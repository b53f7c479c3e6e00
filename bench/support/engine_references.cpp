// What the engine is measured against, built as the engine's drawing is (its loops aligned to a
// line of the instruction cache, see bench/CMakeLists.txt), so that neither side of a comparison
// gains from where its loop happens to fall.
#include "engine_references.h"

namespace merro {

int DrawSlideAlone(BoardSurface& board, int from, int y, int dx, int pixels) {
  board.Fill(from, y, kCellPixels, kCellPixels);
  int x = from;
  for (int left = pixels; left > 0; --left) {
    x += dx;
    board.MoveCarrier(x, y);
    board.RepaintCarrier();
  }
  board.PutCarrier(x, y);
  board.CarrierFromBoard(x, y);
  board.MoveCarrier(x, y);
  board.ShowCarrier(true);
  board.RepaintCarrier();
  return x;
}

int SlideOnGrid(Grid& grid, int column, int row, int direction) {
  const int step = kStepX[direction];
  int to = column;
  while (grid.At(to + step, row) == code::kEmpty) to += step;
  if (to != column) {
    grid.Set(to, row, grid.At(column, row));
    grid.Set(column, row, code::kEmpty);
  }
  return to;
}

}  // namespace merro
