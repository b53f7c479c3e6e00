// Game files that the scan accepts but the editor never writes: records of no cells, levels
// smaller than a wall ring, levels without a wall border, codes with no tile, lone gates. Each is
// opened, started and played into every corner; the program must stay whole.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/game_file.h"
#include "game/level_run.h"
#include "game/open_game.h"
#include "support/program_fixture.h"

namespace merro {
namespace {

using Rows = std::vector<std::vector<int>>;

// A record of `columns` x `rows` cells, every cell `fill`, as a damaged file may hold one.
std::vector<uint8_t> RawRecord(int columns, int rows, uint8_t fill = 0) {
  std::vector<uint8_t> record = {static_cast<uint8_t>(columns), static_cast<uint8_t>(rows)};
  record.insert(record.end(), static_cast<size_t>(columns) * rows, fill);
  record.insert(record.end(), {0, static_cast<uint8_t>(columns), static_cast<uint8_t>(rows)});
  return record;
}

const Rows kWalled = {{7, 7, 7}, {7, 1, 7}, {7, 7, 7}};

struct DamagedGame {
  const char* name;
  std::vector<std::vector<uint8_t>> records;
  // A cell byte of 100 or more that loading corrects in the file, and what it becomes.
  int marked = -1;
  int corrected = -1;
};

std::vector<DamagedGame> DamagedGames() {
  return {
      {"no cells", {RawRecord(0, 0), LevelRecord(kWalled)}},
      {"no columns", {RawRecord(0, 4), LevelRecord(kWalled)}},
      {"no rows", {RawRecord(4, 0), LevelRecord(kWalled)}},
      {"one block alone", {RawRecord(1, 1, 1)}},
      {"two by two blocks", {LevelRecord({{1, 2}, {2, 1}})}},
      {"no wall border",
       {LevelRecord({{1, 9, 2}, {12, 0, 10}, {3, 11, 4}}),
        LevelRecord({{1, 0, 0, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, {3, 0, 0, 4}})}},
      {"codes without a tile",
       {LevelRecord({{7, 7, 7, 7, 7}, {7, 1, 49, 99, 7}, {7, 149, 0, 2, 7}, {7, 7, 7, 7, 7}})},
       149,
       49},
      {"lone gates and tools at the edge",
       {LevelRecord({{18, 0, 19}, {0, 1, 0}, {36, 0, 39}}),
        LevelRecord({{7, 7, 7, 7}, {7, 1, 22, 7}, {7, 33, 35, 7}, {7, 7, 7, 7}})}},
  };
}

class DamagedGameTest : public ProgramTest {
 protected:
  // The player closes every level card as soon as events run.
  DamagedGameTest() {
    ui.onProcessEvents = [this] {
      if (program) CloseCardIfShown();
    };
  }
  void CloseCardIfShown() {
    if (!p().card.closed) CloseLevelCard(p());
  }
  // Clicks every cell, each followed by the four ends of its row and column, while the level runs.
  void PlayIntoEveryCorner() {
    for (int y = 0; y < p().level.grid.Height(); ++y) {
      for (int x = 0; x < p().level.grid.Width(); ++x) {
        const Grid& grid = p().level.grid;
        const int lastColumn = grid.Width() - 1;
        const int lastRow = grid.Height() - 1;
        for (auto [tx, ty] :
             {std::pair{0, y}, std::pair{lastColumn, y}, std::pair{x, 0}, std::pair{x, lastRow}}) {
          if (!p().run.LevelActive) return;
          CloseCardIfShown();
          if (!p().level.grid.Contains(x, y) || !p().level.grid.Contains(tx, ty)) continue;
          p().engine.ClickCell(x, y);
          CloseCardIfShown();
          if (p().level.grid.Contains(tx, ty)) p().engine.ClickCell(tx, ty);
        }
      }
    }
  }
};

TEST_F(DamagedGameTest, OpensStartsAndPlaysWithoutHarm) {
  for (const DamagedGame& game : DamagedGames()) {
    SCOPED_TRACE(game.name);
    Restart();
    p().game.dialogFlags = kHideReadOnly;
    const std::string path = dir.Write("damaged.zot", GameBytes(game.records));
    ui.openFiles.push_back(path);
    OpenAndStartGame(p());
    ASSERT_TRUE(p().game.GameOpen);
    EXPECT_EQ(p().game.LevelCount, static_cast<int>(game.records.size()));

    for (int level = 0; level < 4 && p().run.LevelActive; ++level) {
      PlayIntoEveryCorner();
      CloseCardIfShown();
    }
    if (p().run.LevelActive) StopLevel(p());
    EXPECT_FALSE(p().run.LevelActive);
    // Play left no visit mark behind: the file is the game as it was, its marked byte corrected.
    std::vector<uint8_t> expected = GameBytes(game.records);
    std::replace(expected.begin(), expected.end(), game.marked, game.corrected);
    EXPECT_EQ(dir.Read("damaged.zot"), expected);
  }
}

}  // namespace
}  // namespace merro
