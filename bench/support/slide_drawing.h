// The board calls of one slide alone, without the rules: what the engine's slide is measured
// against.
#pragma once

#include "platform/board_surface.h"

namespace merro {

// The calls that a slide of `pixels` pixels along a row makes, from the carrier at x = `from`
// in direction `dx` (1 or -1): the start cell drawn again, a carrier move and repaint per pixel,
// the carrier put down, and the block selected again where it stopped. Returns where it stopped.
int DrawSlideAlone(BoardSurface& board, int from, int y, int dx, int pixels);

}  // namespace merro
