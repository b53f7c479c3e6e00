// The 48 board tiles of the tile sheet: blocks, walls, elements, tools and the vanishing frames.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/level_grid.h"
#include "tools/art.h"

namespace merro::art {

namespace {

constexpr double kCentre = kTile / 2.0;
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kSilver{205, 212, 222};

// Colours 1 to 5: green, blue, yellow, violet, brown.
constexpr Rgb kColours[kColours + 1] = {
    {}, {60, 185, 70}, {55, 115, 235}, {240, 205, 40}, {165, 80, 215}, {150, 92, 45}};

Rgb ColourOf(int colour) { return kColours[colour]; }

// Every element lies on a dark plate, so that it reads as a thing on the floor, not as floor.
void Plate(Image& img) {
  img.FillRect(0, 0, kTile, kTile, kBlack);
  img.Bevel(1, 1, kTile - 2, kTile - 2, 1, {34, 36, 44}, {62, 64, 76}, {16, 16, 20});
}

// Rotates the points (x, y pairs) about the tile centre by `direction` quarter turns clockwise.
std::vector<double> Turned(std::vector<double> xy, int direction) {
  for (int q = 0; q < direction; ++q)
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
      const double x = xy[i] - kCentre, y = xy[i + 1] - kCentre;
      xy[i] = kCentre - y;
      xy[i + 1] = kCentre + x;
    }
  return xy;
}

// The shape that names a colour without its hue: circle, square, triangle, diamond, cross.
// `r` is the half size; `stroke` 0 draws it filled.
void ColourMark(Image& img, int colour, double cx, double cy, double r, double stroke, Rgb c) {
  auto outline = [&](const std::vector<double>& xy) {
    for (size_t i = 0; i < xy.size(); i += 2) {
      const size_t j = (i + 2) % xy.size();
      img.Line(xy[i], xy[i + 1], xy[j], xy[j + 1], stroke, c);
    }
  };
  switch (colour) {
    case 1:
      if (stroke > 0)
        img.Ring(cx, cy, r, stroke, c);
      else
        img.Disc(cx, cy, r, c);
      break;
    case 2: {
      const double s = r * 0.86;
      const std::vector<double> xy = {cx - s, cy - s, cx + s, cy - s,
                                      cx + s, cy + s, cx - s, cy + s};
      if (stroke > 0)
        outline(xy);
      else
        img.Polygon(xy, c);
      break;
    }
    case 3: {
      const std::vector<double> xy = {cx,           cy - r * 1.05, cx + r * 1.1, cy + r * 0.85,
                                      cx - r * 1.1, cy + r * 0.85};
      if (stroke > 0)
        outline(xy);
      else
        img.Polygon(xy, c);
      break;
    }
    case 4: {
      const double s = r * 1.2;
      const std::vector<double> xy = {cx, cy - s, cx + s, cy, cx, cy + s, cx - s, cy};
      if (stroke > 0)
        outline(xy);
      else
        img.Polygon(xy, c);
      break;
    }
    default: {
      const double s = r * 0.85;
      const double w = stroke > 0 ? stroke : r * 0.7;
      img.Line(cx - s, cy - s, cx + s, cy + s, w, c);
      img.Line(cx + s, cy - s, cx - s, cy + s, w, c);
      break;
    }
  }
}

void BlockTile(Image& img, int colour) {
  const Rgb face = ColourOf(colour);
  img.Bevel(0, 0, kTile, kTile, 3, face, Mix(face, kWhite, 0.55), Shade(face, 0.45));
  // A soft highlight towards the lit corner gives the face some roundness.
  for (int y = 3; y < kTile - 3; ++y)
    for (int x = 3; x < kTile - 3; ++x)
      img.Blend(x, y, kWhite, std::max(0.0, 0.18 - 0.012 * (x + y - 6)));
  ColourMark(img, colour, kCentre, kCentre, 6.5, 2.2, Shade(face, 0.38));
}

void SteelWall(Image& img) {
  const Rgb face{150, 156, 168};
  img.Bevel(0, 0, kTile, kTile, 2, face, {210, 214, 222}, {70, 74, 82});
  for (int y = 3; y < kTile - 3; y += 2) img.FillRect(3, y, kTile - 6, 1, {140, 146, 158});
  for (double x : {5.5, 19.5})
    for (double y : {5.5, 19.5}) {
      img.Disc(x, y, 2.0, {90, 94, 104});
      img.Disc(x - 0.5, y - 0.5, 1.1, {230, 232, 238});
    }
}

// Bricks laid so that the pattern runs on seamlessly into the next tile in every direction, as
// walls stand side by side on the border.
void BrickWall(Image& img) {
  constexpr int kRowTop[] = {0, 6, 12, 18, 25};
  const Rgb mortar{52, 50, 50}, face{128, 118, 112}, light{170, 160, 154}, dark{84, 78, 74};
  for (int row = 0; row < 4; ++row) {
    const int offset = row % 2 == 0 ? 0 : 6;
    const int joints[] = {offset, offset + 12};
    for (int y = kRowTop[row]; y < kRowTop[row + 1]; ++y)
      for (int x = 0; x < kTile; ++x) {
        const int yy = y - kRowTop[row];
        const int height = kRowTop[row + 1] - kRowTop[row];
        bool joint = false, leftEdge = false, rightEdge = false;
        for (int j : joints) {
          joint = joint || x == j % kTile;
          leftEdge = leftEdge || x == (j + 1) % kTile;
          rightEdge = rightEdge || x == (j + kTile - 1) % kTile;
        }
        // Each brick a little lighter or darker than its neighbours.
        const int brick = row * 2 + (((x - offset + kTile) % kTile) < 12 ? 0 : 1);
        const Rgb own = Shade(face, 0.94 + 0.04 * ((brick * 5) % 4));
        Rgb c = own;
        if (yy == 0 || joint)
          c = mortar;
        else if (yy == 1 || leftEdge)
          c = light;
        else if (yy == height - 1 || rightEdge)
          c = dark;
        img.Set(x, y, c);
      }
  }
}

void GrateWall(Image& img) {
  img.Bevel(0, 0, kTile, kTile, 2, {58, 66, 82}, {110, 122, 146}, {24, 28, 36});
  for (int k = -kTile; k < kTile; k += 6)
    img.Line(2.0 + k, 23.0, 23.0 + k, 2.0, 1.6, {96, 110, 136});
  img.Frame(2, 2, kTile - 4, kTile - 4, 1, {40, 46, 58});
}

// A one-way arrow pointing up, turned to its direction.
void ArrowTile(Image& img, int direction) {
  Plate(img);
  const std::vector<double> up = {12.5, 3.0, 22.0, 12.5, 16.0, 12.5, 16.0,
                                  21.5, 9.0, 21.5, 9.0,  12.5, 3.0,  12.5};
  const std::vector<double> shadow = Turned(up, direction);
  std::vector<double> dropped = shadow;
  for (size_t i = 0; i < dropped.size(); ++i) dropped[i] += 1.0;
  img.Polygon(dropped, {10, 10, 12});
  img.Polygon(shadow, kSilver);
  // The lit half of the head.
  const std::vector<double> lit = Turned({12.5, 4.5, 12.5, 11.5, 6.0, 11.5}, direction);
  img.Polygon(lit, kWhite);
}

// A double-headed arrow: vertical (direction 0) or horizontal (direction 1).
void PassArrowTile(Image& img, int direction) {
  Plate(img);
  const Rgb c{110, 205, 235};
  const std::vector<double> shape = {12.5, 2.0,  20.0, 9.0,  15.0, 9.0,  15.0, 16.0, 20.0, 16.0,
                                     12.5, 23.0, 5.0,  16.0, 10.0, 16.0, 10.0, 9.0,  5.0,  9.0};
  std::vector<double> dropped = Turned(shape, direction);
  for (double& v : dropped) v += 1.0;
  img.Polygon(dropped, {10, 10, 12});
  img.Polygon(Turned(shape, direction), c);
}

// A U-turn: whatever comes in goes back.
void BackArrowTile(Image& img) {
  Plate(img);
  const Rgb c{245, 120, 50};
  const double cx = 12.5, cy = 11.0, r = 6.0;
  // An arc over the top from the left leg to the right leg, both legs going down.
  for (int i = 0; i < 24; ++i) {
    const double a0 = std::numbers::pi * i / 24, a1 = std::numbers::pi * (i + 1) / 24;
    img.Line(cx - r * std::cos(a0), cy - r * std::sin(a0), cx - r * std::cos(a1),
             cy - r * std::sin(a1), 3.0, c);
  }
  img.Line(cx - r, cy, cx - r, 20.0, 3.0, c);
  img.Line(cx + r, cy, cx + r, 14.0, 3.0, c);
  img.Polygon({cx + r - 5.0, 13.0, cx + r + 5.0, 13.0, cx + r, 22.0}, c);
}

void LockTile(Image& img, int colour) {
  Plate(img);
  const Rgb face = ColourOf(colour);
  img.Ring(12.5, 10.0, 5.0, 2.6, {190, 192, 200});
  img.Bevel(4, 10, 17, 13, 2, face, Mix(face, kWhite, 0.5), Shade(face, 0.45));
  ColourMark(img, colour, 12.5, 16.5, 3.3, 0, Shade(face, 0.3));
}

void GateTile(Image& img, int colour) {
  Plate(img);
  const Rgb c = ColourOf(colour);
  // A glowing rim around a dark hole.
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      const double d = std::hypot(x + 0.5 - kCentre, y + 0.5 - kCentre);
      if (d > 11.0) continue;
      const double glow = std::exp(-std::pow((d - 9.0) / 2.2, 2));
      img.Set(x, y, Mix({4, 4, 6}, Mix(c, kWhite, glow > 0.85 ? 0.35 : 0.0), glow));
    }
  ColourMark(img, colour, kCentre, kCentre, 3.4, 0, c);
}

