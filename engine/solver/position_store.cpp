// The seen set's shards and the lists of positions per depth.
#include "engine/solver/position_store.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace merro {

namespace {

constexpr size_t kFirstCapacity = 32;
// A shard grows by this factor once it is this full, and may fill up further while the budget
// cannot take a growth.
constexpr double kGrowAt = 0.9;
constexpr double kGrowBy = 1.25;
constexpr double kFullAt = 0.97;

uint64_t Mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

template <typename Word>
Word Load(const uint8_t* at) {
  Word word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The `bytes` bytes at `at` (1 to 8) as a little-endian number. Read as two loads of a fixed
// width that overlap rather than byte by byte into a word on the stack: a short key is read
// for every probe of the seen set, and the wide read of narrow stores just made stalls.
uint64_t LoadShort(const uint8_t* at, size_t bytes) {
  if (bytes >= 4) {
    const uint64_t low = Load<uint32_t>(at), high = Load<uint32_t>(at + bytes - 4);
    return low | high << (8 * (bytes - 4));
  }
  if (bytes >= 2) {
    const uint64_t low = Load<uint16_t>(at), high = Load<uint16_t>(at + bytes - 2);
    return low | high << (8 * (bytes - 2));
  }
  return at[0];
}

// The short keys most levels have compared as one word.
bool SameKey(const uint8_t* a, const uint8_t* b, size_t bytes) {
  if (bytes <= 8) return LoadShort(a, bytes) == LoadShort(b, bytes);
  return std::memcmp(a, b, bytes) == 0;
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
  // A key of one word is mixed once: the mix is one to one, so no two such keys share a hash.
  if (keyBytes <= 8) return Mix(LoadShort(key, keyBytes));
  uint64_t h = keyBytes;
  size_t i = 0;
  for (; i + 8 <= keyBytes; i += 8) h = Mix(h ^ Load<uint64_t>(key + i));
  if (i < keyBytes) h = Mix(h ^ LoadShort(key + i, keyBytes - i));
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

bool KeySet::Contains(const uint8_t* key, uint64_t hash) const {
  if (capacity_ == 0) return false;
  if (keyBytes_ <= 8) {
    // The probed key read once.
    const uint64_t word = LoadShort(key, keyBytes_);
    for (size_t slot = SlotOf(hash); Taken(slot); slot = slot + 1 == capacity_ ? 0 : slot + 1)
      if (LoadShort(slots_.data() + slot * keyBytes_, keyBytes_) == word) return true;
    return false;
  }
  for (size_t slot = SlotOf(hash); Taken(slot); slot = slot + 1 == capacity_ ? 0 : slot + 1)
    if (SameKey(slots_.data() + slot * keyBytes_, key, keyBytes_)) return true;
  return false;
}

KeySet::Added KeySet::Add(const uint8_t* key, uint64_t hash) {
  if (capacity_ == 0) MakeFirstTable();
  size_t slot = SlotOf(hash);
  for (;;) {
    if (!Taken(slot)) break;
    if (SameKey(slots_.data() + slot * keyBytes_, key, keyBytes_)) return Added::Seen;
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

DepthList::DepthList(size_t keyBits, size_t parents, MemoryBudget& budget)
    : keyBits_(keyBits),
      keyBytes_(std::max<size_t>(1, (keyBits + 7) / 8)),
      // The start has no parent: the largest value, kept for it.
      parentBits_(static_cast<size_t>(std::bit_width(parents))),
      budget_(budget) {
  recordBytes_ = std::max(keyBytes_, (keyBits_ + parentBits_ + 7) / 8);
  noParent_ = parentBits_ == 0 ? 0 : static_cast<uint32_t>((uint64_t{1} << parentBits_) - 1);
}

DepthList::~DepthList() { budget_.Give(Bytes()); }

void DepthList::Key(size_t index, uint8_t* out) const {
  std::memcpy(out, Record(index), keyBytes_);
  // The parent's first bits share the key's last byte.
  if (const size_t spare = keyBytes_ * 8 - keyBits_; spare > 0)
    out[keyBytes_ - 1] &= static_cast<uint8_t>(0xffu >> spare);
}

uint32_t DepthList::Parent(size_t index) const {
  const uint8_t* at = Record(index);
  uint64_t bits = 0;
  const size_t first = keyBits_ / 8, last = (keyBits_ + parentBits_ + 7) / 8;
  for (size_t i = first; i < last; ++i) bits |= uint64_t{at[i]} << (8 * (i - first));
  const auto parent =
      static_cast<uint32_t>((bits >> (keyBits_ % 8)) & ((uint64_t{1} << parentBits_) - 1));
  return parent == noParent_ ? UINT32_MAX : parent;
}

void DepthList::Put(size_t index, const uint8_t* key, uint32_t parent) {
  uint8_t* at = Record(index);
  std::memset(at, 0, recordBytes_);
  std::memcpy(at, key, keyBytes_);
  const uint64_t field = (parent == UINT32_MAX ? noParent_ : parent);
  const uint64_t bits = field << (keyBits_ % 8);
  const size_t first = keyBits_ / 8, last = (keyBits_ + parentBits_ + 7) / 8;
  for (size_t i = first; i < last; ++i) at[i] |= static_cast<uint8_t>(bits >> (8 * (i - first)));
}

bool DepthList::Extend(size_t count) {
  const size_t target = size_ + count;
  while (size_ < target) {
    if (pieces_.empty() || pieces_.back().size() == kPiece * recordBytes_) pieces_.emplace_back();
    std::vector<uint8_t>& piece = pieces_.back();
    const size_t has = piece.size() / recordBytes_;
    const size_t wanted = std::min(kPiece, has + (target - size_));
    if (wanted * recordBytes_ > piece.capacity()) {
      // The first piece grows by doubling from a few positions; every later one is made whole
      // at once.
      size_t records =
          pieces_.size() > 1 ? kPiece : std::max<size_t>(16, piece.capacity() / recordBytes_);
      while (records < wanted) records = std::min(kPiece, records * 2);
      const size_t grown = records * recordBytes_;
      if (!budget_.Take(static_cast<int64_t>(grown - piece.capacity()))) {
        if (piece.empty()) pieces_.pop_back();
        return false;
      }
      piece.reserve(grown);
    }
    piece.resize(wanted * recordBytes_);
    size_ += wanted - has;
  }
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
