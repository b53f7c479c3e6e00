// The compact key of a position between moves: where each block stands with its colour, and
// which locks and tools have changed. Everything else of the grid and the element layer follows
// from the level's layout, so a key gives the whole position back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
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

// Puts a position's blocks in the order of their cells. An insertion sort: they are a handful,
// mostly in order already, where a general sort costs more than the moves between them.
inline void SortByCell(std::span<KeyBlock> blocks) {
  for (size_t i = 1; i < blocks.size(); ++i)
    for (size_t j = i; j > 0 && blocks[j].cell < blocks[j - 1].cell; --j)
      std::swap(blocks[j], blocks[j - 1]);
}

class PositionKey {
 public:
  // The key's layout for positions reached from `start` (no position has more blocks, and a
  // block has a colour it has at the start or a changer of the level gives).
  explicit PositionKey(const SolverPosition& start);

  // The key's length in bits, and in the bytes it is written in (the bits past Bits() are 0).
  size_t Bits() const { return bits_; }
  size_t Bytes() const { return bytes_; }
  int Cells() const { return static_cast<int>(base_.Cells().size()); }
  int Width() const { return base_.Width(); }
  int MaxBlocks() const { return maxBlocks_; }
  // True when the blocks are written as the rank of their set among all sets of as many (the
  // fewest bits); false on levels too large for that, where each block has a field of its own.
  bool Ranked() const { return ranked_; }
  // The cells whose codes may change other than by a block standing on them (locks, tools).
  const std::vector<int32_t>& ChangeableCells() const { return changeableCells_; }
  // The grid and element layer with no block and nothing changed.
  const Grid& BaseGrid() const { return base_; }
  const Grid& BaseElements() const { return baseElements_; }

  // Writes the key of the position with these blocks, in ascending cell order, into `out`
  // (Bytes() bytes); `elements` tells which locks and tools have changed. False when the
  // position does not fit: more blocks than the start had, a block on a wall, or of a colour
  // the level cannot give it.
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
  void ChooseBlockFields();
  // C(n, k) for n up to the most symbols of a group, k up to its most blocks.
  uint64_t Choose(uint32_t n, int k) const {
    return choose_[static_cast<size_t>(k) * chooseColumns_ + n];
  }
  struct Symbol {
    int group;
    uint32_t symbol;
  };
  Symbol SymbolOf(int32_t stand, int colourIndex) const;
  KeyBlock BlockOf(int group, uint32_t symbol) const;

  Grid base_;          // the grid without blocks and with nothing changed
  Grid baseElements_;  // the element layer with nothing changed
  std::vector<Changeable> changeable_;
  std::vector<int32_t> changeableCells_;
  std::vector<int32_t> standIndex_;                 // per cell; -1 for a wall
  std::vector<int32_t> standCell_;                  // the cell of each stand index
  std::array<int8_t, kColours + 1> colourIndex_{};  // -1 for a colour no block can have
  std::vector<int16_t> colourOf_;                   // the colour of each colour index
  int maxBlocks_ = 0;
  // The blocks fall into groups whose symbols ascend with their cells. On a level without a
  // changer a block keeps its colour, and each colour is a group whose symbol is the block's
  // cell's number among the cells a block may stand on (its stand); otherwise all blocks are
  // one group, and the symbol is colours * stand + the colour's number.
  struct Group {
    uint32_t symbols = 0;
    int most = 0;                     // the most blocks the group can have
    std::vector<uint64_t> setsBelow;  // per number of blocks: the sets of fewer
  };
  bool byColour_ = false;
  std::vector<Group> groups_;
  // Ranked: per group, the number of its sets of fewer blocks plus its set's rank among those
  // of as many (the combinatorial number system); the groups' numbers as the digits of one
  // number, in rankBits_ bits.
  bool ranked_ = false;
  std::vector<uint64_t> choose_;
  size_t chooseColumns_ = 0;
  int rankBits_ = 0;
  // Otherwise (one group): 1 + the symbol per block in blockBits_ bits each; 0 ends the list.
  int blockBits_ = 1;
  size_t blockFieldBits_ = 0;  // where the lock and tool flags begin
  size_t bits_ = 0;
  size_t bytes_ = 1;
};

}  // namespace merro
