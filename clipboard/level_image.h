// The level image of the special clipboard: taking it from a grid and pasting it into one.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/level_grid.h"

namespace merro {

// The clipboard bytes of a grid: its highest column and row indices, then its codes row by row.
std::vector<uint8_t> LevelImage(const Grid& grid);
// The size an image describes (its highest indices + 1); 0 x 0 for an image too short to hold
// its cells.
struct ImageSize {
  int columns = 0;
  int rows = 0;
  bool operator==(const ImageSize&) const = default;
};
ImageSize ImageSizeOf(std::span<const uint8_t> image);

// Writes the image into the top-left region the image and the grid share. The region's edge
// gets the image's wall when it has one there and wall 7 otherwise, so the pasted part is
// always closed by walls; cells outside the region keep their codes.
void PasteLevelImage(Grid& grid, std::span<const uint8_t> image);

}  // namespace merro