void PasserTile(Image& img, int colour) {
  Plate(img);
  const Rgb c = ColourOf(colour);
  // Four corner brackets: a frame with open sides that lets its own colour through.
  constexpr int kLo = 3, kHi = 21, kLen = 6;
  for (int corner = 0; corner < 4; ++corner) {
    const int x = corner % 2 == 0 ? kLo : kHi - 1;
    const int y = corner < 2 ? kLo : kHi - 1;
    const int dx = corner % 2 == 0 ? 1 : -1;
    const int dy = corner < 2 ? 1 : -1;
    for (int i = 0; i < kLen; ++i)
      for (int t = 0; t < 2; ++t) {
        img.Set(x + dx * i, y + dy * t, c);
        img.Set(x + dx * t, y + dy * i, c);
      }
  }
  img.Line(7.0, 12.5, 18.0, 12.5, 1.0, Shade(c, 0.6));
  img.Line(12.5, 7.0, 12.5, 18.0, 1.0, Shade(c, 0.6));
  ColourMark(img, colour, kCentre, kCentre, 3.6, 0, c);
}

void ChangerTile(Image& img, int colour) {
  Plate(img);
  const Rgb face = ColourOf(colour);
  img.Bevel(7, 7, 11, 11, 2, face, Mix(face, kWhite, 0.5), Shade(face, 0.45));
  ColourMark(img, colour, kCentre, kCentre, 2.3, 0, Shade(face, 0.3));
  // Four chevrons pointing in: whatever enters takes this colour.
  for (int d = 0; d < 4; ++d) img.Polygon(Turned({8.5, 1.8, 16.5, 1.8, 12.5, 5.6}, d), kWhite);
}

