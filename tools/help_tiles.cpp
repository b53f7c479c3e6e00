// Cuts the tile sheet "all.bmp" into one picture per cell code, drawn twice as large, for the
// help pages: "code-01.bmp" to "code-48.bmp". Reads only the 24-bit sheet that the build draws.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/art.h"

namespace {

using merro::art::Image;
using merro::art::Rgb;

constexpr int kScale = 2;

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// An uncompressed 24-bit BMP with bottom-up rows; nothing for any other kind of file.
bool ReadBmp(const std::string& path, Image& out) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
  const uint32_t offset = Le32(b, 10);
  const int width = static_cast<int>(Le32(b, 18));
  const int height = static_cast<int>(Le32(b, 22));
  const int bits = b[28] | (b[29] << 8);
  if (bits != 24 || Le32(b, 30) != 0 || width <= 0 || height <= 0) return false;
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
  if (offset + stride * height > b.size()) return false;
  out = Image(width, height);
  for (int y = 0; y < height; ++y) {
    const size_t row = offset + stride * (height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const size_t p = row + 3 * static_cast<size_t>(x);
      out.Set(x, y, Rgb{b[p + 2], b[p + 1], b[p]});
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace merro::art;
  if (argc != 3) {
    std::fputs("usage: merro_help_tiles TILE_SHEET OUTPUT_DIRECTORY\n", stderr);
    return 2;
  }
  Image sheet(1, 1);
  if (!ReadBmp(argv[1], sheet) || sheet.Width() < kTile * kTileCount || sheet.Height() < kTile) {
    std::fprintf(stderr, "merro_help_tiles: %s is not the tile sheet\n", argv[1]);
    return 1;
  }
  for (int code = 1; code <= kTileCount; ++code) {
    Image tile(kTile * kScale, kTile * kScale);
    for (int y = 0; y < tile.Height(); ++y)
      for (int x = 0; x < tile.Width(); ++x)
        tile.Set(x, y, sheet.At((code - 1) * kTile + x / kScale, y / kScale));
    char name[16];
    std::snprintf(name, sizeof name, "code-%02d.bmp", code);
    if (!WriteBmp(tile, std::string(argv[2]) + "/" + name)) {
      std::fprintf(stderr, "merro_help_tiles: could not write %s/%s\n", argv[2], name);
      return 1;
    }
  }
  return 0;
}
