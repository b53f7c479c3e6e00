// Draws the desktop icons in the hicolor sizes: the program's icon and the icons of its two file
// types, as "<dir>/<size>x<size>/{apps,mimetypes}/<name>.png".
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/image.h"
#include "tools/png.h"

namespace {

using merro::art::Image;
using merro::art::Mix;
using merro::art::Rgb;
using merro::art::Shade;

// Draws three icons afresh at each size instead of scaling one picture, and saves them as PNG
// files with a transparent background. Each drawing function lays out its shapes on a 48-unit grid
// and multiplies by `u`, the pixels per unit. Shapes are painted back to front on a canvas of the
// clear colour, and the same colour is then given to the PNG writer as the one to make
// transparent.
constexpr Rgb kClear{0, 0, 0};  // drawn nowhere else: the transparent background
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kColours[5] = {
    {60, 185, 70}, {55, 115, 235}, {240, 205, 40}, {165, 80, 215}, {150, 92, 45}};
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

void Block(Image& img, double x, double y, double size, Rgb face) {
  // Position and size are cut to whole pixels to keep edges sharp. At 24 pixels a 21-unit block is
  // 10.5 wide and becomes 10, with a bevel of 1; at 48 it is 21 with a bevel of 3. The minimums
  // keep a face and an edge in tiny icons.
  const int s = std::max(2, static_cast<int>(size));
  img.Bevel(static_cast<int>(x), static_cast<int>(y), s, s, std::max(1, s / 7), face,
            Mix(face, kWhite, 0.55), Shade(face, 0.45));
}

// Eight corners alternate between tips at distance `r` and notches at 0.22 of it on both axes,
// which pinches the shape into four points.
void Spark(Image& img, double cx, double cy, double r, Rgb c) {
  img.Polygon({cx, cy - r, cx + r * 0.22, cy - r * 0.22, cx + r, cy, cx + r * 0.22, cy + r * 0.22,
               cx, cy + r, cx - r * 0.22, cy + r * 0.22, cx - r, cy, cx - r * 0.22, cy - r * 0.22},
              c);
}

// The program: three blocks at rest and a fourth meeting its like, with the spark of the zot.
Image ProgramIcon(int n) {
  Image img(n, n, kClear);
  const double u = n / 48.0;
  Block(img, 2 * u, 2 * u, 21 * u, kColours[0]);
  Block(img, 25 * u, 2 * u, 21 * u, kColours[1]);
  Block(img, 2 * u, 25 * u, 21 * u, kColours[2]);
  Block(img, 25 * u, 25 * u, 21 * u, kColours[2]);
  // Centred on the seam between the two lower blocks, so it must be drawn after them; the smaller
  // white spark then forms its core.
  Spark(img, 24 * u, 35.5 * u, 9 * u, {255, 250, 220});
  Spark(img, 24 * u, 35.5 * u, 4 * u, kWhite);
  return img;
}

// A game file: a walled board with four blocks on it.
Image GameFileIcon(int n) {
  Image img(n, n, kClear);
  const double u = n / 48.0;
  const Rgb wall{150, 70, 50};
  img.Bevel(static_cast<int>(3 * u), static_cast<int>(3 * u), static_cast<int>(42 * u),
            static_cast<int>(42 * u), std::max(1, static_cast<int>(5 * u)), wall,
            Mix(wall, kWhite, 0.4), Shade(wall, 0.5));
  // At 48 pixels the wall's bevel ends at 8 and the floor starts at 9, leaving a thin line of
  // plain wall between them.
  img.FillRect(static_cast<int>(9 * u), static_cast<int>(9 * u), static_cast<int>(30 * u),
               static_cast<int>(30 * u), {20, 22, 40});
  Block(img, 10 * u, 10 * u, 13 * u, kColours[1]);
  Block(img, 25 * u, 10 * u, 13 * u, kColours[3]);
  Block(img, 10 * u, 25 * u, 13 * u, kColours[0]);
  Block(img, 25 * u, 25 * u, 13 * u, kColours[4]);
  return img;
}

// A logging file: a page of move lines with a block in its corner.
Image LogFileIcon(int n) {
  Image img(n, n, kClear);
  const double u = n / 48.0;
  const Rgb paper{246, 246, 240};
  img.Bevel(static_cast<int>(8 * u), static_cast<int>(3 * u), static_cast<int>(32 * u),
            static_cast<int>(42 * u), std::max(1, static_cast<int>(u)), paper, kWhite,
            {170, 170, 170});
  for (int line = 0; line < 6; ++line) {
    const int y = static_cast<int>((10 + 5 * line) * u);
    const int width = static_cast<int>((line % 3 == 0 ? 14 : 20) * u);
    // At 16 pixels a height of 2 units truncates to 0, so the minimum keeps the line visible.
    img.FillRect(static_cast<int>(13 * u), y, width, std::max(1, static_cast<int>(2 * u)),
                 line % 3 == 0 ? Rgb{200, 40, 40} : Rgb{90, 90, 110});
  }
  // Drawn last, as it covers the ends of the two lowest lines.
  Block(img, 25 * u, 30 * u, 12 * u, kColours[0]);
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: merro_make_icons OUTPUT_DIRECTORY APP_ICON_NAME GAME_TYPE_ICON_NAME\n",
               stderr);
    return 2;
  }
  const std::string dir = argv[1];
  bool ok = true;
  for (int size : kSizes) {
    const std::string base = dir + "/" + std::to_string(size) + "x" + std::to_string(size);
    // The PNG writer only opens files, so the directories must exist first; ones already there are
    // accepted.
    std::filesystem::create_directories(base + "/apps");
    std::filesystem::create_directories(base + "/mimetypes");
    // Writing comes before `&& ok`, so a failure does not stop the remaining icons.
    ok = merro::art::WritePng(ProgramIcon(size), base + "/apps/" + argv[2] + ".png", kClear) && ok;
    ok =
        merro::art::WritePng(GameFileIcon(size), base + "/mimetypes/" + argv[3] + ".png", kClear) &&
        ok;
    ok = merro::art::WritePng(LogFileIcon(size), base + "/mimetypes/" + argv[3] + "-log.png",
                              kClear) &&
         ok;
  }
  if (!ok) {
    std::fprintf(stderr, "merro_make_icons: could not write every icon into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