void ClockFace(Image& img) {
  Plate(img);
  img.Disc(11.5, 11.5, 8.5, {30, 30, 34});
  img.Disc(11.5, 11.5, 7.3, {238, 236, 226});
  for (int h = 0; h < 12; h += 3) {
    const double a = h * std::numbers::pi / 6;
    img.Line(11.5 + 5.6 * std::sin(a), 11.5 - 5.6 * std::cos(a), 11.5 + 6.8 * std::sin(a),
             11.5 - 6.8 * std::cos(a), 1.2, {60, 60, 60});
  }
  img.Line(11.5, 11.5, 11.5, 6.0, 1.5, kBlack);
  img.Line(11.5, 11.5, 15.0, 11.5, 1.5, kBlack);
}

void TimeTile(Image& img, bool bonus) {
  ClockFace(img);
  const Rgb badge = bonus ? Rgb{40, 190, 60} : Rgb{220, 40, 40};
  img.Disc(18.0, 18.0, 5.6, kBlack);
  img.Disc(18.0, 18.0, 4.8, badge);
  img.Line(15.4, 18.0, 20.6, 18.0, 1.8, kWhite);
  if (bonus) img.Line(18.0, 15.4, 18.0, 20.6, 1.8, kWhite);
}

void EaterTile(Image& img) {
  Plate(img);
  const Rgb body{200, 30, 60};
  img.Disc(12.5, 12.5, 9.5, body);
  // The open mouth, a wedge towards the right, with teeth.
  img.Polygon({12.5, 12.5, 24.0, 5.0, 24.0, 20.0}, {34, 36, 44});
  img.Polygon({12.5, 12.5, 23.0, 6.5, 23.0, 18.5}, kBlack);
  img.Polygon({15.0, 11.0, 17.0, 10.0, 16.5, 12.3}, kWhite);
  img.Polygon({15.0, 14.0, 17.0, 15.0, 16.5, 12.7}, kWhite);
  img.Polygon({18.5, 9.0, 20.5, 8.0, 20.0, 10.5}, kWhite);
  img.Polygon({18.5, 16.0, 20.5, 17.0, 20.0, 14.5}, kWhite);
  img.Disc(11.0, 7.5, 2.0, kWhite);
  img.Disc(11.5, 7.5, 1.0, kBlack);
}

