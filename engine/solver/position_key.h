// The compact key of a position between moves: where each block stands with its colour, and
// which locks and tools have changed. Everything else of the grid and the element layer follows
// from the level's layout, so a key gives the whole position back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/level_grid.h"
#include "engine/solver/solver.h"

namespace merro {

class PositionKey {
 public:
  // The key's layout for positions reached from `start` (no position has more blocks).
  explicit PositionKey(const SolverPosition& start);

  size_t Bytes() const { return bytes_; }
  int Cells() const { return static_cast<int>(base_.Cells().size()); }
  int Width() const { return base_.Width(); }

  // Writes the key of the position into `out` (Bytes() bytes). False when the position does not
  // fit: more blocks than the start had.
  bool Encode(const Grid& grid, const Grid& elements, uint8_t* out) const;
  // The position of a key; returns its number of blocks.
  int Decode(const uint8_t* key, Grid& grid, Grid& elements) const;

 private:
  struct Changeable {
    int index;  // cell index, row * width + column
    int16_t changedGrid;
    int16_t changedElement;
    int16_t element;  // the element layer's code while it has not changed
  };
  Grid base_;          // the grid without blocks and with nothing changed
  Grid baseElements_;  // the element layer with nothing changed
  std::vector<Changeable> changeable_;
  int maxBlocks_ = 0;
  int cellBits_ = 1;
  size_t bytes_ = 1;
};

}  // namespace merro
