// Drawing the board cell by cell, lifting a block into the level_.carrier, the slide and the
// frames.
#include <cstdlib>

#include "engine/engine.h"

namespace merro {

namespace {

bool HasTile(int code) { return code >= 1 && code <= kTileCount; }

int Sign(int v) { return (v > 0) - (v < 0); }

// The carrier's steps of a slide that waits nothing between pixels: the two board calls of each
// pixel and nothing else, along a row or along a column (`step` is 1 or -1), so that a pixel
// changes one coordinate only. A function of its own, counting down, so that the loop keeps all
// it needs in the registers that the calls keep (a count kept in memory was read again after
// every pair of calls); this file's loops start a line of the instruction cache
// (CMakeLists.txt), so that this one is fetched in one line whatever code comes before it.
template <bool kAlongRow>
[[gnu::noinline]] void StepCarrierByPixels(BoardSurface& board, int x, int y, int step,
                                           int pixels) {
  for (int left = pixels; left > 0; --left) {
    if constexpr (kAlongRow)
      x += step;
    else
      y += step;
    board.MoveCarrier(x, y);
    board.RepaintCarrier();
  }
}

}  // namespace

void Engine::DrawCell(int column, int row) {
  if (!level_.grid.Contains(column, row)) return;
  const int x = column * kCellPixels;
  const int y = row * kCellPixels;
  const int code = level_.grid.At(column, row);
  // A code without a tile (none above 48 is ever stored by this program) shows as empty floor.
  if (HasTile(code))
    board_.DrawTile(code - 1, x, y);
  else
    board_.Fill(x, y, kCellPixels, kCellPixels);
}

void Engine::RestoreCell(int column, int row) {
  if (!level_.grid.Contains(column, row)) return;
  level_.grid.Set(column, row, RestoredCode(RecordByte(column, row)));
  DrawCell(column, row);
}

void Engine::DrawBoard() {
  board_.DrawCells(level_.grid.Cells().data(), level_.grid.Width(), level_.grid.Height());
  board_.Repaint();
}

void Engine::ShowLevelAsItIs(std::optional<merro::Click> selected) {
  DrawBoard();
  if (selected && IsBlock(level_.grid.AtOrWall(selected->column, selected->row)))
    SelectBlock(selected->column, selected->row);
  else
    HideCarrier();
}

void Engine::SelectBlock(int column, int row) {
  const int x = column * kCellPixels;
  const int y = row * kCellPixels;
  board_.CarrierFromBoard(x, y);
  MoveCarrierTo(column, row);
  SetCarrierVisible(true);
  board_.RepaintCarrier();
}

void Engine::MoveCarrierTo(int column, int row) {
  level_.carrier.left = column * kCellPixels;
  level_.carrier.top = row * kCellPixels;
  board_.MoveCarrier(level_.carrier.left, level_.carrier.top);
}

void Engine::AnimateSlide(Cell from, Cell to) {
  if (speedSetting_ == 0 && !board_.Shows()) {
    // Nothing to see and nothing to wait for: one step to the end.
    const int x = to.column * kCellPixels;
    const int y = to.row * kCellPixels;
    if (!(to == from)) {
      board_.MoveCarrier(x, y);
      board_.RepaintCarrier();
    }
    level_.carrier.left = x;
    level_.carrier.top = y;
    board_.PutCarrier(x, y);
    return;
  }
  const int dx = Sign(to.column - from.column);
  const int dy = Sign(to.row - from.row);
  const int pixels =
      kCellPixels * (std::abs(to.column - from.column) + std::abs(to.row - from.row));
  int x = from.column * kCellPixels;
  int y = from.row * kCellPixels;
  auto step = [&](int n) {
    x += dx * n;
    y += dy * n;
    board_.MoveCarrier(x, y);
    board_.RepaintCarrier();
  };
  const bool autoSpeed = speedSetting_ < 0;
  const bool counterUsable = autoSpeed && CounterUsable();
  if (autoSpeed && !counterUsable) {
    // The tick counter is too coarse for a pixel: two pixels per tick change.
    for (int i = 0; i < pixels / 2; ++i) {
      step(2);
      WaitTickChanges(1);
    }
    if (pixels % 2 != 0) step(1);
  } else if (speedSetting_ == 0) {
    // The fastest numbered speed waits nothing between pixels: only the carrier moves.
    if (dy == 0)
      StepCarrierByPixels<true>(board_, x, y, dx, pixels);
    else
      StepCarrierByPixels<false>(board_, x, y, dy, pixels);
    x += dx * pixels;
    y += dy * pixels;
  } else {
    for (int i = 0; i < pixels; ++i) {
      step(1);
      WaitStep(Wait::SlidePixel, counterUsable);
    }
  }
  level_.carrier.left = x;
  level_.carrier.top = y;
  board_.PutCarrier(x, y);
}

void Engine::ShowFrames(std::span<const Cell> cells, int firstFrame, int frameStep, Wait kind) {
  for (int frame = firstFrame; frame <= code::kLastFrame; frame += frameStep) {
    for (const Cell& cell : cells)
      board_.DrawTile(frame - 1, cell.column * kCellPixels, cell.row * kCellPixels);
    board_.Repaint();
    WaitUnit(kind);
  }
}

}  // namespace merro
