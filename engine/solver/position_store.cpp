// The seen set's shards and the lists of positions per depth.
#include "engine/solver/position_store.h"

#include <algorithm>
#include <cstring>

namespace merro {

namespace {

constexpr size_t kFirstCapacity = 64;
// A shard grows by this factor once it is this full, and may fill up further while the budget
// cannot take a growth.
constexpr double kGrowAt = 0.9;
constexpr double kGrowBy = 1.4;
constexpr double kFullAt = 0.97;

uint64_t Mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

}  // namespace

bool MemoryBudget::Take(int64_t bytes) {
  int64_t used = used_.load(std::memory_order_relaxed);
  do {
    if (used + bytes > limit_) return false;
  } while (!used_.compare_exchange_weak(used, used + bytes, std::memory_order_relaxed));
  return true;
}

uint64_t KeyHash(const uint8_t* key, size_t keyBytes) {
  uint64_t h = keyBytes;
  size_t i = 0;
  for (; i + 8 <= keyBytes; i += 8) {
    uint64_t chunk;
    std::memcpy(&chunk, key + i, 8);
    h = Mix(h ^ chunk);
  }
  if (i < keyBytes) {
    uint64_t chunk = 0;
    std::memcpy(&chunk, key + i, keyBytes - i);
    h = Mix(h ^ chunk);
  }
  return Mix(h);
}

KeySet::~KeySet() {
  if (budget_) budget_->Give(Bytes());
}

int64_t KeySet::BytesFor(size_t capacity, size_t keyBytes) {
  return static_cast<int64_t>(capacity * keyBytes + (capacity + 63) / 64 * 8);
}

int64_t KeySet::Bytes() const { return BytesFor(capacity_, keyBytes_); }

void KeySet::Init(size_t keyBytes, MemoryBudget& budget) {
  keyBytes_ = keyBytes;
  budget_ = &budget;
}

void KeySet::MakeFirstTable() {
  // Taken whatever the budget, so that every shard can hold something.
  budget_->Give(-BytesFor(kFirstCapacity, keyBytes_));
  capacity_ = kFirstCapacity;
  slots_.assign(capacity_ * keyBytes_, 0);
  taken_.assign((capacity_ + 63) / 64, 0);
}

bool KeySet::Grow() {
  size_t wanted = std::max(capacity_ + 1, static_cast<size_t>(capacity_ * kGrowBy));
  // Without room for the whole growth, as much of it as the budget leaves.
  const int64_t left = budget_->Left();
  const auto perSlot = static_cast<double>(keyBytes_) + 1.0 / 8;
  const auto affordable = static_cast<size_t>(std::max(0.0, (left - 64) / perSlot));
  wanted = std::min(wanted, affordable);
  if (wanted < capacity_ + capacity_ / 32 + 1) return false;
  const int64_t bytes = BytesFor(wanted, keyBytes_);
  if (!budget_->Take(bytes)) return false;
  std::vector<uint8_t> oldSlots(wanted * keyBytes_, 0);
  std::vector<uint64_t> oldTaken((wanted + 63) / 64, 0);
  oldSlots.swap(slots_);
  oldTaken.swap(taken_);
  const size_t oldCapacity = capacity_;
  capacity_ = wanted;
  for (size_t s = 0; s < oldCapacity; ++s) {
    if (!((oldTaken[s >> 6] >> (s & 63)) & 1u)) continue;
    const uint8_t* key = oldSlots.data() + s * keyBytes_;
    size_t slot = SlotOf(KeyHash(key, keyBytes_));
    while (Taken(slot)) slot = slot + 1 == capacity_ ? 0 : slot + 1;
    std::memcpy(slots_.data() + slot * keyBytes_, key, keyBytes_);
    taken_[slot >> 6] |= uint64_t{1} << (slot & 63);
  }
  budget_->Give(BytesFor(oldCapacity, keyBytes_));
  return true;
}

KeySet::Added KeySet::Add(const uint8_t* key, uint64_t hash) {
  if (capacity_ == 0) MakeFirstTable();
  size_t slot = SlotOf(hash);
  for (;;) {
    if (!Taken(slot)) break;
    if (std::memcmp(slots_.data() + slot * keyBytes_, key, keyBytes_) == 0) return Added::Seen;
    slot = slot + 1 == capacity_ ? 0 : slot + 1;
  }
  if (static_cast<double>(size_ + 1) > kGrowAt * static_cast<double>(capacity_)) {
    if (Grow()) {
      slot = SlotOf(hash);
      while (Taken(slot)) slot = slot + 1 == capacity_ ? 0 : slot + 1;
    } else if (static_cast<double>(size_ + 1) > kFullAt * static_cast<double>(capacity_)) {
      return Added::Full;
    }
  }
  std::memcpy(slots_.data() + slot * keyBytes_, key, keyBytes_);
  taken_[slot >> 6] |= uint64_t{1} << (slot & 63);
  ++size_;
  return Added::Fresh;
}

DepthList::DepthList(size_t keyBytes, size_t parents, MemoryBudget& budget)
    : keyBytes_(keyBytes), parentBytes_(1), budget_(budget) {
  // The start has no parent: the largest value, kept for it.
  while (parentBytes_ < 4 && parents >= (size_t{1} << (8 * parentBytes_)) - 1) ++parentBytes_;
  recordBytes_ = keyBytes_ + parentBytes_;
}

DepthList::~DepthList() { budget_.Give(Bytes()); }

uint32_t DepthList::Parent(size_t index) const {
  const uint8_t* at = Key(index) + keyBytes_;
  uint32_t parent = 0;
  for (size_t i = 0; i < parentBytes_; ++i) parent |= uint32_t{at[i]} << (8 * i);
  const uint32_t none = parentBytes_ == 4 ? UINT32_MAX : (uint32_t{1} << (8 * parentBytes_)) - 1;
  return parent == none ? UINT32_MAX : parent;
}

bool DepthList::Add(const uint8_t* key, uint32_t parent) {
  if (pieces_.empty() || pieces_.back().size() == kPiece * recordBytes_) {
    // Every piece after the first is made whole at once.
    const size_t first = (size_ >= kPiece ? kPiece : 16) * recordBytes_;
    if (!budget_.Take(static_cast<int64_t>(first))) return false;
    pieces_.emplace_back();
    pieces_.back().reserve(first);
  }
  std::vector<uint8_t>& piece = pieces_.back();
  const size_t capacity = piece.capacity();
  if (piece.size() == capacity) {
    const size_t grown = std::min(kPiece * recordBytes_, capacity * 2);
    if (!budget_.Take(static_cast<int64_t>(grown - capacity))) return false;
    piece.reserve(grown);
  }
  piece.insert(piece.end(), key, key + keyBytes_);
  for (size_t i = 0; i < parentBytes_; ++i)
    piece.push_back(static_cast<uint8_t>(parent >> (8 * i)));
  ++size_;
  return true;
}

void DepthList::Complete() {
  if (pieces_.empty()) return;
  std::vector<uint8_t>& piece = pieces_.back();
  const auto spare = static_cast<int64_t>(piece.capacity() - piece.size());
  if (spare == 0) return;
  std::vector<uint8_t> exact(piece.begin(), piece.end());
  piece.swap(exact);
  budget_.Give(spare);
}

int64_t DepthList::Bytes() const {
  int64_t bytes = 0;
  for (const auto& piece : pieces_) bytes += static_cast<int64_t>(piece.capacity());
  return bytes;
}

}  // namespace merro
