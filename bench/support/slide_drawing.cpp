// The board calls of one slide alone, built as the engine's drawing is (its loops aligned to a
// line of the instruction cache, see bench/CMakeLists.txt), so that neither side of the
// comparison gains from where its loop happens to fall.
#include "slide_drawing.h"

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

}  // namespace merro
