// The zotting of like blocks that start side by side, and the depth of the largest groups and
// the longest chains of waiting blocks.
#include <functional>

#include "support/engine_fixture.h"

namespace merro {
namespace {

using Files = std::vector<std::string>;

class StartZotting : public EngineTest {};

TEST_F(StartZotting, GroupVanishesCellByCellDepthFirst) {
  // An L of three green blocks and a lone blue one.
  Load({
      {7, 7, 7, 7, 7},
      {7, 1, 1, 0, 7},
      {7, 1, 0, 2, 7},
      {7, 7, 7, 7, 7},
  });
  std::vector<Rows> atYields;
  host.onYield = [&] { atYields.push_back(GridRows()); };
  engine.ZotOnStart();
  // (1, 1), then its right neighbour (2, 1) with its four neighbours, then (1, 2) below.
  ASSERT_EQ(host.yields, 13);
  EXPECT_EQ(atYields[0][1], (std::vector<int>{7, 0, 0, 0, 7}));
  EXPECT_EQ(atYields[0][2], (std::vector<int>{7, 1, 0, 2, 7}));
  EXPECT_EQ(atYields[6][2], (std::vector<int>{7, 1, 0, 2, 7}));  // above (1, 0) before below
  EXPECT_EQ(atYields[7][2], (std::vector<int>{7, 0, 0, 2, 7}));
  EXPECT_EQ(engine.CountBlocks(), 1);
  EXPECT_EQ(sound.played, (std::vector<PlayedSound>(3, {"zot1.wav", false})));
  EXPECT_EQ(board.repaints, 15);  // five frames per cell
}

TEST_F(StartZotting, SoundPlaysEvenWithSoundOff) {
  host.soundOn = false;
  Load({{7, 7, 7, 7}, {7, 3, 3, 7}, {7, 7, 7, 7}});
  engine.ZotOnStart();
  EXPECT_EQ(sound.Files(), (Files{"zot1.wav", "zot1.wav"}));
  EXPECT_EQ(engine.CountBlocks(), 0);
}

TEST_F(StartZotting, ElementsUnderTheGroupComeBack) {
  // Blocks written over a kept element cannot come from a file; set them on the grid.
  Load({{7, 7, 7, 7, 7}, {7, 10, 33, 5, 7}, {7, 7, 7, 7, 7}});
  level.grid.Set(1, 1, 5);
  level.grid.Set(2, 1, 5);
  engine.ZotOnStart();
  EXPECT_EQ(GridRows()[1], (std::vector<int>{7, 10, 33, 0, 7}));
}

TEST_F(StartZotting, LoneBlocksAndOtherColoursStay) {
  const Rows rows = {{7, 7, 7, 7, 7}, {7, 1, 2, 1, 7}, {7, 2, 1, 2, 7}, {7, 7, 7, 7, 7}};
  Load(rows);
  engine.ZotOnStart();
  EXPECT_EQ(GridRows(), rows);
  EXPECT_EQ(host.yields, 0);
  EXPECT_TRUE(sound.played.empty());
}

TEST_F(StartZotting, LevelStartedOrStoppedMeanwhileEndsTheZotting) {
  // Three green blocks in a row; the first yield comes once all three have vanished, while the
  // zotting still has their other neighbours to look at.
  const Rows row = {{7, 7, 7, 7, 7, 7}, {7, 1, 1, 1, 0, 7}, {7, 0, 0, 0, 0, 7}, {7, 7, 7, 7, 7, 7}};
  // A level with a lone green block below the middle of that row.
  const Rows lone = {
      {7, 7, 7, 7, 7, 7}, {7, 0, 0, 0, 0, 7}, {7, 0, 1, 0, 0, 7}, {7, 7, 7, 7, 7, 7}};
  struct Case {
    const char* name;
    std::function<void(EngineTest&)> atFirstYield;
    Rows after;
  };
  const Case cases[] = {
      {"stopped",
       [](EngineTest& t) {
         t.engine.ClearMoveMemory();
         t.run.LevelActive = false;
       },
       {{7, 7, 7, 7, 7, 7}, {7, 0, 0, 0, 0, 7}, {7, 0, 0, 0, 0, 7}, {7, 7, 7, 7, 7, 7}}},
      {"another level started",
       [&lone](EngineTest& t) {
         t.engine.ClearMoveMemory();
         for (int r = 0; r < 4; ++r)
           for (int c = 0; c < 6; ++c) t.level.grid.Set(c, r, lone[r][c]);
         t.engine.ZotOnStart();
       },
       lone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load(row);
    host.yields = 0;
    sound.played.clear();
    host.atYield[1] = [this, &c] { c.atFirstYield(*this); };
    engine.ZotOnStart();
    EXPECT_EQ(host.yields, 1);
    EXPECT_EQ(sound.played.size(), 3u);
    EXPECT_EQ(GridRows(), c.after);
  }
}

Rows FullSquare(int side, int fill) {
  Rows rows(side, std::vector<int>(side, fill));
  for (int i = 0; i < side; ++i)
    rows[0][i] = rows[side - 1][i] = rows[i][0] = rows[i][side - 1] = 7;
  return rows;
}

TEST_F(StartZotting, GroupFillingTheLargestLevelVanishesWhole) {
  Load(FullSquare(kMaxSide, 4));
  const int cells = (kMaxSide - 2) * (kMaxSide - 2);
  engine.ZotOnStart();
  EXPECT_EQ(engine.CountBlocks(), 0);
  EXPECT_EQ(static_cast<int>(sound.played.size()), cells);
  EXPECT_EQ(host.yields, 1 + 4 * cells);
  EXPECT_EQ(GridRows(), FullSquare(kMaxSide, 0));
}

class DeepChain : public EngineTest {};

TEST_F(DeepChain, EveryBlockOfTheLargestLevelSetsTheNextGoing) {
  // A path snakes through the odd rows of a 180 x 180 level, joined at alternate ends through
  // the even rows, which are walls elsewhere. Every block but the first waits on an arrow that
  // points at the block before it; moving the first block frees its cell and each block in turn
  // moves up one cell, each move nested inside the one before.
  Rows rows(kMaxSide, std::vector<int>(kMaxSide, 7));
  std::vector<std::pair<int, int>> path;
  for (int r = 1; r < kMaxSide - 2; r += 2) {
    const bool rightwards = (r / 2) % 2 == 0;
    for (int i = 0; i < kMaxSide - 3; ++i)
      path.emplace_back(rightwards ? 2 + i : kMaxSide - 2 - i, r);
    if (r + 2 < kMaxSide - 2) path.emplace_back(path.back().first, r + 1);
  }
  rows[1][1] = 0;
  auto arrowTowards = [](std::pair<int, int> from, std::pair<int, int> to) {
    if (to.second < from.second) return code::kArrowUp;
    if (to.first > from.first) return code::kArrowRight;
    if (to.second > from.second) return code::kArrowDown;
    return code::kArrowLeft;
  };
  rows[1][2] = 1;
  for (size_t k = 1; k < path.size(); ++k)
    rows[path[k].second][path[k].first] = arrowTowards(path[k], path[k - 1]);
  host.soundOn = false;
  Load(rows);
  auto colourOf = [](size_t k) { return static_cast<int>(k % 2) + 1; };
  for (size_t k = 1; k < path.size(); ++k) PlaceBlockOn(path[k].first, path[k].second, colourOf(k));
  const int blocks = static_cast<int>(path.size());
  ASSERT_EQ(level.BlocksLeft, blocks);

  int deepest = 0;
  host.onYield = [&] { deepest = std::max(deepest, engine.ClickDepth()); };
  Move({2, 1}, {1, 1});

  EXPECT_EQ(deepest, blocks - 1);
  EXPECT_EQ(engine.ClickDepth(), 0);
  EXPECT_EQ(level.grid.At(1, 1), colourOf(0));
  for (size_t k = 0; k + 1 < path.size(); ++k)
    ASSERT_EQ(level.grid.At(path[k].first, path[k].second), colourOf(k + 1)) << k;
  EXPECT_EQ(level.grid.At(path.back().first, path.back().second),
            arrowTowards(path.back(), path[path.size() - 2]));
  EXPECT_EQ(level.BlocksLeft, blocks);
  EXPECT_EQ(Selected(), std::make_pair(1, 1));
}

}  // namespace
}  // namespace merro
