// Speed of the solver on the default game's last (hardest) levels: positions and moves per
// second of the search against the engine's own moves per second on the same levels, and the
// memory the search keeps per position.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/solver/headless_engine.h"
#include "engine/solver/solver.h"
#include "game/level_text.h"

namespace merro {
namespace {

const levels::LevelText& LevelFromEnd(int fromEnd) {
  static const levels::ParseResult parsed =
      levels::ParseLevelFile(std::string(MERRO_SOURCE_DIR) + "/assets/levels/game.txt");
  return parsed.levels.at(parsed.levels.size() - fromEnd);
}

// The whole search of the level, from its start, on one thread: its moves per second are those
// of BM_EngineMoves less the cost of the keys and the seen set.
void BM_SolverSearch(benchmark::State& state) {
  const levels::LevelText& level = LevelFromEnd(static_cast<int>(state.range(0)));
  const SolverPosition start = LevelStartPosition(level.grid, GatesOf(level.grid));
  SolverLimits limits;
  limits.threads = 1;
  Solution solution;
  for (auto _ : state) {
    solution = Solve(start, limits);
    benchmark::DoNotOptimize(solution.positions);
  }
  state.SetLabel(level.name);
  const double runs = static_cast<double>(state.iterations());
  state.counters["positions/s"] = benchmark::Counter(runs * static_cast<double>(solution.positions),
                                                     benchmark::Counter::kIsRate);
  state.counters["moves/s"] = benchmark::Counter(runs * static_cast<double>(solution.movesRun),
                                                 benchmark::Counter::kIsRate);
  state.counters["bytes/position"] =
      static_cast<double>(solution.bytesUsed) / static_cast<double>(solution.positions);
  state.counters["positions"] = static_cast<double>(solution.positions);
}

// The engine alone on the same level: a walk through its positions, playing every move of
// every block from each (the position put back before each move, as any search must), with no
// keys and no storage.
void BM_EngineMoves(benchmark::State& state) {
  const levels::LevelText& level = LevelFromEnd(static_cast<int>(state.range(0)));
  const GateTable gates = GatesOf(level.grid);
  const SolverPosition start = LevelStartPosition(level.grid, gates);
  HeadlessEngine headless(level.grid, gates);
  std::mt19937 random(7);
  Grid grid = start.grid, elements = start.elements;
  std::vector<std::pair<SolverMove, Click>> next;
  int64_t moves = 0;
  for (auto _ : state) {
    next.clear();
    const int blocks = static_cast<int>(std::count_if(grid.Cells().begin(), grid.Cells().end(),
                                                      [](int16_t c) { return IsBlock(c); }));
    for (int i = 0; i < static_cast<int>(grid.Cells().size()); ++i) {
      if (!IsBlock(grid.Cells()[i])) continue;
      for (int d = 0; d < 4; ++d) {
        const SolverMove move{i % grid.Width(), i / grid.Width(), d};
        const auto send = DirectionClick(grid, move);
        if (!send) continue;
        headless.SetPosition(grid, elements, blocks);
        ++moves;
        if (headless.Play({move.column, move.row}, *send) && !headless.Solved())
          next.emplace_back(move, *send);
      }
    }
    if (next.empty()) {
      grid = start.grid;
      elements = start.elements;
      continue;
    }
    // On to a position one of the moves reached.
    const auto& [move, send] =
        next[std::uniform_int_distribution<size_t>(0, next.size() - 1)(random)];
    headless.SetPosition(grid, elements, blocks);
    ++moves;
    headless.Play({move.column, move.row}, send);
    grid = headless.level().grid;
    elements = headless.level().elements;
  }
  state.SetLabel(level.name);
  state.counters["moves/s"] =
      benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
}

// The positions a breadth-first search from the start passes through, in the order it takes
// them, up to `most`: found by the engine alone, each position kept whole.
struct WholePosition {
  Grid grid, elements;
  int blocks = 0;
};

// Every move of every block from `from`, each played by `headless` from the position put back:
// `played` is called with what Play answered.
template <class Played>
void PlayEveryMove(HeadlessEngine& headless, const WholePosition& from, Played&& played) {
  const Grid& grid = from.grid;
  for (int i = 0; i < static_cast<int>(grid.Cells().size()); ++i) {
    if (!IsBlock(grid.Cells()[static_cast<size_t>(i)])) continue;
    for (int d = 0; d < 4; ++d) {
      const SolverMove move{i % grid.Width(), i / grid.Width(), d};
      const auto send = DirectionClick(grid, move);
      if (!send) continue;
      headless.SetPosition(grid, from.elements, from.blocks);
      played(headless.Play({move.column, move.row}, *send));
    }
  }
}
std::vector<WholePosition> BreadthFirstPositions(const levels::LevelText& level, size_t most) {
  const GateTable gates = GatesOf(level.grid);
  const SolverPosition start = LevelStartPosition(level.grid, gates);
  HeadlessEngine headless(level.grid, gates);
  auto blocksOf = [](const Grid& grid) {
    return static_cast<int>(std::count_if(grid.Cells().begin(), grid.Cells().end(),
                                          [](int16_t c) { return IsBlock(c); }));
  };
  std::vector<WholePosition> positions{{start.grid, start.elements, blocksOf(start.grid)}};
  std::set<std::pair<std::vector<int16_t>, std::vector<int16_t>>> seen{
      {start.grid.Cells(), start.elements.Cells()}};
  for (size_t at = 0; at < positions.size() && positions.size() < most; ++at) {
    const WholePosition from = positions[at];
    PlayEveryMove(headless, from, [&](bool moved) {
      if (!moved || headless.Solved()) return;
      const Level& after = headless.level();
      if (seen.insert({after.grid.Cells(), after.elements.Cells()}).second)
        positions.push_back({after.grid, after.elements, blocksOf(after.grid)});
    });
  }
  return positions;
}

// The engine alone on the positions the search passes through, in its order: every move of
// every block from each, the position put back before each move, with no keys and no storage.
// Beside BM_EngineMoves, whose random walk plays moves of other positions than the search's.
void BM_EngineMovesBreadthFirst(benchmark::State& state) {
  const levels::LevelText& level = LevelFromEnd(static_cast<int>(state.range(0)));
  const std::vector<WholePosition> positions = BreadthFirstPositions(level, 20'000);
  HeadlessEngine headless(level.grid, GatesOf(level.grid));
  size_t at = 0;
  int64_t moves = 0;
  for (auto _ : state) {
    const WholePosition& from = positions[at];
    at = at + 1 == positions.size() ? 0 : at + 1;
    PlayEveryMove(headless, from, [&](bool moved) {
      ++moves;
      benchmark::DoNotOptimize(moved);
    });
  }
  state.SetLabel(level.name);
  state.counters["moves/s"] =
      benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
}

// An open room of 20 x 12 with four blocks of different colours: no block ever vanishes, so
// the search sees every position up to its limit.
Grid OpenRoom() {
  Grid room(20, 12);
  for (int r = 0; r < room.Height(); ++r)
    for (int c = 0; c < room.Width(); ++c)
      if (r == 0 || c == 0 || r == room.Height() - 1 || c == room.Width() - 1)
        room.Set(c, r, code::kFirstWall);
  room.Set(1, 1, 1);
  room.Set(18, 10, 2);
  room.Set(7, 4, 3);
  room.Set(12, 8, 4);
  room.Set(3, 9, 5);
  return room;
}

// The processor time of every thread of the process so far.
double ProcessSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The search on 1, 2, 4 and 8 threads: the default game's three hardest levels (1 to 3 from
// the end) and the open room (0), up to 2 million positions.
void BM_ParallelSearch(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  const Grid grid = which == 0 ? OpenRoom() : LevelFromEnd(which).grid;
  const SolverPosition start = LevelStartPosition(grid, GatesOf(grid));
  SolverLimits limits;
  limits.threads = static_cast<int>(state.range(1));
  limits.maxPositions = 2'000'000;
  Solution solution;
  const double cpuBefore = ProcessSeconds();
  const auto wallBefore = std::chrono::steady_clock::now();
  for (auto _ : state) {
    solution = Solve(start, limits);
    benchmark::DoNotOptimize(solution.positions);
  }
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallBefore;
  state.SetLabel(which == 0 ? "open room" : LevelFromEnd(which).name);
  // How many cores the threads kept busy: on a machine that other work loads, fewer than the
  // threads, which tells a poor rate from a poor share of the machine.
  state.counters["cores busy"] = (ProcessSeconds() - cpuBefore) / wall.count();
  const double runs = static_cast<double>(state.iterations());
  state.counters["positions/s"] = benchmark::Counter(runs * static_cast<double>(solution.positions),
                                                     benchmark::Counter::kIsRate);
  state.counters["bytes/position"] =
      static_cast<double>(solution.bytesUsed) / static_cast<double>(solution.positions);
  state.counters["positions"] = static_cast<double>(solution.positions);
}

BENCHMARK(BM_ParallelSearch)
    ->ArgsProduct({{1, 2, 3, 0}, {1, 2, 4, 8}})
    ->ArgNames({"level", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// On the processor time of its one thread, as the engine's moves beside it are, so that a
// share of the core taken by other work on a loaded machine counts against neither.
BENCHMARK(BM_SolverSearch)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineMoves)->DenseRange(1, 3);
BENCHMARK(BM_EngineMovesBreadthFirst)->DenseRange(1, 3);

}  // namespace
}  // namespace merro
