// The solver's compact stores: a position's key gives back every placement of blocks, changed
// locks and tools on levels of each key form, and the per-depth lists give back keys and
// parents packed at any width of bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/solver/position_key.h"
#include "engine/solver/position_store.h"
#include "support/level_map.h"

namespace merro {
namespace {

SolverPosition StartOf(const Map& map) {
  const Grid layout = GridOf(map);
  return {layout, layout, BuildElementLayer(layout), GatesOf(layout)};
}

// Every way of putting up to `total` blocks on the cells a block may stand on, up to
// `most[colour]` of each colour, with every combination of the changeable cells changed or not.
// Returns the number of placements.
int64_t CheckEveryPlacement(const Map& map, size_t total,
                            const std::array<int, kColours + 1>& most) {
  const SolverPosition start = StartOf(map);
  const PositionKey key(start);
  std::vector<int32_t> stands;
  for (int32_t i = 0; i < key.Cells(); ++i)
    if (!IsWall(start.layout.Cells()[static_cast<size_t>(i)])) stands.push_back(i);
  const auto& changeable = key.ChangeableCells();
  EXPECT_LE(key.Bytes(), 8u);
  std::set<uint64_t> seen;
  std::array<int, kColours + 1> placed{};
  std::vector<KeyBlock> blocks;
  std::vector<uint8_t> bytes(key.Bytes()), decodedBytes(key.Bytes());
  Grid grid, elements, decodedGrid, decodedElements;
  int64_t placements = 0;
  // Blocks in ascending cell order: each next one on a later stand.
  auto place = [&](auto&& self, size_t from) -> void {
    for (uint32_t flags = 0; flags < (1u << changeable.size()); ++flags) {
      grid = key.BaseGrid();
      elements = key.BaseElements();
      const int w = grid.Width();
      for (size_t j = 0; j < changeable.size(); ++j) {
        const int c = changeable[j] % w, r = changeable[j] / w;
        grid.Set(c, r, key.GridCode(j, (flags >> j) & 1u));
        elements.Set(c, r, key.ElementCode(j, (flags >> j) & 1u));
      }
      for (const KeyBlock& block : blocks) grid.Set(block.cell % w, block.cell / w, block.colour);
      ASSERT_TRUE(key.Encode(blocks, elements, bytes.data()));
      // The spare bits of the last byte stay clear: the lists pack the parent into them.
      if (key.Bits() % 8 != 0) {
        EXPECT_EQ(bytes.back() >> (key.Bits() % 8), 0);
      }
      uint64_t word = 0;
      std::memcpy(&word, bytes.data(), bytes.size());
      EXPECT_TRUE(seen.insert(word).second) << "two placements share a key";
      EXPECT_EQ(key.Decode(bytes.data(), decodedGrid, decodedElements),
                static_cast<int>(blocks.size()));
      EXPECT_EQ(decodedGrid, grid);
      EXPECT_EQ(decodedElements, elements);
      ++placements;
    }
    if (blocks.size() == total) return;
    for (size_t s = from; s < stands.size(); ++s)
      for (int colour = 1; colour <= kColours; ++colour) {
        if (placed[static_cast<size_t>(colour)] == most[static_cast<size_t>(colour)]) continue;
        ++placed[static_cast<size_t>(colour)];
        blocks.push_back({stands[s], static_cast<int16_t>(colour)});
        self(self, s + 1);
        blocks.pop_back();
        --placed[static_cast<size_t>(colour)];
      }
  };
  place(place, 0);
  EXPECT_EQ(static_cast<int64_t>(seen.size()), placements);
  return placements;
}

TEST(PositionKey, GivesBackEveryPlacementOnSmallLevels) {
  {
    SCOPED_TRACE("colours kept: a rank per colour");
    // Two greens and a blue; one green may be gone, as after a zot.
    const Map kRoom = {"######", "#1.2.#", "#.#.1#", "######"};
    const PositionKey key(StartOf(kRoom));
    EXPECT_TRUE(key.Ranked());
    // 7 stands: (1 + 7 + 21) ways for the greens times (1 + 7) for the blue, in 8 bits.
    EXPECT_EQ(key.Bits(), 8u);
    // 29 placements of the greens alone, and 7 * 22 with the blue.
    EXPECT_EQ(CheckEveryPlacement(kRoom, 3, {0, 2, 1}), 183);
  }
  {
    SCOPED_TRACE("a changer: one rank over cells and colours, with a lock and a tool");
    const Map kChanger = {"######", "#1.Q.#", "#A.+1#", "######"};
    const PositionKey key(StartOf(kChanger));
    EXPECT_TRUE(key.Ranked());
    EXPECT_EQ(key.ChangeableCells().size(), 2u);
    // Either block may be blue, as both can reach the changer.
    // 1 + 2 * 8 + 4 * 28 placements, each with 4 states of the lock and the tool.
    EXPECT_EQ(CheckEveryPlacement(kChanger, 2, {0, 2, 2}), 4 * 129);
  }
}

TEST(PositionKey, ListsTheBlocksOnALevelTooLargeToRank) {
  Map map(kMaxSide, std::string(kMaxSide, '.'));
  for (int i = 0; i < kMaxSide; ++i)
    map[0][i] = map[kMaxSide - 1][i] = map[i][0] = map[i][kMaxSide - 1] = '#';
  for (int b = 0; b < 40; ++b) map[1 + b][1 + 3 * b] = "12345"[b % 5];
  map[90][90] = 'A';
  const SolverPosition start = StartOf(map);
  const PositionKey key(start);
  EXPECT_FALSE(key.Ranked());
  std::mt19937 random(5);
  std::vector<uint8_t> bytes(key.Bytes());
  Grid grid, elements;
  for (int round = 0; round < 50; ++round) {
    // Up to all 40 blocks on distinct cells, the corner cells among them now and then.
    std::vector<int32_t> cells;
    for (int r = 1; r < kMaxSide - 1; ++r)
      for (int c = 1; c < kMaxSide - 1; ++c) cells.push_back(r * kMaxSide + c);
    std::shuffle(cells.begin(), cells.end(), random);
    cells.resize(static_cast<size_t>(round % 41));
    if (round % 2) cells.push_back((kMaxSide - 2) * kMaxSide + kMaxSide - 2);
    if (cells.size() > 40) cells.erase(cells.begin());
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    Grid expected = key.BaseGrid();
    std::vector<KeyBlock> blocks;
    for (const int32_t cell : cells) {
      blocks.push_back({cell, static_cast<int16_t>(1 + random() % 5)});
      expected.Set(cell % kMaxSide, cell / kMaxSide, blocks.back().colour);
    }
    ASSERT_TRUE(key.Encode(blocks, key.BaseElements(), bytes.data()));
    EXPECT_EQ(key.Decode(bytes.data(), grid, elements), static_cast<int>(blocks.size()));
    EXPECT_EQ(grid, expected);
  }
}

TEST(PositionKey, RefusesPositionsTheLevelCannotReach) {
  const Map kRoom = {"######", "#1.2.#", "#.#.1#", "######"};
  const SolverPosition start = StartOf(kRoom);
  const PositionKey key(start);
  std::vector<uint8_t> bytes(key.Bytes());
  const int w = key.Width();
  const struct {
    const char* what;
    std::vector<KeyBlock> blocks;
  } kCases[] = {
      {"more blocks than at the start", {{w + 1, 1}, {w + 2, 1}, {w + 3, 2}, {w + 4, 2}}},
      {"a block on a wall", {{2 * w + 2, 1}}},
      {"a colour no block has and no changer gives", {{w + 1, 3}}},
      {"more of a colour than at the start", {{w + 1, 1}, {w + 2, 1}, {w + 3, 1}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(key.Encode(c.blocks, start.elements, bytes.data()));
  }
}

TEST(DepthList, GivesBackKeysAndParentsPackedAtAnyWidth) {
  std::mt19937_64 random(3);
  for (const size_t keyBits : {1u, 7u, 13u, 30u, 33u, 64u, 70u}) {
    for (const size_t parents : {size_t{0}, size_t{1}, size_t{255}, size_t{256}, size_t{70'000}}) {
      SCOPED_TRACE(std::to_string(keyBits) + " bits, " + std::to_string(parents) + " parents");
      MemoryBudget budget(int64_t{1} << 30);
      {
        DepthList list(keyBits, parents, budget);
        const size_t keyBytes = (keyBits + 7) / 8;
        // Past one piece where the parents are many.
        const size_t count = parents > 1000 ? DepthList::kPiece + 10 : 100;
        std::vector<std::vector<uint8_t>> keys(count, std::vector<uint8_t>(keyBytes));
        std::vector<uint32_t> parentOf(count);
        for (size_t i = 0; i < count; ++i) {
          for (uint8_t& byte : keys[i]) byte = static_cast<uint8_t>(random());
          if (keyBits % 8) keys[i].back() &= static_cast<uint8_t>((1u << (keyBits % 8)) - 1);
          // The start's missing parent, the last parent, and any between.
          parentOf[i] = parents == 0 || i % 7 == 0 ? UINT32_MAX
                        : i % 7 == 1               ? static_cast<uint32_t>(parents - 1)
                                                   : static_cast<uint32_t>(random() % parents);
        }
        // Half added one at a time, half put in place by a second pass as threads fill them.
        for (size_t i = 0; i < count / 2; ++i) ASSERT_TRUE(list.Add(keys[i].data(), parentOf[i]));
        ASSERT_TRUE(list.Extend(count - count / 2));
        for (size_t i = count; i-- > count / 2;) list.Put(i, keys[i].data(), parentOf[i]);
        list.Complete();
        ASSERT_EQ(list.Size(), count);
        std::vector<uint8_t> out(keyBytes);
        for (size_t i = 0; i < count; ++i) {
          list.Key(i, out.data());
          ASSERT_EQ(out, keys[i]) << i;
          ASSERT_EQ(list.Parent(i), parentOf[i]) << i;
        }
        EXPECT_EQ(budget.Used(), list.Bytes());
        EXPECT_LE(list.Bytes(), static_cast<int64_t>(count * ((keyBits + 32 + 7) / 8 + 1)));
      }
      EXPECT_EQ(budget.Used(), 0);
    }
  }
}

// Every key of one and two bytes (among them the one whose hash is 0, which a short key's
// table keeps aside), and many of every longer length: each key is fresh once and seen after,
// a key never added is not there, and the budget holds what the set holds.
TEST(KeySet, TellsEveryKeyFromEveryOtherAtEachLength) {
  std::mt19937_64 random(5);
  for (const size_t keyBytes : {1u, 2u, 3u, 5u, 8u, 9u, 13u}) {
    SCOPED_TRACE(std::to_string(keyBytes) + " bytes");
    std::vector<std::vector<uint8_t>> keys;
    if (keyBytes <= 2) {
      for (uint32_t value = 0; value < (1u << (8 * keyBytes)); ++value)
        keys.push_back({static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)});
      for (auto& key : keys) key.resize(keyBytes);
    } else {
      std::set<std::vector<uint8_t>> distinct;
      while (distinct.size() < 40'000) {
        std::vector<uint8_t> key(keyBytes);
        for (uint8_t& byte : key) byte = static_cast<uint8_t>(random());
        // Among them keys that differ only in their last two bytes or their first two, as
        // neighbouring positions do.
        const auto pattern = random() % 3;
        if (pattern == 0) std::fill(key.begin(), key.end() - 2, 0);
        if (pattern == 1) std::fill(key.begin() + 2, key.end(), 0);
        distinct.insert(key);
      }
      keys.assign(distinct.begin(), distinct.end());
    }
    std::shuffle(keys.begin(), keys.end(), random);
    // One half added and the other never, then the other way round, so that every key is
    // both.
    for (const bool firstHalf : {true, false}) {
      auto isAdded = [&](size_t i) { return (i < keys.size() / 2) == firstHalf; };
      MemoryBudget budget(int64_t{1} << 30);
      {
        KeySet set;
        set.Init(keyBytes, budget);
        size_t added = 0;
        for (size_t i = 0; i < keys.size(); ++i) {
          if (!isAdded(i)) continue;
          const uint64_t hash = KeyHash(keys[i].data(), keyBytes);
          ASSERT_FALSE(set.Contains(keys[i].data(), hash)) << i;
          ASSERT_EQ(set.Add(keys[i].data(), hash), KeySet::Added::Fresh) << i;
          ASSERT_EQ(set.Add(keys[i].data(), hash), KeySet::Added::Seen) << i;
          ++added;
        }
        EXPECT_EQ(set.Size(), added);
        for (size_t i = 0; i < keys.size(); ++i)
          ASSERT_EQ(set.Contains(keys[i].data(), KeyHash(keys[i].data(), keyBytes)), isAdded(i))
              << i;
        EXPECT_EQ(budget.Used(), set.Bytes());
        // Kept in place at a high load.
        EXPECT_LE(set.Bytes(), static_cast<int64_t>(added * (keyBytes + 1) * 3 / 2 + 64 * 9));
      }
      EXPECT_EQ(budget.Used(), 0);
    }
  }
}

// A set whose budget runs out answers Full for a new key and still knows every key it took.
TEST(KeySet, AnswersFullOnceTheBudgetIsSpentAndKeepsWhatItHas) {
  for (const size_t keyBytes : {4u, 12u}) {
    SCOPED_TRACE(std::to_string(keyBytes) + " bytes");
    MemoryBudget budget(4096);
    KeySet set;
    set.Init(keyBytes, budget);
    std::vector<std::vector<uint8_t>> taken;
    for (uint32_t value = 1;; ++value) {
      std::vector<uint8_t> key(keyBytes);
      std::memcpy(key.data(), &value, sizeof value);
      const auto added = set.Add(key.data(), KeyHash(key.data(), keyBytes));
      if (added == KeySet::Added::Full) break;
      ASSERT_EQ(added, KeySet::Added::Fresh);
      taken.push_back(key);
      ASSERT_LT(value, 10'000u) << "never full";
    }
    EXPECT_LE(budget.Used(), 4096);
    // Growing needs the old table and the new at once: a third of the budget at the least.
    EXPECT_GT(taken.size(), 4096 / (keyBytes + 1) / 3);
    for (const auto& key : taken)
      ASSERT_TRUE(set.Contains(key.data(), KeyHash(key.data(), keyBytes)));
    EXPECT_EQ(set.Size(), taken.size());
  }
}

}  // namespace
}  // namespace merro
