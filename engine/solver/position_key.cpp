// The compact key of a position: its blocks as numbers of (standing cell, colour) in ascending
// order, then one bit per lock or tool telling whether it has opened or been used.
#include "engine/solver/position_key.h"

#include <cstring>

namespace merro {

namespace {

// Writes values of up to 32 bits one after another, least significant bit first.
class BitWriter {
 public:
  explicit BitWriter(uint8_t* out) : out_(out) {}
  void Put(uint32_t value, int bits) {
    pending_ |= uint64_t{value} << held_;
    held_ += bits;
    while (held_ >= 8) {
      *out_++ = static_cast<uint8_t>(pending_);
      pending_ >>= 8;
      held_ -= 8;
    }
  }
  void Flush() {
    if (held_ > 0) *out_ = static_cast<uint8_t>(pending_);
  }

 private:
  uint8_t* out_;
  uint64_t pending_ = 0;
  int held_ = 0;
};

class BitReader {
 public:
  BitReader(const uint8_t* in, size_t bytes) : in_(in), bytes_(bytes) {}
  uint32_t Get(int bits) {
    while (held_ < bits) {
      const uint64_t byte = at_ < bytes_ ? in_[at_] : 0;
      ++at_;
      pending_ |= byte << held_;
      held_ += 8;
    }
    const auto value = static_cast<uint32_t>(pending_ & ((uint64_t{1} << bits) - 1));
    pending_ >>= bits;
    held_ -= bits;
    return value;
  }

 private:
  const uint8_t* in_;
  size_t bytes_;
  size_t at_ = 0;
  uint64_t pending_ = 0;
  int held_ = 0;
};

// Cells whose code may change other than by a block standing on them.
bool IsChangeable(int layoutCode) { return IsLock(layoutCode) || IsTool(layoutCode); }

}  // namespace

PositionKey::PositionKey(const SolverPosition& start)
    : base_(start.grid), baseElements_(start.elements) {
  const int w = start.grid.Width();
  const int cells = static_cast<int>(start.grid.Cells().size());
  standIndex_.assign(static_cast<size_t>(cells), -1);
  for (int i = 0; i < cells; ++i) {
    const int c = i % w, r = i / w;
    const int layout = start.layout.Contains(c, r) ? start.layout.At(c, r) : 0;
    const int now = start.grid.At(c, r);
    if (IsBlock(now)) ++maxBlocks_;
    // No rule puts a block on a wall, and walls never go.
    if (!IsWall(layout)) {
      standIndex_[static_cast<size_t>(i)] = static_cast<int32_t>(standCell_.size());
      standCell_.push_back(i);
    }
    if (IsChangeable(layout)) {
      // Opened, used up or made a wall: the cell restore rule gives the grid code, and the
      // element layer holds 0, or the wall a wall maker leaves.
      const int16_t changedElement = layout == code::kWallMaker ? code::kMadeWall : 0;
      changeable_.push_back({static_cast<int16_t>(RestoredCode(layout)), changedElement,
                             static_cast<int16_t>(layout)});
      changeableCells_.push_back(i);
      base_.Set(c, r, layout);
      baseElements_.Set(c, r, layout);
    } else if (IsBlock(now)) {
      base_.Set(c, r, RestoredCode(layout));
    }
  }
  const uint64_t largest = uint64_t{5} * standCell_.size();
  while ((uint64_t{1} << blockBits_) <= largest) ++blockBits_;
  const size_t bits = static_cast<size_t>(maxBlocks_) * blockBits_ + changeable_.size();
  bytes_ = bits == 0 ? 1 : (bits + 7) / 8;
}

bool PositionKey::Encode(const std::vector<KeyBlock>& blocks, const Grid& elements,
                         uint8_t* out) const {
  if (static_cast<int>(blocks.size()) > maxBlocks_) return false;
  std::memset(out, 0, bytes_);
  BitWriter writer(out);
  for (const KeyBlock& block : blocks) {
    const int32_t stand = standIndex_[static_cast<size_t>(block.cell)];
    if (stand < 0) return false;
    writer.Put(static_cast<uint32_t>(1 + 5 * stand + (block.colour - 1)), blockBits_);
  }
  writer.Flush();
  // Missing blocks stay 0.
  const size_t skip = static_cast<size_t>(maxBlocks_) * blockBits_;
  const auto& layer = elements.Cells();
  for (size_t j = 0; j < changeable_.size(); ++j) {
    if (layer[static_cast<size_t>(changeableCells_[j])] != changeable_[j].element) {
      const size_t bit = skip + j;
      out[bit >> 3] |= static_cast<uint8_t>(1u << (bit & 7));
    }
  }
  return true;
}

bool PositionKey::Encode(const Grid& grid, const Grid& elements, uint8_t* out) const {
  std::vector<KeyBlock> blocks;
  const auto& cells = grid.Cells();
  for (size_t i = 0; i < cells.size(); ++i)
    if (IsBlock(cells[i])) blocks.push_back({static_cast<int32_t>(i), cells[i]});
  return Encode(blocks, elements, out);
}

void PositionKey::Decode(const uint8_t* key, std::vector<KeyBlock>& blocks,
                         std::vector<uint8_t>& changed) const {
  blocks.clear();
  BitReader reader(key, bytes_);
  for (int b = 0; b < maxBlocks_; ++b) {
    const uint32_t value = reader.Get(blockBits_);
    if (value == 0) break;
    const uint32_t stand = (value - 1) / 5;
    blocks.push_back({standCell_[stand], static_cast<int16_t>((value - 1) % 5 + 1)});
  }
  changed.resize(changeable_.size());
  const size_t skip = static_cast<size_t>(maxBlocks_) * blockBits_;
  for (size_t j = 0; j < changeable_.size(); ++j) {
    const size_t bit = skip + j;
    changed[j] = static_cast<uint8_t>(key[bit >> 3] >> (bit & 7) & 1u);
  }
}

int PositionKey::Decode(const uint8_t* key, Grid& grid, Grid& elements) const {
  std::vector<KeyBlock> blocks;
  std::vector<uint8_t> changed;
  Decode(key, blocks, changed);
  grid = base_;
  elements = baseElements_;
  const int w = base_.Width();
  for (size_t j = 0; j < changeable_.size(); ++j) {
    if (!changed[j]) continue;
    const int index = changeableCells_[j];
    grid.Set(index % w, index / w, changeable_[j].changedGrid);
    elements.Set(index % w, index / w, changeable_[j].changedElement);
  }
  for (const KeyBlock& block : blocks) grid.Set(block.cell % w, block.cell / w, block.colour);
  return static_cast<int>(blocks.size());
}

}  // namespace merro
