// The level grid, its cell codes and companions: the element layer and the gate table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace merro {

// Cell codes. A code is also the number of the tile that shows it (tile code - 1).
namespace code {
inline constexpr int kEmpty = 0;
inline constexpr int kFirstBlock = 1, kLastBlock = 5;
inline constexpr int kFirstWall = 6, kLastWall = 8;
inline constexpr int kMadeWall = 7;  // the wall a wall maker leaves, and the border of new levels
inline constexpr int kArrowUp = 9, kArrowRight = 10, kArrowDown = 11, kArrowLeft = 12;
inline constexpr int kFirstLock = 13, kLastLock = 17;
inline constexpr int kFirstGate = 18, kLastGate = 22;
inline constexpr int kFirstPasser = 23, kLastPasser = 27;
inline constexpr int kFirstChanger = 28, kLastChanger = 32;
inline constexpr int kVerticalPass = 33, kHorizontalPass = 34, kBackArrow = 35;
inline constexpr int kTimeBonus = 36, kTimePenalty = 37, kBlockEater = 38, kWallMaker = 39;
inline constexpr int kFirstFrame = 40, kLastFrame = 48;
inline constexpr int kVisitMark = 100;  // added to an arrow's file byte while a chain runs over it
}  // namespace code

inline constexpr int kColours = 5;  // 1 green, 2 blue, 3 yellow, 4 violet, 5 brown
inline constexpr int kMinSide = 3, kMaxSide = 180;

inline bool IsBlock(int c) { return c >= code::kFirstBlock && c <= code::kLastBlock; }
inline bool IsWall(int c) { return c >= code::kFirstWall && c <= code::kLastWall; }
inline bool IsOneWayArrow(int c) { return c >= code::kArrowUp && c <= code::kArrowLeft; }
inline bool IsLock(int c) { return c >= code::kFirstLock && c <= code::kLastLock; }
inline bool IsGate(int c) { return c >= code::kFirstGate && c <= code::kLastGate; }
inline bool IsPasser(int c) { return c >= code::kFirstPasser && c <= code::kLastPasser; }
inline bool IsChanger(int c) { return c >= code::kFirstChanger && c <= code::kLastChanger; }
inline bool IsTool(int c) { return c >= code::kTimeBonus && c <= code::kWallMaker; }
// A sliding block moves into an enterable cell and stops on it, so that the element acts.
inline bool IsEnterable(int c) {
  return IsOneWayArrow(c) || (c >= code::kFirstGate && c <= code::kWallMaker);
}
// Elements that survive a block standing on them.
inline bool IsKeptUnderBlock(int c) {
  return IsOneWayArrow(c) || (c >= code::kFirstGate && c <= code::kBackArrow);
}

// The cell restore rule: the grid code a cell gets back from its byte in the game file when a
// block leaves it, vanishes from it, or it is redrawn after a zot.
inline int RestoredCode(int fileByte) {
  if (IsKeptUnderBlock(fileByte)) return fileByte;
  if (fileByte == code::kWallMaker) return code::kMadeWall;
  return code::kEmpty;
}

// Directions: 0 up, 1 right, 2 down, 3 left, -1 none.
inline constexpr int kNoDirection = -1;
inline constexpr int kUp = 0, kRight = 1, kDown = 2, kLeft = 3;
inline constexpr std::array<int, 4> kStepX = {0, 1, 0, -1};
inline constexpr std::array<int, 4> kStepY = {-1, 0, 1, 0};
inline int TurnBack(int direction) { return direction < 0 ? direction : (direction + 2) % 4; }

// A rectangle of 16-bit cell codes indexed (column, row) from 0.
class Grid {
 public:
  Grid() { Resize(2, 2); }
  Grid(int width, int height) { Resize(width, height); }

  // Resizes to width x height cells, every cell 0.
  void Resize(int width, int height) {
    width_ = width;
    height_ = height;
    cells_.assign(static_cast<size_t>(width) * height, 0);
  }
  // Resizes to width x height cells for a caller that writes every cell at once: their values
  // are left as they were (0 where the grid grew). Returns the cells, row by row.
  int16_t* ResizeForWriting(int width, int height) {
    width_ = width;
    height_ = height;
    cells_.resize(static_cast<size_t>(width) * height);
    return cells_.data();
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int c, int r) const { return c >= 0 && r >= 0 && c < width_ && r < height_; }
  int16_t At(int c, int r) const { return cells_[Index(c, r)]; }
  void Set(int c, int r, int value) { cells_[Index(c, r)] = static_cast<int16_t>(value); }
  // A cell outside the grid reads as a wall, so a level without a wall border stays inside.
  int16_t AtOrWall(int c, int r) const { return Contains(c, r) ? At(c, r) : code::kMadeWall; }
  const std::vector<int16_t>& Cells() const { return cells_; }
  // The cell (c, r), which the caller knows to be inside, with its row's neighbours beside it
  // and the rows above and below a width away.
  const int16_t* CellAt(int c, int r) const { return cells_.data() + Index(c, r); }
  // A cell by its index, row * Width() + column.
  void SetIndex(size_t index, int value) { cells_[index] = static_cast<int16_t>(value); }
  bool operator==(const Grid&) const = default;

