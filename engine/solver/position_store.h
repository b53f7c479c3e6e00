// The positions a search has seen, each stored once: fixed-length keys side by side in one
// array, with the position each was first reached from and the move that reached it.
//
// Written here rather than taken from a hash set: the keys are short byte strings of one
// length, and keeping them in one array with a table of indices costs a few bytes per position
// where a set of separate strings would cost several times the key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace merro {

class PositionStore {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  explicit PositionStore(size_t keyBytes);

  size_t Size() const { return parents_.size(); }
  const uint8_t* Key(uint32_t index) const { return keys_.data() + index * keyBytes_; }
  uint32_t Parent(uint32_t index) const { return parents_[index]; }
  uint32_t Move(uint32_t index) const { return moves_[index]; }

  // Adds the key unless it is there; returns its index and whether it was new. With `mayAdd`
  // false a new key is not added and the index is kNone.
  struct Added {
    uint32_t index;
    bool fresh;
  };
  Added Add(const uint8_t* key, uint32_t parent, uint32_t move, bool mayAdd = true);

  // The bytes held now, and what one more position may cost at most (a growth of every array).
  int64_t BytesUsed() const;
  int64_t BytesAfterGrowth() const;

 private:
  uint64_t Hash(const uint8_t* key) const;
  void Grow();

  size_t keyBytes_;
  std::vector<uint8_t> keys_;
  std::vector<uint32_t> parents_;
  std::vector<uint32_t> moves_;
  std::vector<uint32_t> table_;  // index + 1 of a stored key, 0 for an empty slot
  uint64_t mask_ = 0;
};

}  // namespace merro
