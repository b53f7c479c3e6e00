// Play on levels that this program never writes: no wall border, codes without a tile, lone
// gates, tiny sizes. Every move must keep the grid, the count and the file consistent.
#include <random>

#include "support/engine_fixture.h"

namespace merro {
namespace {

class DamagedLevelPlay : public EngineTest {};

// A level of random size and cells, drawn mostly from real codes with some that have no tile.
Rows RandomLevel(std::mt19937& random) {
  std::uniform_int_distribution<int> side(1, 7);
  std::uniform_int_distribution<int> pick(0, 99);
  std::uniform_int_distribution<int> anyCode(0, 60);
  std::uniform_int_distribution<int> block(1, 5);
  const int width = side(random);
  const int height = side(random);
  const bool border = pick(random) < 50;
  Rows rows(height, std::vector<int>(width, 0));
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      const bool edge = r == 0 || c == 0 || r == height - 1 || c == width - 1;
      const int p = pick(random);
      if (border && edge)
        rows[r][c] = 7;
      else if (p < 35)
        rows[r][c] = 0;
      else if (p < 65)
        rows[r][c] = block(random);
      else
        rows[r][c] = anyCode(random);
    }
  return rows;
}

TEST_F(DamagedLevelPlay, MovesKeepTheCountTheGridAndTheFileWhole) {
  std::mt19937 random(20261221);
  host.soundOn = false;
  int moves = 0;
  for (int number = 0; number < 400; ++number) {
    const Rows rows = RandomLevel(random);
    SCOPED_TRACE(testing::Message() << "level " << number);
    Load(rows, 0, true);
    const std::vector<uint8_t> file = dir.Read("level.zot");
    const int width = level.grid.Width();
    const int height = level.grid.Height();
    // A ring answered No circles until the player stops it.
    host.onYield = [&] {
      if (host.yields > 500) run.LevelActive = false;
    };
    std::uniform_int_distribution<int> column(-1, width);
    std::uniform_int_distribution<int> row(-1, height);
    for (int click = 0; click < 40 && run.LevelActive; ++click) {
      host.yields = 0;
      Click(column(random), row(random));
      ASSERT_EQ(engine.ClickDepth(), 0);
      ASSERT_EQ(level.grid.Width(), width);
      ASSERT_EQ(level.grid.Height(), height);
      if (engine.moveState() == MoveState::CutOff) break;
      ++moves;
      ASSERT_EQ(level.BlocksLeft, engine.CountBlocks());
      ASSERT_EQ(dir.Read("level.zot"), file);  // no visit mark stays behind
      if (level.carrier.visible) {
        ASSERT_TRUE(IsBlock(level.grid.At(level.carrier.Column(), level.carrier.Row())));
      }
    }
  }
  EXPECT_GT(moves, 4000);
}

}  // namespace
}  // namespace merro