  // The number of empty cells (code 0) that follow the cell (c, r) inside the grid in
  // `direction`, up to the first cell that is not empty or the edge.
  int EmptyRun(int c, int r, int direction) const {
    const int16_t* row = cells_.data() + static_cast<size_t>(r) * width_;
    switch (direction) {
      case kRight:
        return FirstNonEmpty(row, c + 1, width_) - (c + 1);
      case kLeft:
        return c - 1 - LastNonEmpty(row, 0, c);
      default: {
        const int step = direction == kDown ? 1 : -1;
        const int end = direction == kDown ? height_ : -1;
        const int16_t* cell = row + c;
        int run = 0;
        for (int y = r + step; y != end && cell[static_cast<ptrdiff_t>(y - r) * width_] == 0;
             y += step)
          ++run;
        return run;
      }
    }
  }

 private:
  // A slide runs over a row of empty floor eight cells at a time: a block of them is empty when
  // its bytes, read as two words, are zero.
  static bool EightEmpty(const int16_t* cells) {
    uint64_t a, b;
    std::memcpy(&a, cells, sizeof a);
    std::memcpy(&b, cells + 4, sizeof b);
    return (a | b) == 0;
  }
  // Sixteen at a time while the run is long, so that a slide across a big level tests half as
  // often.
  static bool SixteenEmpty(const int16_t* cells) {
    uint64_t a, b, c, d;
    std::memcpy(&a, cells, sizeof a);
    std::memcpy(&b, cells + 4, sizeof b);
    std::memcpy(&c, cells + 8, sizeof c);
    std::memcpy(&d, cells + 12, sizeof d);
    return (a | b | c | d) == 0;
  }
  // The first non-empty cell of cells[from, to), or `to`.
  static int FirstNonEmpty(const int16_t* cells, int from, int to) {
    int i = from;
    while (i + 16 <= to && SixteenEmpty(cells + i)) i += 16;
    while (i + 8 <= to && EightEmpty(cells + i)) i += 8;
    while (i < to && cells[i] == 0) ++i;
    return i;
  }
  // The last non-empty cell of cells[from, to), or from - 1.
  static int LastNonEmpty(const int16_t* cells, int from, int to) {
    int i = to;
    while (i - 16 >= from && SixteenEmpty(cells + i - 16)) i -= 16;
    while (i - 8 >= from && EightEmpty(cells + i - 8)) i -= 8;
    while (i > from && cells[i - 1] == 0) --i;
    return i - 1;
  }

  size_t Index(int c, int r) const { return static_cast<size_t>(r) * width_ + c; }
  int width_ = 0;
  int height_ = 0;
  std::vector<int16_t> cells_;
};

// The element layer: every grid code of 6 or more, 0 elsewhere; only its tools are read.
inline Grid BuildElementLayer(const Grid& grid) {
  Grid layer(grid.Width(), grid.Height());
  for (int r = 0; r < grid.Height(); ++r)
    for (int c = 0; c < grid.Width(); ++c)
      if (grid.At(c, r) >= code::kFirstWall) layer.Set(c, r, grid.At(c, r));
  return layer;
}

// Where each colour's gates stand: two (column, row) slots per colour, -1 for an empty slot.
struct GatePlace {
  int16_t column = -1;
  int16_t row = -1;
  bool Empty() const { return column < 0; }
  bool Is(int c, int r) const { return column == c && row == r; }
  bool operator==(const GatePlace&) const = default;
};

class GateTable {
 public:
  void Clear() { slots_.fill({}); }
  // Enters a gate of colour 1..5 as the cells are read row by row: slot 1 while it is empty,
  // otherwise slot 2 (a later gate of the colour overwrites an earlier slot-2 entry).
  void Enter(int colour, int c, int r) {
    auto& pair = slots_[colour - 1];
    GatePlace place{static_cast<int16_t>(c), static_cast<int16_t>(r)};
    if (pair[0].Empty())
      pair[0] = place;
    else
      pair[1] = place;
  }
  const GatePlace& Slot(int colour, int which /* 1 or 2 */) const {
    return slots_[colour - 1][which - 1];
  }
  // The gate a block on the gate of `colour` at (c, r) jumps to: slot 2 from slot 1, else slot 1.
  GatePlace Partner(int colour, int c, int r) const {
    const auto& pair = slots_[colour - 1];
    return pair[0].Is(c, r) ? pair[1] : pair[0];
  }
  bool operator==(const GateTable&) const = default;

 private:
  std::array<std::array<GatePlace, 2>, kColours> slots_{};
};

// The gate table of a level's cells, read row by row as the level's loading reads them.
inline GateTable GatesOf(const Grid& grid) {
  GateTable gates;
  gates.Clear();
  for (int r = 0; r < grid.Height(); ++r)
    for (int c = 0; c < grid.Width(); ++c)
      if (IsGate(grid.At(c, r))) gates.Enter(grid.At(c, r) - code::kFirstGate + 1, c, r);
  return gates;
}

}  // namespace merro
