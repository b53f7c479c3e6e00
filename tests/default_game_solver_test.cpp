// The default game proven by the solver: every level solvable, its written solution no longer
// than a shortest one by much (else the level has a shortcut its author did not mean), and the
// search growing harder through the game. Prints the table of shortest solutions.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/solver/solver.h"
#include "game/level_text.h"
#include "support/engine_fixture.h"

namespace merro {
namespace {

const std::string kLevels = std::string(MERRO_SOURCE_DIR) + "/assets/levels/game.txt";

Rows RowsOf(const Grid& grid) {
  Rows rows(grid.Height(), std::vector<int>(grid.Width()));
  for (int r = 0; r < grid.Height(); ++r)
    for (int c = 0; c < grid.Width(); ++c) rows[r][c] = grid.At(c, r);
  return rows;
}

// Plays clicks on the level as the game does (without its clock) and counts the moves among
// them: the clicks that gave the selected block a direction.
class Replayer : public EngineTest {
 public:
  void TestBody() override {}
  int Moves(const levels::LevelText& text, const std::vector<merro::Click>& clicks) {
    Load(RowsOf(text.grid), 0, /*zotOnStart=*/true);
    int moves = 0;
    for (const auto& click : clicks) {
      const bool onBlock = level.grid.Contains(click.column, click.row) &&
                           IsBlock(level.grid.At(click.column, click.row));
      const bool inLine = level.carrier.visible && (click.column == level.carrier.Column() ||
                                                    click.row == level.carrier.Row());
      if (!onBlock && inLine) ++moves;
      Click(click.column, click.row);
    }
    return moves;
  }
  bool Solved() const { return host.solved > 0 && level.BlocksLeft == 0; }
};

struct Row {
  std::string name;
  int written = 0;
  int shortest = 0;
  int64_t positions = 0;
};

TEST(DefaultGameSolver, EveryLevelIsSolvableWithoutAShortcut) {
  const levels::ParseResult parsed = levels::ParseLevelFile(kLevels);
  ASSERT_EQ(parsed.error, "");
  ASSERT_GE(parsed.levels.size(), 30u);
  // The levels are searched side by side by a few threads.
  std::vector<Solution> solutions(parsed.levels.size());
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t)
    workers.emplace_back([&] {
      for (size_t i = next++; i < parsed.levels.size(); i = next++) {
        const Grid& grid = parsed.levels[i].grid;
        SolverLimits limits;
        limits.checkKeys = true;
        limits.threads = 2;
        solutions[i] = Solve(LevelStartPosition(grid, GatesOf(grid)), limits);
      }
    });
  for (std::thread& worker : workers) worker.join();
  std::vector<Row> table;
  for (size_t i = 0; i < parsed.levels.size(); ++i) {
    const levels::LevelText& level = parsed.levels[i];
    SCOPED_TRACE(level.name);
    const Solution& solution = solutions[i];
    EXPECT_FALSE(solution.keyMismatch);
    Row row{level.name, 0, static_cast<int>(solution.moves.size()), solution.positions};
    if (solution.result != SolveResult::Solved) {
      ADD_FAILURE() << "not proven solvable";
      row.shortest = -1;
      table.push_back(row);
      continue;
    }
    {
      Replayer written;
      row.written = written.Moves(level, level.solution);
      EXPECT_TRUE(written.Solved()) << "the written solution";
    }
    {
      std::vector<merro::Click> clicks;
      for (const merro::Click& c : solution.clicks) clicks.push_back({c.column, c.row});
      Replayer found;
      EXPECT_EQ(found.Moves(level, clicks), row.shortest);
      EXPECT_TRUE(found.Solved()) << "the solver's solution";
    }
    // A written solution a quarter longer than a shortest one misses a shortcut.
    EXPECT_LE(3 * row.written, 4 * row.shortest)
        << row.written << " written, " << row.shortest << " shortest";
    table.push_back(row);
  }

  std::printf("%-4s %-26s %8s %8s %10s\n", "lvl", "name", "written", "shortest", "positions");
  for (size_t i = 0; i < table.size(); ++i)
    std::printf("%-4zu %-26s %8d %8d %10lld\n", i + 1, table[i].name.c_str(), table[i].written,
                table[i].shortest, static_cast<long long>(table[i].positions));

  // Harder through the game: each of the last five levels needs a longer search than any of
  // the first ten.
  int64_t easiest = 0;
  for (size_t i = 0; i < 10; ++i) easiest = std::max(easiest, table[i].positions);
  for (size_t i = table.size() - 5; i < table.size(); ++i)
    EXPECT_GT(table[i].positions, easiest) << table[i].name;
}

}  // namespace
}  // namespace merro
