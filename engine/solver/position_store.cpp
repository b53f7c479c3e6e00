// The seen set's shards and the lists of positions per depth.
#include "engine/solver/position_store.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace merro {

namespace {

// Entries 1 to 28 fit within 0.9 * 32 = 28.8; the 29th makes the shard ask for 32 * 1.25 = 40
// slots.
constexpr size_t kFirstCapacity = 32;
// A shard grows by this factor once it is this full, and may fill up further while the budget
// cannot take a growth.
constexpr double kGrowAt = 0.9;
constexpr double kGrowBy = 1.25;
// Must stay below 1: a probe for a long key that is absent ends only at a free slot. With 32
// slots, 31.04 allows 31 entries and leaves one free.
constexpr double kFullAt = 0.97;

// A one-to-one mix of the values of `bits` bits (8 to 64): shifts within the width and
// multiplications by odd numbers modulo 2^bits, each of which can be undone.
uint64_t MixWithin(uint64_t x, int bits) {
  // A shift by all 64 bits would be undefined, hence the case of its own. The mask drops what a
  // product carries past the width, so the result still fits the key's bytes.
  const uint64_t mask = bits == 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
  // Rounded up, so that shifting twice clears the value and each xor step undoes itself. Zero
  // stays zero, and since the mix is one-to-one, no other value becomes zero.
  const int half = (bits + 1) / 2;
  x ^= x >> half;
  x = (x * 0xff51afd7ed558ccdULL) & mask;
  x ^= x >> half;
  x = (x * 0xc4ceb9fe1a85ec53ULL) & mask;
  x ^= x >> half;
  return x;
}

uint64_t Mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

}  // namespace

// A failed exchange reloads `used`, so the limit is tested again against what other threads took
// meanwhile. A refusal leaves the count untouched.
bool MemoryBudget::Take(int64_t bytes) {
  int64_t used = used_.load(std::memory_order_relaxed);
  do {
    if (used + bytes > limit_) return false;
  } while (!used_.compare_exchange_weak(used, used + bytes, std::memory_order_relaxed));
  return true;
}

uint64_t KeyHash(const uint8_t* key, size_t keyBytes) {
  if (keyBytes <= 8) return MixWithin(LoadShort(key, keyBytes), static_cast<int>(8 * keyBytes));
  // Starts from the length and chains in whole words, then the 1 to 7 bytes left: 13 bytes give
  // one word and a tail of 5. Long keys can share a hash, so their table compares the keys
  // themselves.
  uint64_t h = keyBytes;
  size_t i = 0;
  for (; i + 8 <= keyBytes; i += 8) h = Mix(h ^ LoadWord<uint64_t>(key + i));
  if (i < keyBytes) h = Mix(h ^ LoadShort(key + i, keyBytes - i));
  return Mix(h);
}

KeySet::~KeySet() {
  if (budget_) budget_->Give(Bytes());
}

int64_t KeySet::BytesFor(size_t capacity, size_t keyBytes) {
  // Whole 64-bit words of flags: 40 slots of 12-byte keys take 480 + 8 bytes. This has to match
  // the sizes the tables are given, or the budget drifts.
  const size_t takenBits = keyBytes <= 8 ? 0 : (capacity + 63) / 64 * 8;
  return static_cast<int64_t>(capacity * keyBytes + takenBits);
}

int64_t KeySet::Bytes() const { return BytesFor(capacity_, keyBytes_); }

void KeySet::Init(size_t keyBytes, MemoryBudget& budget) {
  keyBytes_ = keyBytes;
  hashBits_ = keyBytes <= 8 ? static_cast<int>(8 * keyBytes) : 64;
  budget_ = &budget;
}

// Giving a negative amount takes it without the limit's test, so Left() can fall below zero;
// Grow() then finds nothing affordable.
void KeySet::MakeFirstTable() {
  // Taken whatever the budget, so that every shard can hold something.
  budget_->Give(-BytesFor(kFirstCapacity, keyBytes_));
  capacity_ = kFirstCapacity;
  slots_.assign(capacity_ * keyBytes_, 0);
  if (keyBytes_ > 8) taken_.assign((capacity_ + 63) / 64, 0);
}

