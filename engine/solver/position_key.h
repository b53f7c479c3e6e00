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

// A block of a position: its cell index (row * width + column) and its colour.
struct KeyBlock {
  int32_t cell;
  int16_t colour;
  bool operator==(const KeyBlock&) const = default;
};

class PositionKey {
 public:
  // The key's layout for positions reached from `start` (no position has more blocks).
  explicit PositionKey(const SolverPosition& start);

  size_t Bytes() const { return bytes_; }
  int Cells() const { return static_cast<int>(base_.Cells().size()); }
  int Width() const { return base_.Width(); }
  int MaxBlocks() const { return maxBlocks_; }
  // The cells whose codes may change other than by a block standing on them (locks, tools).
  const std::vector<int32_t>& ChangeableCells() const { return changeableCells_; }
  // The grid and element layer with no block and nothing changed.
  const Grid& BaseGrid() const { return base_; }
  const Grid& BaseElements() const { return baseElements_; }

  // Writes the key of the position with these blocks, in ascending cell order, into `out`
  // (Bytes() bytes); `elements` tells which locks and tools have changed. False when the
  // position does not fit: more blocks than the start had, or a block on a wall.
  bool Encode(const std::vector<KeyBlock>& blocks, const Grid& elements, uint8_t* out) const;
  // The same from a whole grid (its blocks found by a scan).
  bool Encode(const Grid& grid, const Grid& elements, uint8_t* out) const;
  // The blocks of a key in ascending cell order, and its changed locks and tools as one flag
  // per entry of ChangeableCells().
  void Decode(const uint8_t* key, std::vector<KeyBlock>& blocks,
              std::vector<uint8_t>& changed) const;
  // The position of a key; returns its number of blocks.
  int Decode(const uint8_t* key, Grid& grid, Grid& elements) const;

  // The grid and element codes of changeable entry `j`, changed or not.
  int16_t GridCode(size_t j, bool changed) const {
    return changed ? changeable_[j].changedGrid : changeable_[j].element;
  }
  int16_t ElementCode(size_t j, bool changed) const {
    return changed ? changeable_[j].changedElement : changeable_[j].element;
  }

 private:
  struct Changeable {
    int16_t changedGrid;
    int16_t changedElement;
    int16_t element;  // the element layer's code while it has not changed
  };
  Grid base_;          // the grid without blocks and with nothing changed
  Grid baseElements_;  // the element layer with nothing changed
  std::vector<Changeable> changeable_;
  std::vector<int32_t> changeableCells_;
  // A block is stored as 1 + 5 * (its cell's number among the cells a block may stand on) +
  // (colour - 1), in the fewest bits that hold the largest; 0 ends the list.
  std::vector<int32_t> standIndex_;  // per cell; -1 for a wall
  std::vector<int32_t> standCell_;   // the cell of each stand index
  int maxBlocks_ = 0;
  int blockBits_ = 1;
  size_t bytes_ = 1;
};

}  // namespace merro
