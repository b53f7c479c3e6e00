// Mirroring and turning the inside of a level: left to right, top to bottom, and a quarter turn
// clockwise for square levels, with the arrows turned to match. The border ring stays.
#pragma once

#include <cstddef>

#include "engine/level_grid.h"

namespace merro {

enum class LevelTransform { MirrorLeftRight, MirrorTopBottom, QuarterTurn };

// The code of an element whose direction the transform turns (one-way arrows, the vertical and
// horizontal pass arrows); every other code stays.
int TransformedCode(int code, LevelTransform transform);

// Only a square level can be turned a quarter; it keeps its size.
bool TransformFits(const Grid& grid, LevelTransform transform);

// The level with its inside mirrored or turned. A transform that does not fit returns it as
// it is.
Grid Transformed(const Grid& grid, LevelTransform transform);

}  // namespace merro