// The hash must be nonzero and not in the table yet. An entry 2 slots from its own that meets one
// 1 slot away takes that place, and the displaced one moves on from distance 1.
void KeySet::Place(uint64_t hash) {
  size_t slot = SlotOf(hash);
  for (size_t distance = 0;; ++distance) {
    const uint64_t there = HashAt(slot);
    if (there == 0) {
      StoreShort(slots_.data() + slot * keyBytes_, hash, keyBytes_);
      return;
    }
    // The one nearer its own slot gives way and goes on.
    if (const size_t thereDistance = DistanceAt(slot, there); thereDistance < distance) {
      StoreShort(slots_.data() + slot * keyBytes_, hash, keyBytes_);
      hash = there;
      distance = thereDistance;
    }
    slot = slot + 1 == capacity_ ? 0 : slot + 1;
  }
}

bool KeySet::Grow() {
  size_t wanted = std::max(capacity_ + 1, static_cast<size_t>(capacity_ * kGrowBy));
  // Without room for the whole growth, as much of it as the budget leaves.
  const int64_t left = budget_->Left();
  const auto perSlot = static_cast<double>(keyBytes_) + (keyBytes_ <= 8 ? 0.0 : 1.0 / 8);
  // The 64 bytes held back cover the rounding of the flags up to whole words.
  const auto affordable = static_cast<size_t>(std::max(0.0, (left - 64) / perSlot));
  wanted = std::min(wanted, affordable);
  // Every growth places all entries anew, so one that gains about a thirty-second or less is
  // refused: 320 slots must become at least 331.
  if (wanted < capacity_ + capacity_ / 32 + 1) return false;
  // Both tables exist while the entries move, so the budget must hold the whole new one beside the
  // old, which is given back at the end.
  const int64_t bytes = BytesFor(wanted, keyBytes_);
  if (!budget_->Take(bytes)) return false;
  std::vector<uint8_t> oldSlots(wanted * keyBytes_, 0);
  oldSlots.swap(slots_);
  const size_t oldCapacity = capacity_;
  // Set before any entry is placed, because SlotOf() scales the hash by the capacity.
  capacity_ = wanted;
  if (keyBytes_ <= 8) {
    for (size_t s = 0; s < oldCapacity; ++s)
      if (const uint64_t hash = LoadShort(oldSlots.data() + s * keyBytes_, keyBytes_); hash != 0)
        Place(hash);
  } else {
    std::vector<uint64_t> oldTaken((wanted + 63) / 64, 0);
    oldTaken.swap(taken_);
    // The old keys are all different, so each goes to the first free slot without a comparison.
    for (size_t s = 0; s < oldCapacity; ++s) {
      if (!((oldTaken[s >> 6] >> (s & 63)) & 1u)) continue;
      const uint8_t* key = oldSlots.data() + s * keyBytes_;
      size_t slot = SlotOf(KeyHash(key, keyBytes_));
      while (Taken(slot)) slot = slot + 1 == capacity_ ? 0 : slot + 1;
      std::memcpy(slots_.data() + slot * keyBytes_, key, keyBytes_);
      taken_[slot >> 6] |= uint64_t{1} << (slot & 63);
    }
  }
  budget_->Give(BytesFor(oldCapacity, keyBytes_));
  return true;
}

bool KeySet::Contains(const uint8_t* key, uint64_t hash) const {
  if (capacity_ == 0) return false;
  if (keyBytes_ <= 8) {
    if (hash == 0) return zeroHeld_;
    // Every entry lies at least as near its own slot as this hash would, as far as it would
    // lie: an entry nearer its own slot ends the look.
    size_t slot = SlotOf(hash);
    for (size_t distance = 0;; ++distance) {
      const uint64_t there = HashAt(slot);
      if (there == hash) return true;
      if (there == 0 || DistanceAt(slot, there) < distance) return false;
      slot = slot + 1 == capacity_ ? 0 : slot + 1;
    }
  }
  // Keys are never removed, so no gap can open between a key's own slot and where it lies; the
  // first free slot proves it absent.
  for (size_t slot = SlotOf(hash); Taken(slot); slot = slot + 1 == capacity_ ? 0 : slot + 1)
    if (SameKey(slots_.data() + slot * keyBytes_, key, keyBytes_)) return true;
  return false;
}

// When the budget refuses growth, a shard of 32 slots still goes on from 28 entries to 31 before
// it counts as full.
bool KeySet::MakeRoom() {
  if (static_cast<double>(size_ + 1) <= kGrowAt * static_cast<double>(capacity_)) return true;
  return Grow() || static_cast<double>(size_ + 1) <= kFullAt * static_cast<double>(capacity_);
}