void WallMakerTile(Image& img) {
  img.FillRect(0, 0, kTile, kTile, kBlack);
  // Hazard stripes round the edge: here a wall will be built.
  for (int y = 1; y < kTile - 1; ++y)
    for (int x = 1; x < kTile - 1; ++x) {
      const bool edge = x < 4 || y < 4 || x > 20 || y > 20;
      if (!edge) continue;
      img.Set(x, y, ((x + y) / 3) % 2 == 0 ? Rgb{240, 200, 20} : Rgb{20, 20, 20});
    }
  img.FillRect(4, 4, 17, 17, {34, 36, 44});
  const Rgb brick{128, 118, 112};
  img.Bevel(6, 7, 6, 4, 1, brick, {170, 160, 154}, {84, 78, 74});
  img.Bevel(13, 7, 6, 4, 1, brick, {170, 160, 154}, {84, 78, 74});
  img.Bevel(9, 12, 7, 4, 1, brick, {170, 160, 154}, {84, 78, 74});
  img.Bevel(6, 17 - 0, 6, 3, 1, brick, {170, 160, 154}, {84, 78, 74});
  img.Bevel(13, 17, 6, 3, 1, brick, {170, 160, 154}, {84, 78, 74});
}

// Frame f (0 to 8) of the vanishing: a white-hot flash that shrinks while the block's pieces and
// sparks fly out and fade to black. Every second frame alone still tells the same story.
void VanishTile(Image& img, int f) {
  img.FillRect(0, 0, kTile, kTile, kBlack);
  const double t = f / 8.0;
  const double heat = 1.0 - t;
  const double core = 11.5 * std::pow(heat, 1.3);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      const double d = std::hypot(x + 0.5 - kCentre, y + 0.5 - kCentre);
      if (d < core) {
        const double inner = 1.0 - d / core;
        img.Set(x, y, Shade(Mix({255, 140, 30}, {255, 255, 235}, inner), 0.35 + 0.65 * heat));
      } else {
        img.Blend(x, y, {255, 160, 50}, 0.6 * heat * std::exp(-(d - core) / 1.8));
      }
    }
  // Four pieces of the block, thrown out towards the corners.
  const double piece = 5.0 * heat + 0.5;
  for (int q = 0; q < 4; ++q) {
    const double a = std::numbers::pi * (0.25 + 0.5 * q);
    const double r = 3.0 + 13.0 * t;
    const double cx = kCentre + r * std::cos(a), cy = kCentre + r * std::sin(a);
    const Rgb c = Shade({235, 225, 210}, std::pow(heat, 0.7));
    img.Polygon({cx - piece / 2, cy - piece / 2, cx + piece / 2, cy - piece / 2, cx + piece / 2,
                 cy + piece / 2, cx - piece / 2, cy + piece / 2},
                c);
  }
  constexpr int kSparks = 12;
  for (int k = 0; k < kSparks; ++k) {
    const double a = 2 * std::numbers::pi * (k + 0.5 * (k % 2)) / kSparks + 0.3;
    const double speed = k % 3 == 0 ? 1.0 : (k % 3 == 1 ? 0.8 : 0.62);
    const double r = 4.0 + 14.0 * t * speed;
    const double x = kCentre + r * std::cos(a), y = kCentre + r * std::sin(a);
    const double tail = 3.0 * heat + 0.6;
    const Rgb c = Mix({255, 250, 190}, {255, 110, 30}, t);
    img.Line(x - tail * std::cos(a), y - tail * std::sin(a), x, y, 1.2 + 0.8 * heat,
             Shade(c, 0.1 + 0.9 * std::pow(heat, 0.6)));
  }
}

}  // namespace

