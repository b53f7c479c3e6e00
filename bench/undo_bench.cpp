// Undo of a move on the largest level with a long move list: the level put back and the board
// redrawn, for the last move and, one by one, for all of them back to the start.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "engine/engine.h"
#include "engine/level.h"
#include "engine/level_start.h"
#include "engine/null_host.h"
#include "game/move_list.h"

namespace merro {
namespace {

constexpr int kMoves = 1000;

// A walled 180 x 180 level with blocks of four colours scattered over it, and 1000 moves played
// on it into a move list, as the game flow keeps them.
struct PlayedLevel {
  PlayedLevel() {
    std::mt19937 random(2026);
    Grid grid(kMaxSide, kMaxSide);
    std::uniform_int_distribution<int> pick(0, 99);
    for (int r = 0; r < kMaxSide; ++r)
      for (int c = 0; c < kMaxSide; ++c) {
        const bool edge = r == 0 || c == 0 || r == kMaxSide - 1 || c == kMaxSide - 1;
        const int p = pick(random);
        grid.Set(c, r, edge || p < 3 ? code::kMadeWall : p < 8 ? 1 + p % 4 : code::kEmpty);
      }
    null.level.UseLayout(grid);
    null.level.elements = BuildElementLayer(grid);
    StartLevelHeadless(null.engine, null.run, null.level, 0);
    std::uniform_int_distribution<int> cell(1, kMaxSide - 2);
    for (int tries = 0; moves.Size() < kMoves && tries < 100 * kMoves; ++tries) {
      const int c = cell(random), r = cell(random);
      if (!IsBlock(null.level.grid.At(c, r))) continue;
      const bool alongRow = cell(random) % 2 == 0;
      const Click send = alongRow ? Click{cell(random), r} : Click{c, cell(random)};
      null.engine.ClickCell(c, r);
      const int before = null.run.MovesMade;
      moves.Begin(null.level, {c, r}, send);
      null.engine.ClickCell(send);
      if (null.run.MovesMade != before && null.run.LevelActive)
        moves.Finish(null.level, null.engine.MoveTimeAdjustment());
      else
        moves.Abandon();
    }
    if (moves.Size() != kMoves) std::abort();
  }
  NullEngine null;
  MoveList moves;
};

const PlayedLevel& Played() {
  static const PlayedLevel played;
  return played;
}

// The played level and its move list again, for the next iteration.
void Reset(benchmark::State& state, Level& level, MoveList& moves) {
  state.PauseTiming();
  level = Played().null.level;
  moves = Played().moves;
  state.ResumeTiming();
}

void Undo(Engine& engine, MoveList& moves, Level& level) {
  const MoveRecord& undone = moves.Undo(level);
  engine.ShowLevelAsItIs(undone.select);
}

// The undo of the last of the 1000 moves.
void BM_UndoLastOf1000MovesOn180x180(benchmark::State& state) {
  NullEngine null;
  MoveList moves;
  for (auto _ : state) {
    Reset(state, null.level, moves);
    Undo(null.engine, moves, null.level);
  }
}
BENCHMARK(BM_UndoLastOf1000MovesOn180x180)->Unit(benchmark::kMillisecond);

// Every move undone, one after another, back to the level's start: the time per undo is the
// time of an undo of any move of the list.
void BM_UndoEveryOneOf1000MovesOn180x180(benchmark::State& state) {
  NullEngine null;
  MoveList moves;
  for (auto _ : state) {
    Reset(state, null.level, moves);
    while (moves.CanUndo()) Undo(null.engine, moves, null.level);
  }
  state.SetItemsProcessed(state.iterations() * kMoves);
}
BENCHMARK(BM_UndoEveryOneOf1000MovesOn180x180)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace merro
