// The positions a search has seen, each stored once: a set of fixed-length keys held in place
// in open-addressing tables, split into shards by hash so that threads can fill the shards side
// by side; and, per depth, the keys of the positions first reached there with the position of
// the depth before that each came from.
//
// Written here rather than taken from a hash set: the keys are short byte strings of one
// length, held in the table itself at a high load, so that a position costs a few bytes where
// a set of separate strings would cost several times the key.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace merro {

// The bytes the search may hold, shared by the threads that fill it.
class MemoryBudget {
 public:
  explicit MemoryBudget(int64_t limit) : limit_(limit) {}
  // Takes `bytes` if they fit under the limit.
  bool Take(int64_t bytes);
  void Give(int64_t bytes) { used_.fetch_sub(bytes, std::memory_order_relaxed); }
  int64_t Used() const { return used_.load(std::memory_order_relaxed); }
  int64_t Left() const { return limit_ - Used(); }

 private:
  int64_t limit_;
  std::atomic<int64_t> used_{0};
};

// The hash of a key. A key of 8 bytes or fewer has a hash of as many bytes that no other key
// of its length shares, so the seen set can hold the hash in the key's place.
uint64_t KeyHash(const uint8_t* key, size_t keyBytes);

template <typename Word>
Word LoadWord(const uint8_t* at) {
  Word word;
  std::memcpy(&word, at, sizeof word);
  return word;
}
template <typename Word>
void StoreWord(uint8_t* at, Word word) {
  std::memcpy(at, &word, sizeof word);
}

// The `bytes` bytes at `at` (1 to 8) as a little-endian number. Read as two loads of a fixed
// width that overlap rather than byte by byte into a word on the stack: a short key is read
// for every probe of the seen set, and the wide read of narrow stores just made stalls.
inline uint64_t LoadShort(const uint8_t* at, size_t bytes) {
  if (bytes >= 4) {
    const uint64_t low = LoadWord<uint32_t>(at), high = LoadWord<uint32_t>(at + bytes - 4);
    return low | high << (8 * (bytes - 4));
  }
  if (bytes >= 2) {
    const uint64_t low = LoadWord<uint16_t>(at), high = LoadWord<uint16_t>(at + bytes - 2);
    return low | high << (8 * (bytes - 2));
  }
  return at[0];
}

// Writes the low `bytes` bytes (1 to 8) of `value` at `at`, the same way.
inline void StoreShort(uint8_t* at, uint64_t value, size_t bytes) {
  if (bytes >= 4) {
    StoreWord<uint32_t>(at + bytes - 4, static_cast<uint32_t>(value >> (8 * (bytes - 4))));
    StoreWord<uint32_t>(at, static_cast<uint32_t>(value));
  } else if (bytes >= 2) {
    StoreWord<uint16_t>(at + bytes - 2, static_cast<uint16_t>(value >> (8 * (bytes - 2))));
    StoreWord<uint16_t>(at, static_cast<uint16_t>(value));
  } else {
    at[0] = static_cast<uint8_t>(value);
  }
}

// The short keys most levels have compared and copied as one word, not through a call.
inline bool SameKey(const uint8_t* a, const uint8_t* b, size_t bytes) {
  if (bytes <= 8) return LoadShort(a, bytes) == LoadShort(b, bytes);
  return std::memcmp(a, b, bytes) == 0;
}
inline void CopyKey(uint8_t* to, const uint8_t* from, size_t bytes) {
  if (bytes <= 8)
    StoreShort(to, LoadShort(from, bytes), bytes);
  else
    std::memcpy(to, from, bytes);
}

// One shard of the seen set. A key of up to 8 bytes is held as its hash, which tells it apart
// from every other, in a table where every entry lies at least as near its own slot as those it
// passed on the way (so a look for a key that is not there ends as soon as one nearer its slot
// turns up, not at the next free slot); a hash of 0 marks a free slot, and the one key with
// that hash is kept aside. A longer key is held as it is, with a bit per slot telling it is
// taken. Shards filled side by side by different threads lie on cache lines of their own.
class alignas(64) KeySet {
 public:
  enum class Added { Fresh, Seen, Full };

  KeySet() = default;
  KeySet(const KeySet&) = delete;
  KeySet& operator=(const KeySet&) = delete;
  ~KeySet();

