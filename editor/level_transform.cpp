// Mirroring and turning a level's inside.
#include "editor/level_transform.h"

#include <cstddef>

namespace merro {

int TransformedCode(int c, LevelTransform transform) {
  switch (transform) {
    case LevelTransform::MirrorLeftRight:
      if (c == code::kArrowRight) return code::kArrowLeft;
      if (c == code::kArrowLeft) return code::kArrowRight;
      return c;
    case LevelTransform::MirrorTopBottom:
      if (c == code::kArrowUp) return code::kArrowDown;
      if (c == code::kArrowDown) return code::kArrowUp;
      return c;
    case LevelTransform::QuarterTurn:
      // Clockwise: up becomes right, right down, down left, left up.
      if (IsOneWayArrow(c)) return code::kArrowUp + (c - code::kArrowUp + 1) % 4;
      if (c == code::kVerticalPass) return code::kHorizontalPass;
      if (c == code::kHorizontalPass) return code::kVerticalPass;
      return c;
  }
  return c;
}

bool TransformFits(const Grid& grid, LevelTransform transform) {
  return transform != LevelTransform::QuarterTurn || grid.Width() == grid.Height();
}

Grid Transformed(const Grid& grid, LevelTransform transform) {
  if (!TransformFits(grid, transform)) return grid;
  Grid result = grid;
  // Inside coordinates run from 0 to last, that is columns and rows 1 to size - 2.
  const int lastX = grid.Width() - 3;
  const int lastY = grid.Height() - 3;
  for (int y = 0; y <= lastY; ++y) {
    for (int x = 0; x <= lastX; ++x) {
      int fromX = x, fromY = y;
      switch (transform) {
        case LevelTransform::MirrorLeftRight:
          fromX = lastX - x;
          break;
        case LevelTransform::MirrorTopBottom:
          fromY = lastY - y;
          break;
        case LevelTransform::QuarterTurn:
          // Turned clockwise: what stood at (fromX, fromY) comes to (lastY - fromY, fromX).
          fromX = y;
          fromY = lastX - x;
          break;
      }
      result.Set(x + 1, y + 1, TransformedCode(grid.At(fromX + 1, fromY + 1), transform));
    }
  }
  return result;
}

}  // namespace merro
