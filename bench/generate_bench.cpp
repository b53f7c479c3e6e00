// Speed of Generate on a 15 x 10 level with six blocks (three pairs of colours when the draw is
// kind): tries per second, against the solver's positions per second over the same tries and
// over the solver alone on the same arrangements, so that the time is seen to go to the search.
#include <benchmark/benchmark.h>

#include <chrono>

#include "editor/level_generator.h"
#include "editor/level_properties.h"
#include "engine/solver/solver.h"

namespace merro {
namespace {

constexpr int64_t kTries = 64;

GenerateRequest Request(int threads) {
  return {.level = NewLevelGrid({15, 10}),
          .counts = {6, 12, 2, 0, 0, 0, 0, 0},
          .minMoves = 1,
          .budget = std::chrono::minutes(10),
          .maxTries = kTries,
          .seed = 2026,
          .threads = threads,
          .limits = {.maxPositions = 50'000, .maxBytes = int64_t{64} << 20}};
}

// The whole search: drawing, the quick refusals and the solver, on `range(0)` threads.
void BM_GenerateTries(benchmark::State& state) {
  int64_t tries = 0, positions = 0;
  for (auto _ : state) {
    LevelGenerator generator(Request(static_cast<int>(state.range(0))));
    generator.Run();
    tries += generator.Tries();
    positions += generator.Positions();
  }
  state.counters["tries/s"] =
      benchmark::Counter(static_cast<double>(tries), benchmark::Counter::kIsRate);
  state.counters["positions/s"] =
      benchmark::Counter(static_cast<double>(positions), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GenerateTries)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The solver alone on the arrangements of those tries that the search runs it on.
void BM_SolverOnTheSameTries(benchmark::State& state) {
  const GenerateRequest request = Request(1);
  std::vector<SolverPosition> starts;
  for (int64_t i = 0; i < kTries; ++i) {
    const Grid level = ArrangementOf(request, i);
    if (!PlainlyUnsolvable(level)) starts.push_back(LevelStartPosition(level, GatesOf(level)));
  }
  int64_t positions = 0;
  for (auto _ : state)
    for (const SolverPosition& start : starts) positions += Solve(start, request.limits).positions;
  state.counters["positions/s"] =
      benchmark::Counter(static_cast<double>(positions), benchmark::Counter::kIsRate);
  state.counters["searched"] = static_cast<double>(starts.size());
}
// Wall-clock time, as the search's own: the two rates of positions compare.
BENCHMARK(BM_SolverOnTheSameTries)->Unit(benchmark::kMillisecond)->UseRealTime();

// Drawing alone: the arrangement and the quick refusal of every try.
void BM_DrawingOnly(benchmark::State& state) {
  const GenerateRequest request = Request(1);
  int64_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(PlainlyUnsolvable(ArrangementOf(request, i++)));
  state.counters["tries/s"] =
      benchmark::Counter(static_cast<double>(i), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawingOnly);

}  // namespace
}  // namespace merro
