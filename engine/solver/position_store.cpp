// The stored positions: an open-addressing table of indices into the key array.
#include "engine/solver/position_store.h"

#include <algorithm>
#include <cstring>

namespace merro {

namespace {

constexpr size_t kFirstTableSize = 1024;

uint64_t Mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

}  // namespace

PositionStore::PositionStore(size_t keyBytes) : keyBytes_(keyBytes) {
  table_.assign(kFirstTableSize, 0);
  mask_ = kFirstTableSize - 1;
}

uint64_t PositionStore::Hash(const uint8_t* key) const {
  uint64_t h = keyBytes_;
  size_t i = 0;
  for (; i + 8 <= keyBytes_; i += 8) {
    uint64_t chunk;
    std::memcpy(&chunk, key + i, 8);
    h = Mix(h ^ chunk);
  }
  if (i < keyBytes_) {
    uint64_t chunk = 0;
    std::memcpy(&chunk, key + i, keyBytes_ - i);
    h = Mix(h ^ chunk);
  }
  return Mix(h);
}

PositionStore::Added PositionStore::Add(const uint8_t* key, uint32_t parent, uint32_t move,
                                        bool mayAdd) {
  const uint64_t hash = Hash(key);
  for (uint64_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
    const uint32_t held = table_[slot];
    if (held == 0) {
      if (!mayAdd) return {kNone, true};
      if ((parents_.size() + 1) * 2 > table_.size()) {
        Grow();
        for (slot = hash & mask_; table_[slot] != 0;) slot = (slot + 1) & mask_;
      }
      const auto index = static_cast<uint32_t>(parents_.size());
      keys_.insert(keys_.end(), key, key + keyBytes_);
      parents_.push_back(parent);
      moves_.push_back(move);
      table_[slot] = index + 1;
      return {index, true};
    }
    if (std::memcmp(Key(held - 1), key, keyBytes_) == 0) return {held - 1, false};
  }
}

void PositionStore::Grow() {
  table_.assign(table_.size() * 2, 0);
  mask_ = table_.size() - 1;
  for (uint32_t index = 0; index < parents_.size(); ++index) {
    uint64_t slot = Hash(Key(index)) & mask_;
    while (table_[slot] != 0) slot = (slot + 1) & mask_;
    table_[slot] = index + 1;
  }
}

int64_t PositionStore::BytesUsed() const {
  return static_cast<int64_t>(keys_.capacity() + (parents_.capacity() + moves_.capacity()) * 4 +
                              table_.capacity() * 4);
}

int64_t PositionStore::BytesAfterGrowth() const {
  // Each array may double when one more position comes, and the table doubles while the old
  // one is still held.
  auto after = [](size_t size, size_t capacity) {
    return size <= capacity ? capacity : std::max(capacity * 2, size);
  };
  const size_t n = parents_.size() + 1;
  int64_t bytes =
      static_cast<int64_t>(after(keys_.size() + keyBytes_, keys_.capacity()) +
                           (after(n, parents_.capacity()) + after(n, moves_.capacity())) * 4);
  const bool tableGrows = n * 2 > table_.size();
  bytes += static_cast<int64_t>(table_.size() * 4 * (tableGrows ? 3 : 1));
  return bytes;
}

}  // namespace merro
