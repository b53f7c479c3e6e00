// What the engine's moves and slides are measured against: the same work done directly, without
// the rules.
#pragma once

#include "engine/level_grid.h"
#include "platform/board_surface.h"

namespace merro {

// The calls that a slide of `pixels` pixels along a row makes, from the carrier at x = `from`
// in direction `dx` (1 or -1): the start cell drawn again, a carrier move and repaint per pixel,
// the carrier put down, and the block selected again where it stopped. Returns where it stopped.
int DrawSlideAlone(BoardSurface& board, int from, int y, int dx, int pixels);

// The block at (`column`, `row`) moved along its row in `direction` (kLeft or kRight) over the
// empty cells to the first that is not. Returns the column where it stopped.
int SlideOnGrid(Grid& grid, int column, int row, int direction);

}  // namespace merro
