// The splash picture, the background tile and the icons.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "tools/art.h"
#include "tools/font.h"

namespace merro::art {

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kPalette[5] = {
    {60, 185, 70}, {55, 115, 235}, {240, 205, 40}, {165, 80, 215}, {150, 92, 45}};
// The face colour that dialogs are drawn in, so that their icons sit on it seamlessly.
constexpr Rgb kDialogFace{239, 239, 239};

// A bevelled block of any size in one of the five colours.
void SmallBlock(Image& img, int x, int y, int size, Rgb face) {
  const int depth = std::max(1, size / 7);
  img.Bevel(x, y, size, size, depth, face, Mix(face, kWhite, 0.55), Shade(face, 0.45));
}

// A four-pointed spark, the look of blocks that vanish.
void Spark(Image& img, double cx, double cy, double r, Rgb c) {
  img.Polygon({cx, cy - r, cx + r * 0.22, cy - r * 0.22, cx + r, cy, cx + r * 0.22, cy + r * 0.22,
               cx, cy + r, cx - r * 0.22, cy + r * 0.22, cx - r, cy, cx - r * 0.22, cy - r * 0.22},
              c);
}

}  // namespace

Image Splash() {
  constexpr int kWidth = 606, kHeight = 203;
  Image img(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    const Rgb row = Mix({16, 18, 44}, {2, 2, 8}, static_cast<double>(y) / kHeight);
    for (int x = 0; x < kWidth; ++x) img.Set(x, y, row);
  }
  // The faint squares of a board behind everything.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if ((x + 3) % 25 == 0 || (y + 3) % 25 == 0) img.Blend(x, y, {90, 100, 160}, 0.12);

  constexpr std::string_view kTitle = "Merro Zot";
  constexpr int kCell = 10;
  const int titleX = (kWidth - TextCells(kTitle) * kCell) / 2;
  constexpr int kTitleY = 22;
  DrawText(kTitle, titleX + 3, kTitleY + 4, kCell, [&](int x, int y, int cell, int) {
    img.FillRect(x, y, cell, cell, {0, 0, 0});
  });
  DrawText(kTitle, titleX, kTitleY, kCell, [&](int x, int y, int cell, int index) {
    SmallBlock(img, x, y, cell, kPalette[index % 5]);
  });
  // A glint on the last letter, as of a block about to vanish.
  const double glintX = titleX + TextCells(kTitle) * kCell + 14.0;
  Spark(img, glintX, kTitleY + 6.0, 9.0, {255, 245, 200});
  Spark(img, glintX, kTitleY + 6.0, 4.0, kWhite);

  // A little scene of the board: blocks, an arrow, a gate and a lock.
  constexpr int kScene[] = {7, 1, 0, 0, 10, 0, 3, 19, 0, 2, 0, 14, 0, 0, 35, 4, 7};
  constexpr int kSceneCount = sizeof kScene / sizeof kScene[0];
  const int sceneX = (kWidth - kSceneCount * kTile) / 2;
  constexpr int kSceneY = 112;
  for (int i = 0; i < kSceneCount; ++i) {
    if (kScene[i] != 0)
      img.Paste(Tile(kScene[i]), sceneX + i * kTile, kSceneY);
    else
      img.FillRect(sceneX + i * kTile, kSceneY, kTile, kTile, kBlack);
  }

  constexpr std::string_view kSubtitle = "a sliding block puzzle";
  const int subX = (kWidth - TextCells(kSubtitle) * 2) / 2;
  DrawText(kSubtitle, subX, 160, 2, [&](int x, int y, int cell, int) {
    img.FillRect(x, y, cell, cell, {190, 196, 220});
  });
  img.Frame(0, 0, kWidth, kHeight, 2, {70, 76, 130});
  return img;
}

Image BackgroundTile() {
  constexpr int kSize = 64, kStep = 16;
  Image img(kSize, kSize, {40, 40, 46});
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Embossed squares: a lit top-left edge and a shaded bottom-right edge in each.
      const int u = x % kStep, v = y % kStep;
      Rgb c{40, 40, 46};
      if (u == 0 || v == 0)
        c = {50, 50, 58};
      else if (u == kStep - 1 || v == kStep - 1)
        c = {31, 31, 36};
      // A fixed grain so the plain faces do not look flat; it repeats with the tile.
      const unsigned h =
          (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u);
      const int grain = static_cast<int>((h >> 7) % 5) - 2;
      img.Set(x, y,
              {static_cast<uint8_t>(c.r + grain), static_cast<uint8_t>(c.g + grain),
               static_cast<uint8_t>(c.b + grain)});
    }
  return img;
}

Image SpeedIcon() {
  Image img(32, 32, kDialogFace);
  const double cx = 16, cy = 16, r = 13.5;
  img.Disc(cx, cy, r + 1.8, {40, 40, 48});
  img.Disc(cx, cy, r, {250, 250, 245});
  // A dial from lower left over the top to lower right; its fast end is red.
  constexpr int kTicks = 10;
  for (int i = 0; i <= kTicks; ++i) {
    const double a = std::numbers::pi * (1.25 - 1.5 * i / kTicks);
    const Rgb c = i >= 7 ? Rgb{210, 30, 30} : Rgb{40, 40, 48};
    const double inner = i % 2 == 0 ? r - 4.5 : r - 3.0;
    img.Line(cx + inner * std::cos(a), cy - inner * std::sin(a), cx + (r - 1) * std::cos(a),
             cy - (r - 1) * std::sin(a), i % 2 == 0 ? 1.7 : 1.1, c);
  }
  const double needle = std::numbers::pi * 0.18;
  img.Line(cx, cy, cx + (r - 3.5) * std::cos(needle), cy - (r - 3.5) * std::sin(needle), 2.2,
           {220, 30, 30});
  img.Disc(cx, cy, 2.6, {40, 40, 48});
  return img;
}

Image KeyIcon() {
  Image img(32, 32, kDialogFace);
  const Rgb gold{225, 175, 40}, dark{120, 85, 10};
  // Bow at the top left, the shaft going down to the right with its bit.
  img.Ring(10, 10, 6.0, 4.0, dark);
  img.Ring(10, 10, 6.0, 2.6, gold);
  img.Line(14.5, 14.5, 27, 27, 4.2, dark);
  img.Line(14.5, 14.5, 27, 27, 2.6, gold);
  img.Line(22, 22, 18.5, 25.5, 3.8, dark);
  img.Line(22, 22, 18.5, 25.5, 2.2, gold);
  img.Line(26, 26, 23, 29, 3.8, dark);
  img.Line(26, 26, 23, 29, 2.2, gold);
  img.Disc(8.5, 8.5, 1.3, {255, 240, 180});
  return img;
}

Image ProgramIcon() {
  Image img(48, 48);
  // Three blocks at rest and one sliding in to meet its like: the game in one picture.
  SmallBlock(img, 2, 2, 21, kPalette[0]);
  SmallBlock(img, 25, 2, 21, kPalette[1]);
  SmallBlock(img, 2, 25, 21, kPalette[2]);
  SmallBlock(img, 25, 25, 21, kPalette[2]);
  Spark(img, 24, 35.5, 9.0, {255, 250, 220});
  Spark(img, 24, 35.5, 4.0, kWhite);
  return img;
}

}  // namespace merro::art
