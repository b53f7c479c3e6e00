// The raster primitives and the BMP and XPM writers of the artwork generators.
#include "tools/image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

namespace merro::art {

namespace {

// Draws shapes into a row-major array of pixels and encodes the result as a BMP or XPM file.
// Square-edged shapes end in Set, which overwrites a pixel; round and slanted ones work out how
// much of a pixel they cover and pass that to Blend as opacity. Both drop coordinates outside the
// raster, so the shape loops do no clipping of their own. Later calls paint over earlier ones,
// which makes the drawing order part of the picture.
uint8_t Clamp(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// Distance from point p to the segment a-b.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  // The foot of the perpendicular from p, as a fraction of the way from a to b. Clamping it makes
  // an end the nearest point once p lies past it, which gives lines their round ends. A segment of
  // zero length takes t = 0, avoiding the division, and measures from a.
  double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double qx = ax + t * dx - px, qy = ay + t * dy - py;
  return std::sqrt(qx * qx + qy * qy);
}

// Counts the edges that a ray from the point towards larger x crosses; an odd count means inside.
// The last vertex joins the first.
bool InsidePolygon(const std::vector<double>& xy, double x, double y) {
  bool inside = false;
  const size_t n = xy.size() / 2;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const double xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
    // An edge counts only when exactly one of its ends has a y above the point's. A corner where
    // the outline passes through the ray thus counts once, and a horizontal edge never reaches the
    // division by yj - yi.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

// Low byte first, as BMP wants it: 54 in four bytes becomes 36 00 00 00 in hex.
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

Rgb Shade(Rgb c, double f) { return {Clamp(c.r * f), Clamp(c.g * f), Clamp(c.b * f)}; }

Rgb Mix(Rgb a, Rgb b, double t) {
  return {Clamp(a.r + (b.r - a.r) * t), Clamp(a.g + (b.g - a.g) * t), Clamp(a.b + (b.b - a.b) * t)};
}

Image::Image(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void Image::Set(int x, int y, Rgb c) {
  if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[Index(x, y)] = c;
}

void Image::Blend(int x, int y, Rgb c, double alpha) {
  // The bounds must be checked before the pixel is read, as Index does no checking. Opacity above
  // 1 is cut to 1 below, or Mix would overshoot `c`.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0) return;
  Rgb& p = pixels_[Index(x, y)];
  p = Mix(p, c, std::min(alpha, 1.0));
}

void Image::FillRect(int x, int y, int w, int h, Rgb c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Set(i, j, c);
}

// The strips lie inside the w by h rectangle and overlap at the corners, where they share one
// colour.
void Image::Frame(int x, int y, int w, int h, int thickness, Rgb c) {
  FillRect(x, y, w, thickness, c);
  FillRect(x, y + h - thickness, w, thickness, c);
  FillRect(x, y, thickness, h, c);
  FillRect(x + w - thickness, y, thickness, h, c);
}

void Image::Bevel(int x, int y, int w, int h, int depth, Rgb face, Rgb light, Rgb dark) {
  FillRect(x, y, w, h, face);
  for (int d = 0; d < depth; ++d) {
    // Top and left rows are lit, bottom and right ones in shadow; the corners split diagonally.
    for (int i = x + d; i < x + w - d; ++i) {
      Set(i, y + d, light);
      Set(i, y + h - 1 - d, dark);
    }
    for (int j = y + d; j < y + h - d; ++j) {
      Set(x + d, j, light);
      Set(x + w - 1 - d, j, dark);
    }
    // The loops above left the top right corner dark and the bottom left one light. Each belongs
    // to both a lit and a shaded edge, so it gets the middle tone last.
    Set(x + w - 1 - d, y + d, Mix(light, dark, 0.5));
    Set(x + d, y + h - 1 - d, Mix(light, dark, 0.5));
  }
}

void Image::Disc(double cx, double cy, double radius, Rgb c) {
  for (int y = static_cast<int>(cy - radius - 2); y <= cy + radius + 2; ++y)
    for (int x = static_cast<int>(cx - radius - 2); x <= cx + radius + 2; ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      // Opacity falls from 1 to 0 across one pixel at the rim: with radius 9, a pixel centre 8.5
      // away is solid, one at 9 is half covered and one at 9.5 is untouched.
      Blend(x, y, c, std::clamp(radius - d + 0.5, 0.0, 1.0));
    }
}

void Image::Ring(double cx, double cy, double radius, double thickness, Rgb c) {
  const double outer = radius + thickness / 2;
  for (int y = static_cast<int>(cy - outer - 2); y <= cy + outer + 2; ++y)
    for (int x = static_cast<int>(cx - outer - 2); x <= cx + outer + 2; ++x) {
      // Distance from the middle of the band. Radius 6 and thickness 4 give a solid band from 4.5
      // to 7.5 that fades out at 3.5 and 8.5.
      const double d = std::abs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - radius);
      Blend(x, y, c, std::clamp(thickness / 2 - d + 0.5, 0.0, 1.0));
    }
}

void Image::Line(double x0, double y0, double x1, double y1, double thickness, Rgb c) {
  const double r = thickness / 2;
  // The box reaches two pixels past the stroke to hold its soft edge and to absorb the truncation
  // of the casts.
  const int left = static_cast<int>(std::min(x0, x1) - r - 2);
  const int right = static_cast<int>(std::max(x0, x1) + r + 2);
  const int top = static_cast<int>(std::min(y0, y1) - r - 2);
  const int bottom = static_cast<int>(std::max(y0, y1) + r + 2);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const double d = SegmentDistance(x + 0.5, y + 0.5, x0, y0, x1, y1);
      Blend(x, y, c, std::clamp(r - d + 0.5, 0.0, 1.0));
    }
}

void Image::Polygon(const std::vector<double>& xy, Rgb c) {
  // The bounds start inside out, so an empty list leaves both pixel loops without a single pass.
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  for (size_t i = 0; i + 1 < xy.size(); i += 2) {
    minX = std::min(minX, xy[i]);
    maxX = std::max(maxX, xy[i]);
    minY = std::min(minY, xy[i + 1]);
    maxY = std::max(maxY, xy[i + 1]);
  }
  for (int y = static_cast<int>(std::floor(minY)); y <= maxY; ++y)
    for (int x = static_cast<int>(std::floor(minX)); x <= maxX; ++x) {
      int hits = 0;
      // The samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel in each direction; 8 hits of 16 give
      // opacity 0.5.
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          hits += InsidePolygon(xy, x + (sx + 0.5) / 4, y + (sy + 0.5) / 4) ? 1 : 0;
      Blend(x, y, c, hits / 16.0);
    }
}

void Image::Paste(const Image& src, int x, int y) {
  for (int j = 0; j < src.Height(); ++j)
    for (int i = 0; i < src.Width(); ++i) Set(x + i, y + j, src.At(i, j));
}

bool WriteBmp(const Image& image, const std::string& path) {
  // Rounds the row up to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored in 16.
  const uint32_t rowBytes = (static_cast<uint32_t>(image.Width()) * 3 + 3) / 4 * 4;
  const uint32_t dataBytes = rowBytes * static_cast<uint32_t>(image.Height());
  std::vector<uint8_t> out;
  out.reserve(54 + dataBytes);
  out.push_back('B');
  out.push_back('M');
  PutLe(out, 54 + dataBytes, 4);
  PutLe(out, 0, 4);
  PutLe(out, 54, 4);  // pixel data offset
  PutLe(out, 40, 4);  // BITMAPINFOHEADER
  PutLe(out, static_cast<uint32_t>(image.Width()), 4);
  PutLe(out, static_cast<uint32_t>(image.Height()), 4);  // positive: rows run bottom-up
  PutLe(out, 1, 2);
  PutLe(out, 24, 2);
  PutLe(out, 0, 4);  // no compression
  PutLe(out, dataBytes, 4);
  PutLe(out, 2835, 4);  // 72 dots per inch
  PutLe(out, 2835, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  for (int y = image.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < image.Width(); ++x) {
      const Rgb c = image.At(x, y);
      out.push_back(c.b);
      out.push_back(c.g);
      out.push_back(c.r);
    }
    for (uint32_t pad = static_cast<uint32_t>(image.Width()) * 3; pad < rowBytes; ++pad)
      out.push_back(0);
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

bool WriteXpm(const Image& image, const std::string& name, const std::string& path) {
  // The alphabet leaves out the double quote and the backslash, so a code never needs escaping
  // inside a C string.
  static constexpr char kSymbols[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789#$%&()*+,-./:;<=>@[]^_`{|}~ ";
  constexpr size_t kSymbolCount = sizeof(kSymbols) - 1;
  auto key = [](Rgb c) { return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b; };
  std::map<uint32_t, std::string> codes;
  for (const Rgb& c : image.Pixels()) {
    const uint32_t k = key(c);
    if (codes.contains(k)) continue;
    const size_t n = codes.size();
    // Two symbols can name only this many colours. Giving up here happens before the file is
    // opened, so an existing one stays as it was.
    if (n >= kSymbolCount * kSymbolCount) return false;
    // Codes are numbered by first appearance, like two-digit numbers: colour 0 is "aa" and colour
    // 1 is "ab".
    codes[k] = std::string{kSymbols[n / kSymbolCount], kSymbols[n % kSymbolCount]};
  }
  std::ofstream file(path, std::ios::trunc);
  file << "/* XPM */\nstatic const char* " << name << "[] = {\n";
  file << "\"" << image.Width() << " " << image.Height() << " " << codes.size() << " 2\",\n";
  for (const auto& [k, code] : codes) {
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%06X", static_cast<unsigned>(k));
    file << "\"" << code << " c " << colour << "\",\n";
  }
  for (int y = 0; y < image.Height(); ++y) {
    file << "\"";
    for (int x = 0; x < image.Width(); ++x) file << codes[key(image.At(x, y))];
    file << (y + 1 < image.Height() ? "\",\n" : "\"\n");
  }
  file << "};\n";
  return static_cast<bool>(file);
}

}  // namespace merro::art