  void Init(size_t keyBytes, MemoryBudget& budget);
  // Adds the key with its hash unless it is there. Full when it is new but the budget cannot
  // take the growth of the table it needs.
  Added Add(const uint8_t* key, uint64_t hash);
  // Whether the key is there. Threads may ask side by side while no thread adds.
  bool Contains(const uint8_t* key, uint64_t hash) const;
  // Asks for the memory Contains(…, hash) will read first, ahead of the call.
  void Prefetch(uint64_t hash) const {
    if (capacity_ > 0) __builtin_prefetch(slots_.data() + SlotOf(hash) * keyBytes_);
  }
  size_t Size() const { return size_; }
  int64_t Bytes() const;

 private:
  size_t SlotOf(uint64_t hash) const {
    // The high part of the product: a slot for any table size, not only powers of two, that
    // grows with the hash.
    __extension__ typedef unsigned __int128 Wide;
    return static_cast<size_t>((static_cast<Wide>(hash) * capacity_) >> hashBits_);
  }
  bool Taken(size_t slot) const { return (taken_[slot >> 6] >> (slot & 63)) & 1u; }
  // Of a short key's table: the hash in a slot, and how far past its own slot it lies.
  uint64_t HashAt(size_t slot) const {
    return LoadShort(slots_.data() + slot * keyBytes_, keyBytes_);
  }
  size_t DistanceAt(size_t slot, uint64_t hash) const {
    const size_t own = SlotOf(hash);
    return slot >= own ? slot - own : slot + capacity_ - own;
  }
  void Place(uint64_t hash);  // into a short key's table, which has room for it
  bool MakeRoom();            // for one more key; false when the shard is full
  bool Grow();
  void MakeFirstTable();  // a shard has no table until its first key
  static int64_t BytesFor(size_t capacity, size_t keyBytes);

  size_t keyBytes_ = 0;
  int hashBits_ = 64;
  size_t capacity_ = 0;
  size_t size_ = 0;
  std::vector<uint8_t> slots_;
  std::vector<uint64_t> taken_;  // of a long key's table
  bool zeroHeld_ = false;        // the short key whose hash is 0
  MemoryBudget* budget_ = nullptr;
};

// The positions first reached at one depth, in the order they were found: their keys and the
// index, at the depth before, of the position each came from, packed together in the fewest
// whole bytes that hold a key's bits and any index there. Held in pieces of at most kPiece
// positions, so that a growing depth holds at most one piece of spare room, and none once it
// is complete.
class DepthList {
 public:
  static constexpr size_t kPiece = size_t{1} << 16;

  // `parents`: the number of positions at the depth before.
  DepthList(size_t keyBits, size_t parents, MemoryBudget& budget);
  DepthList(const DepthList&) = delete;
  DepthList& operator=(const DepthList&) = delete;
  ~DepthList();

  size_t Size() const { return size_; }
  size_t Pieces() const { return pieces_.size(); }
  size_t PieceSize(size_t piece) const { return pieces_[piece].size() / recordBytes_; }
  // Writes the key of position `index` (KeyBytes() bytes) into `out`.
  void Key(size_t index, uint8_t* out) const;
  uint32_t Parent(size_t index) const;
  size_t KeyBytes() const { return keyBytes_; }
  // Makes room for `count` more positions, to be filled by Put; false when the budget cannot
  // take it.
  bool Extend(size_t count);
  // Fills position `index` of those Extend made room for. Different threads may fill
  // different positions at once.
  void Put(size_t index, const uint8_t* key, uint32_t parent);
  bool Add(const uint8_t* key, uint32_t parent) {
    if (!Extend(1)) return false;
    Put(size_ - 1, key, parent);
    return true;
  }
  // Gives back the spare room of the last piece once the depth is complete.
  void Complete();
  int64_t Bytes() const;

 private:
  uint8_t* Record(size_t index) {
    return pieces_[index / kPiece].data() + (index % kPiece) * recordBytes_;
  }
  const uint8_t* Record(size_t index) const {
    return pieces_[index / kPiece].data() + (index % kPiece) * recordBytes_;
  }

  size_t keyBits_;
  size_t keyBytes_;
  size_t parentBits_;
  size_t recordBytes_;
  uint32_t noParent_;  // the parent field of the start, which has none
  MemoryBudget& budget_;
  size_t size_ = 0;
  std::vector<std::vector<uint8_t>> pieces_;
};

}  // namespace merro