Image Tile(int code) {
  Image img(kTile, kTile);
  if (IsBlock(code))
    BlockTile(img, code);
  else if (code == 6)
    SteelWall(img);
  else if (code == 7)
    BrickWall(img);
  else if (code == 8)
    GrateWall(img);
  else if (IsOneWayArrow(code))
    ArrowTile(img, code - code::kArrowUp);
  else if (IsLock(code))
    LockTile(img, code - code::kFirstLock + 1);
  else if (IsGate(code))
    GateTile(img, code - code::kFirstGate + 1);
  else if (IsPasser(code))
    PasserTile(img, code - code::kFirstPasser + 1);
  else if (IsChanger(code))
    ChangerTile(img, code - code::kFirstChanger + 1);
  else if (code == code::kVerticalPass)
    PassArrowTile(img, 0);
  else if (code == code::kHorizontalPass)
    PassArrowTile(img, 1);
  else if (code == code::kBackArrow)
    BackArrowTile(img);
  else if (code == code::kTimeBonus)
    TimeTile(img, true);
  else if (code == code::kTimePenalty)
    TimeTile(img, false);
  else if (code == code::kBlockEater)
    EaterTile(img);
  else if (code == code::kWallMaker)
    WallMakerTile(img);
  else if (code >= code::kFirstFrame && code <= code::kLastFrame)
    VanishTile(img, code - code::kFirstFrame);
  return img;
}

Image TileSheet() {
  Image sheet(kTile * kTileCount, kTile);
  for (int i = 0; i < kTileCount; ++i) sheet.Paste(Tile(i + 1), kTile * i, 0);
  return sheet;
}

Image SelectionMark() {
  // A white target with a black rim: it shows on every block colour.
  Image img(9, 9, kBlack);
  img.Disc(4.5, 4.5, 4.0, kWhite);
  img.Disc(4.5, 4.5, 2.4, kBlack);
  img.Disc(4.5, 4.5, 1.2, kWhite);
  return img;
}

}  // namespace merro::art