KeySet::Added KeySet::Add(const uint8_t* key, uint64_t hash) {
  if (capacity_ == 0) MakeFirstTable();
  if (keyBytes_ <= 8) {
    if (hash == 0) {
      if (zeroHeld_) return Added::Seen;
      zeroHeld_ = true;
    } else {
      // Looked up before room is made, so that a key already held neither grows the table nor
      // reports Full.
      if (Contains(key, hash)) return Added::Seen;
      if (!MakeRoom()) return Added::Full;
      Place(hash);
    }
    ++size_;
    return Added::Fresh;
  }
  size_t slot = SlotOf(hash);
  for (;;) {
    if (!Taken(slot)) break;
    if (SameKey(slots_.data() + slot * keyBytes_, key, keyBytes_)) return Added::Seen;
    slot = slot + 1 == capacity_ ? 0 : slot + 1;
  }
  if (static_cast<double>(size_ + 1) > kGrowAt * static_cast<double>(capacity_)) {
    if (Grow()) {
      // The free slot found above belonged to the old table; growth moved the entries and changed
      // the key's own slot.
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
  // With 13 key bits and 5 parents, the parent takes 3 bits and a record 2 bytes. Indices run from
  // 0 to 4, leaving 7 for no parent.
  recordBytes_ = std::max(keyBytes_, (keyBits_ + parentBits_ + 7) / 8);
  noParent_ = parentBits_ == 0 ? 0 : static_cast<uint32_t>((uint64_t{1} << parentBits_) - 1);
}

DepthList::~DepthList() { budget_.Give(Bytes()); }

// Gives back the very bytes Put() was handed, so that they compare and hash as the encoded key
// does.
void DepthList::Key(size_t index, uint8_t* out) const {
  CopyKey(out, Record(index), keyBytes_);
  // The parent's first bits share the key's last byte.
  if (const size_t spare = keyBytes_ * 8 - keyBits_; spare > 0)
    out[keyBytes_ - 1] &= static_cast<uint8_t>(0xffu >> spare);
}

uint32_t DepthList::Parent(size_t index) const {
  const uint8_t* at = Record(index);
  uint64_t bits = 0;
  // With 13 key bits and 3 parent bits, only byte 1 is read, and its top 3 bits are the parent. A
  // 32-bit index shifted by up to 7 bits spans 5 bytes, which the 64-bit word holds.
  const size_t first = keyBits_ / 8, last = (keyBits_ + parentBits_ + 7) / 8;
  for (size_t i = first; i < last; ++i) bits |= uint64_t{at[i]} << (8 * (i - first));
  const auto parent =
      static_cast<uint32_t>((bits >> (keyBits_ % 8)) & ((uint64_t{1} << parentBits_) - 1));
  return parent == noParent_ ? UINT32_MAX : parent;
}

void DepthList::Put(size_t index, const uint8_t* key, uint32_t parent) {
  uint8_t* at = Record(index);
  // The parent is or-ed in, so its bits must start at 0; the key's bits past its length must be 0
  // too. Records share no byte, which lets threads fill different ones at once.
  std::memset(at, 0, recordBytes_);
  std::memcpy(at, key, keyBytes_);
  const uint64_t field = (parent == UINT32_MAX ? noParent_ : parent);
  const uint64_t bits = field << (keyBits_ % 8);
  const size_t first = keyBits_ / 8, last = (keyBits_ + parentBits_ + 7) / 8;
  for (size_t i = first; i < last; ++i) at[i] |= static_cast<uint8_t>(bits >> (8 * (i - first)));
}

// All pieces but the last stay full, as Record() finds a position by division. After a refusal,
// Size() may already include records added before it, in earlier pieces.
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
      // Only the added capacity is charged: the 17th position doubles the first piece from 16
      // records to 32 and takes 16 records' bytes.
      if (!budget_.Take(static_cast<int64_t>(grown - piece.capacity()))) {
        // An empty piece is not left behind.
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
  // Copied into a vector of the exact size, since shrink_to_fit is only a request.
  std::vector<uint8_t> exact(piece.begin(), piece.end());
  piece.swap(exact);
  budget_.Give(spare);
}

// Counts capacity, not size, because that is what Extend() charged and what the destructor has to
// give back.
int64_t DepthList::Bytes() const {
  int64_t bytes = 0;
  for (const auto& piece : pieces_) bytes += static_cast<int64_t>(piece.capacity());
  return bytes;
}

}  // namespace merro
