// The compact key of a position: its blocks as one number, made of the ranks of their sets of
// standing cells per colour (or of (cell, colour) symbols where a changer may change a colour),
// or on levels too large for that as a list of symbols; then one bit per lock or tool telling
// whether it has opened or been used.
#include "engine/solver/position_key.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/solver/position_store.h"

namespace merro {

namespace {

// Writes values of up to 64 bits one after another, least significant bit first.
class BitWriter {
 public:
  explicit BitWriter(uint8_t* out) : out_(out) {}
  void Put(uint64_t value, int bits) {
    if (bits > 32) {
      Put(value & 0xffffffffu, 32);
      Put(value >> 32, bits - 32);
      return;
    }
    pending_ |= value << held_;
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
  uint64_t Get(int bits) {
    if (bits > 32) {
      const uint64_t low = Get(32);
      return low | Get(bits - 32) << 32;
    }
    while (held_ < bits) {
      const uint64_t byte = at_ < bytes_ ? in_[at_] : 0;
      ++at_;
      pending_ |= byte << held_;
      held_ += 8;
    }
    const uint64_t value = pending_ & ((uint64_t{1} << bits) - 1);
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

// The table of binomials is kept small: a level with more symbols and blocks than this takes
// the list form, whose ranks would not fit in 64 bits anyway.
constexpr size_t kMostBinomials = size_t{1} << 18;
constexpr uint64_t kTooMany = uint64_t{1} << 62;

uint64_t SaturatingAdd(uint64_t a, uint64_t b) { return a > kTooMany - b ? kTooMany : a + b; }

}  // namespace

PositionKey::PositionKey(const SolverPosition& start)
    : base_(start.grid), baseElements_(start.elements) {
  const int w = start.grid.Width();
  const int cells = static_cast<int>(start.grid.Cells().size());
  standIndex_.assign(static_cast<size_t>(cells), -1);
  std::array<int, kColours + 1> atStart{};
  bool changers = false;
  for (int i = 0; i < cells; ++i) {
    const int c = i % w, r = i / w;
    const int layout = start.layout.Contains(c, r) ? start.layout.At(c, r) : 0;
    const int now = start.grid.At(c, r);
    if (IsBlock(now)) {
      ++maxBlocks_;
      ++atStart[static_cast<size_t>(now)];
    }
    // A changer gives its colour; nothing else changes one.
    if (IsChanger(layout)) {
      changers = true;
      ++atStart[static_cast<size_t>(layout - code::kFirstChanger + 1)];
    }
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
  colourIndex_.fill(-1);
  for (int colour = 1; colour <= kColours; ++colour) {
    if (atStart[static_cast<size_t>(colour)] == 0) continue;
    colourIndex_[static_cast<size_t>(colour)] = static_cast<int8_t>(colourOf_.size());
    colourOf_.push_back(static_cast<int16_t>(colour));
  }
  const auto stands = static_cast<uint32_t>(standCell_.size());
  byColour_ = !changers;
  if (byColour_) {
    for (const int16_t colour : colourOf_)
      groups_.push_back({stands, atStart[static_cast<size_t>(colour)], {}});
  } else {
    groups_.push_back({stands * static_cast<uint32_t>(colourOf_.size()), maxBlocks_, {}});
  }
  ChooseBlockFields();
  bits_ = blockFieldBits_ + changeable_.size();
  bytes_ = std::max<size_t>(1, (bits_ + 7) / 8);
}

void PositionKey::ChooseBlockFields() {
  uint32_t symbols = 0;
  int most = 0;
  for (const Group& group : groups_) {
    symbols = std::max(symbols, group.symbols);
    most = std::max(most, group.most);
  }
  const size_t columns = static_cast<size_t>(symbols) + 1;
  const size_t rows = static_cast<size_t>(most) + 1;
  if (columns * rows <= kMostBinomials) {
    choose_.assign(columns * rows, 0);
    chooseColumns_ = columns;
    for (size_t n = 0; n < columns; ++n) {
      choose_[n] = 1;
      for (size_t k = 1; k < rows && k <= n; ++k)
        choose_[k * columns + n] =
            SaturatingAdd(choose_[(k - 1) * columns + n - 1], choose_[k * columns + n - 1]);
    }
    uint64_t keys = 1;
    for (Group& group : groups_) {
      group.setsBelow.assign(static_cast<size_t>(group.most) + 2, 0);
      for (int k = 0; k <= group.most; ++k)
        group.setsBelow[static_cast<size_t>(k) + 1] =
            SaturatingAdd(group.setsBelow[static_cast<size_t>(k)], Choose(group.symbols, k));
      const uint64_t sets = group.setsBelow.back();
      keys = sets >= kTooMany || keys >= kTooMany / sets ? kTooMany : keys * sets;
    }
    if (keys < kTooMany) {
      ranked_ = true;
      rankBits_ = static_cast<int>(std::bit_width(keys - 1));
      blockFieldBits_ = static_cast<size_t>(rankBits_);
      return;
    }
    choose_.clear();
  }
  // One group of every colour, listed.
  byColour_ = false;
  groups_ = {{static_cast<uint32_t>(standCell_.size() * colourOf_.size()), maxBlocks_, {}}};
  while ((uint64_t{1} << blockBits_) <= groups_[0].symbols) ++blockBits_;
  blockFieldBits_ = static_cast<size_t>(maxBlocks_) * blockBits_;
}

PositionKey::Symbol PositionKey::SymbolOf(int32_t stand, int colourIndex) const {
  if (byColour_) return {colourIndex, static_cast<uint32_t>(stand)};
  return {0, static_cast<uint32_t>(colourOf_.size()) * static_cast<uint32_t>(stand) +
                 static_cast<uint32_t>(colourIndex)};
}

KeyBlock PositionKey::BlockOf(int group, uint32_t symbol) const {
  if (byColour_) return {standCell_[symbol], colourOf_[static_cast<size_t>(group)]};
  const auto colours = static_cast<uint32_t>(colourOf_.size());
  return {standCell_[symbol / colours], colourOf_[symbol % colours]};
}

bool PositionKey::Encode(const std::vector<KeyBlock>& blocks, const Grid& elements,
                         uint8_t* out) const {
  if (static_cast<int>(blocks.size()) > maxBlocks_) return false;
  // A key of one word (every level of a usual size) is made in a register and stored once.
  const bool oneWord = bits_ <= 64;
  if (!oneWord) std::memset(out, 0, bytes_);
  BitWriter writer(out);
  uint64_t word = 0;
  int wordBits = 0;
  std::array<uint64_t, kColours> rank{};
  std::array<int, kColours> count{};
  for (const KeyBlock& block : blocks) {
    const int32_t stand = standIndex_[static_cast<size_t>(block.cell)];
    if (stand < 0 || !IsBlock(block.colour)) return false;
    const int colour = colourIndex_[static_cast<size_t>(block.colour)];
    if (colour < 0) return false;
    const Symbol symbol = SymbolOf(stand, colour);
    const auto g = static_cast<size_t>(symbol.group);
    if (count[g] == groups_[g].most) return false;
    ++count[g];
    if (ranked_) {
      rank[g] += Choose(symbol.symbol, count[g]);
    } else if (oneWord) {
      word |= uint64_t{1 + symbol.symbol} << wordBits;
      wordBits += blockBits_;
    } else {
      writer.Put(1 + symbol.symbol, blockBits_);
    }
  }
  // Missing blocks of a list stay 0.
  if (ranked_) {
    uint64_t key = 0;
    for (size_t g = groups_.size(); g-- > 0;)
      key = key * groups_[g].setsBelow.back() +
            groups_[g].setsBelow[static_cast<size_t>(count[g])] + rank[g];
    if (oneWord)
      word = key;
    else
      writer.Put(key, rankBits_);
  }
  const auto& layer = elements.Cells();
  if (oneWord) {
    for (size_t j = 0; j < changeable_.size(); ++j)
      if (layer[static_cast<size_t>(changeableCells_[j])] != changeable_[j].element)
        word |= uint64_t{1} << (blockFieldBits_ + j);
    StoreShort(out, word, bytes_);
    return true;
  }
  writer.Flush();
  for (size_t j = 0; j < changeable_.size(); ++j) {
    if (layer[static_cast<size_t>(changeableCells_[j])] != changeable_[j].element) {
      const size_t bit = blockFieldBits_ + j;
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
  const bool oneWord = bits_ <= 64;
  const uint64_t word = oneWord ? LoadShort(key, bytes_) : 0;
  BitReader reader(key, bytes_);
  if (ranked_) {
    uint64_t rest = oneWord ? word & ((uint64_t{1} << rankBits_) - 1) : reader.Get(rankBits_);
    for (size_t g = 0; g < groups_.size(); ++g) {
      const Group& group = groups_[g];
      uint64_t rank = rest;
      if (g + 1 < groups_.size()) {
        rank = rest % group.setsBelow.back();
        rest /= group.setsBelow.back();
      }
      int count = 0;
      while (count < group.most && group.setsBelow[static_cast<size_t>(count) + 1] <= rank) ++count;
      rank -= group.setsBelow[static_cast<size_t>(count)];
      const size_t first = blocks.size();
      blocks.resize(first + static_cast<size_t>(count));
      // The largest symbol first: the last n with C(n, k) <= what is left of the rank, found
      // by halving without a branch on the comparison, which the processor cannot foresee.
      uint32_t below = group.symbols;
      for (int k = count; k >= 1; --k) {
        const uint64_t* row = choose_.data() + static_cast<size_t>(k) * chooseColumns_;
        uint32_t low = static_cast<uint32_t>(k) - 1;  // C(low, k) = 0 <= rank
        for (uint32_t span = below - low; span > 1;) {
          const uint32_t half = span / 2;
          low = row[low + half] <= rank ? low + half : low;
          span -= half;
        }
        rank -= row[low];
        blocks[first + static_cast<size_t>(k) - 1] = BlockOf(static_cast<int>(g), low);
        below = low;
      }
    }
    // Each colour's blocks ascend; a handful in all, put in order among the others.
    if (groups_.size() > 1) SortByCell(blocks);
  } else {
    uint64_t rest = word;
    for (int b = 0; b < maxBlocks_; ++b) {
      uint32_t value;
      if (oneWord) {
        value = static_cast<uint32_t>(rest & ((uint64_t{1} << blockBits_) - 1));
        rest >>= blockBits_;
      } else {
        value = static_cast<uint32_t>(reader.Get(blockBits_));
      }
      if (value == 0) break;
      blocks.push_back(BlockOf(0, value - 1));
    }
  }
  changed.resize(changeable_.size());
  for (size_t j = 0; j < changeable_.size(); ++j) {
    const size_t bit = blockFieldBits_ + j;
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
