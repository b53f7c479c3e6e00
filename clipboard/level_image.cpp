// Taking and pasting the level image of the special clipboard.
#include "clipboard/level_image.h"

#include <algorithm>

namespace merro {

// A grid of 3 columns and 2 rows gives the bytes 2 and 1, then six codes: 8 bytes in all. Storing
// the highest index lets one byte describe up to 256 columns or rows.
std::vector<uint8_t> LevelImage(const Grid& grid) {
  std::vector<uint8_t> image;
  image.reserve(2 + grid.Cells().size());
  image.push_back(static_cast<uint8_t>(grid.Width() - 1));
  image.push_back(static_cast<uint8_t>(grid.Height() - 1));
  // Cell codes are below 256 (levels store them in one byte).
  for (int r = 0; r < grid.Height(); ++r)
    for (int c = 0; c < grid.Width(); ++c) image.push_back(static_cast<uint8_t>(grid.At(c, r)));
  return image;
}

// Bytes beyond the described cells are accepted and ignored.
ImageSize ImageSizeOf(std::span<const uint8_t> image) {
  if (image.size() < 2) return {};
  const ImageSize size{image[0] + 1, image[1] + 1};
  if (image.size() < 2 + static_cast<size_t>(size.columns) * size.rows) return {};
  return size;
}

void PasteLevelImage(Grid& grid, std::span<const uint8_t> image) {
  const ImageSize size = ImageSizeOf(image);
  if (size.columns == 0) return;
  const int lastColumn = std::min(size.columns, grid.Width()) - 1;
  const int lastRow = std::min(size.rows, grid.Height()) - 1;
  for (int r = 0; r <= lastRow; ++r) {
    for (int c = 0; c <= lastColumn; ++c) {
      // The offset steps by the image's own width, even when the grid is narrower: with 5 image
      // columns, row 1 column 2 is byte 2 + 5 + 2 = 9.
      const int v = image[2 + static_cast<size_t>(r) * size.columns + c];
      // The edge is that of the shared region, so it can run through the inside of a larger image
      // or grid.
      const bool edge = c == 0 || c == lastColumn || r == 0 || r == lastRow;
      grid.Set(c, r, edge && !IsWall(v) ? code::kMadeWall : v);
    }
  }
}

}  // namespace merro
