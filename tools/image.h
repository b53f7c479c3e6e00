// A small RGB raster with the drawing primitives the artwork generators need, and its BMP writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace merro::art {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// Scales each channel by `f` (clamped), so that 0.5 darkens and 1.5 lightens.
Rgb Shade(Rgb c, double f);
// Linear blend: t = 0 gives a, t = 1 gives b.
Rgb Mix(Rgb a, Rgb b, double t);

class Image {
 public:
  Image(int width, int height, Rgb fill = {});
  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgb At(int x, int y) const { return pixels_[Index(x, y)]; }
  // Pixels outside the image are ignored, so shapes may overhang.
  void Set(int x, int y, Rgb c);
  // Blends `c` over the pixel with opacity `alpha` (0 to 1).
  void Blend(int x, int y, Rgb c, double alpha);

  void FillRect(int x, int y, int w, int h, Rgb c);
  void Frame(int x, int y, int w, int h, int thickness, Rgb c);
  // A raised square: light top and left edges, dark bottom and right edges, `depth` pixels wide.
  void Bevel(int x, int y, int w, int h, int depth, Rgb face, Rgb light, Rgb dark);
  // Anti-aliased disc and ring around a real centre (pixel centres lie at +0.5).
  void Disc(double cx, double cy, double radius, Rgb c);
  void Ring(double cx, double cy, double radius, double thickness, Rgb c);
  // A thick anti-aliased line segment with round ends.
  void Line(double x0, double y0, double x1, double y1, double thickness, Rgb c);
  // An anti-aliased filled polygon (even-odd rule), sampled 4 x 4 per pixel.
  void Polygon(const std::vector<double>& xy, Rgb c);
  // Copies `src` with its top-left corner at (x, y).
  void Paste(const Image& src, int x, int y);

  const std::vector<Rgb>& Pixels() const { return pixels_; }

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

// Writes a 24-bit uncompressed BMP (bottom-up rows padded to 4 bytes). False when writing failed.
bool WriteBmp(const Image& image, const std::string& path);
// Writes a text XPM with two characters per pixel, enough for every colour of a small icon.
bool WriteXpm(const Image& image, const std::string& name, const std::string& path);

}  // namespace merro::art
