// The compact key of a position: blocks as (cell, colour) in cell order, then one bit per lock
// or tool telling whether it has opened or been used.
#include "engine/solver/position_key.h"

#include <cstring>

namespace merro {

namespace {

constexpr int kColourBits = 3;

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
  explicit BitReader(const uint8_t* in) : in_(in) {}
  uint32_t Get(int bits) {
    uint32_t value = 0;
    for (int i = 0; i < bits; ++i, ++at_) value |= uint32_t{(in_[at_ >> 3] >> (at_ & 7)) & 1u} << i;
    return value;
  }

 private:
  const uint8_t* in_;
  size_t at_ = 0;
};

// Cells whose code may change other than by a block standing on them.
bool IsChangeable(int layoutCode) { return IsLock(layoutCode) || IsTool(layoutCode); }

}  // namespace

PositionKey::PositionKey(const SolverPosition& start)
    : base_(start.grid), baseElements_(start.elements) {
  const int w = start.grid.Width();
  const int cells = static_cast<int>(start.grid.Cells().size());
  for (int i = 0; i < cells; ++i) {
    const int c = i % w, r = i / w;
    const int layout = start.layout.Contains(c, r) ? start.layout.At(c, r) : 0;
    const int now = start.grid.At(c, r);
    if (IsBlock(now)) ++maxBlocks_;
    if (IsChangeable(layout)) {
      // Opened, used up or made a wall: the cell restore rule gives the grid code, and the
      // element layer holds 0, or the wall a wall maker leaves.
      const int16_t changedElement = layout == code::kWallMaker ? code::kMadeWall : 0;
      changeable_.push_back({i, static_cast<int16_t>(RestoredCode(layout)), changedElement,
                             static_cast<int16_t>(layout)});
      base_.Set(c, r, layout);
      baseElements_.Set(c, r, layout);
    } else if (IsBlock(now)) {
      base_.Set(c, r, RestoredCode(layout));
    }
  }
  while ((1 << cellBits_) < cells) ++cellBits_;
  const size_t bits =
      static_cast<size_t>(maxBlocks_) * (cellBits_ + kColourBits) + changeable_.size();
  bytes_ = bits == 0 ? 1 : (bits + 7) / 8;
}

bool PositionKey::Encode(const Grid& grid, const Grid& elements, uint8_t* out) const {
  std::memset(out, 0, bytes_);
  BitWriter writer(out);
  const auto& cells = grid.Cells();
  int blocks = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (!IsBlock(cells[i])) continue;
    if (++blocks > maxBlocks_) return false;
    writer.Put(static_cast<uint32_t>(i), cellBits_);
    writer.Put(static_cast<uint32_t>(cells[i]), kColourBits);
  }
  writer.Flush();
  // Missing blocks stay colour 0 at cell 0, which no block has.
  const size_t skip = static_cast<size_t>(maxBlocks_) * (cellBits_ + kColourBits);
  const auto& layer = elements.Cells();
  for (size_t j = 0; j < changeable_.size(); ++j) {
    const Changeable& ch = changeable_[j];
    if (layer[ch.index] != ch.element) {
      const size_t bit = skip + j;
      out[bit >> 3] |= static_cast<uint8_t>(1u << (bit & 7));
    }
  }
  return true;
}

int PositionKey::Decode(const uint8_t* key, Grid& grid, Grid& elements) const {
  grid = base_;
  elements = baseElements_;
  const int w = base_.Width();
  const size_t skip = static_cast<size_t>(maxBlocks_) * (cellBits_ + kColourBits);
  for (size_t j = 0; j < changeable_.size(); ++j) {
    const size_t bit = skip + j;
    if ((key[bit >> 3] >> (bit & 7) & 1u) == 0) continue;
    const Changeable& ch = changeable_[j];
    grid.Set(ch.index % w, ch.index / w, ch.changedGrid);
    elements.Set(ch.index % w, ch.index / w, ch.changedElement);
  }
  BitReader reader(key);
  int blocks = 0;
  for (int b = 0; b < maxBlocks_; ++b) {
    const auto index = static_cast<int>(reader.Get(cellBits_));
    const auto colour = static_cast<int>(reader.Get(kColourBits));
    if (colour == 0) break;
    grid.Set(index % w, index / w, colour);
    ++blocks;
  }
  return blocks;
}

}  // namespace merro
