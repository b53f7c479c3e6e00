// Speed of the engine without a window: moves per second on a large level, and one slide across
// the largest level against the board calls that it makes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/level.h"
#include "engine/level_start.h"
#include "engine/null_host.h"
#include "support/engine_references.h"
#include "testing/scripted_platform.h"

namespace merro {
namespace {

// A board that only counts its calls, so that the calls themselves are what is measured, and
// both sides of the comparison show how many they made.
class CountingBoard final : public BoardSurface {
 public:
  int64_t calls = 0;
  bool LoadTiles(const std::string&) override { return true; }
  void DrawTile(int, int, int) override { ++calls; }
  void Fill(int, int, int, int) override { ++calls; }
  void Clear() override { ++calls; }
  void Repaint() override { ++calls; }
  void CarrierFromBoard(int, int) override { ++calls; }
  void CarrierFromTile(int) override { ++calls; }
  void MoveCarrier(int, int) override { ++calls; }
  void ShowCarrier(bool) override { ++calls; }
  void RepaintCarrier() override { ++calls; }
  void PutCarrier(int, int) override { ++calls; }
  void ShowArrow(int, int, int) override { ++calls; }
  void HideArrow() override { ++calls; }
};

// A level of `side` x `side` cells in memory with one block at (first, first); `border` puts
// walls around it.
struct OneBlockLevel {
  OneBlockLevel(BoardSurface& board, int side, bool border)
      : host(run, level), engine(host, run, level, board, sound, clock, "") {
    Grid grid(side, side);
    for (int r = 0; r < side; ++r)
      for (int c = 0; c < side; ++c) {
        const bool edge = r == 0 || c == 0 || r == side - 1 || c == side - 1;
        grid.Set(c, r, border && edge ? code::kMadeWall : code::kEmpty);
      }
    first = border ? 1 : 0;
    last = border ? side - 2 : side - 1;
    grid.Set(first, first, 1);
    level.UseLayout(grid);
    level.elements = BuildElementLayer(grid);
    StartLevelHeadless(engine, run, level, 0, /*zotOnStart=*/false);
    engine.SetSpeed(0);
    engine.ClickCell(first, first);
  }

  RunState run;
  Level level;
  NullHost host;
  ScriptedClock clock;
  SilentSound sound;
  Engine engine;
  int first = 0;
  int last = 0;
};

// There and back along the top row of a walled 180 x 180 level: two moves per iteration.
void BM_HeadlessMoves(benchmark::State& state) {
  NullBoard board;
  OneBlockLevel level(board, kMaxSide, true);
  for (auto _ : state) {
    level.engine.ClickCell(level.last, level.first);
    level.engine.ClickCell(level.first, level.first);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_HeadlessMoves);

// The same moves done directly on an in-memory grid: the block slides over the empty cells to
// the wall, there and back, two moves per iteration.
void BM_DirectGridMoves(benchmark::State& state) {
  Grid grid(kMaxSide, kMaxSide);
  for (int r = 0; r < kMaxSide; ++r)
    for (int c = 0; c < kMaxSide; ++c) {
      const bool edge = r == 0 || c == 0 || r == kMaxSide - 1 || c == kMaxSide - 1;
      grid.Set(c, r, edge ? code::kMadeWall : code::kEmpty);
    }
  grid.Set(1, 1, 1);
  int at = 1;
  for (auto _ : state) {
    at = SlideOnGrid(grid, at, 1, kRight);
    at = SlideOnGrid(grid, at, 1, kLeft);
    benchmark::DoNotOptimize(grid.Cells().data());
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_DirectGridMoves);

// The board calls made per iteration, shown beside the time.
void CountCalls(benchmark::State& state, int64_t calls) {
  state.counters["board calls"] =
      benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
}

// One slide of 179 cells across a level without a border, at speed 0 (no wait between pixels)
// on a board that shows, so that the carrier moves pixel by pixel; there and back in turn.
void BM_SlideAcrossTheLargestLevel(benchmark::State& state) {
  CountingBoard board;
  OneBlockLevel level(board, kMaxSide, false);
  board.calls = 0;
  bool right = true;
  for (auto _ : state) {
    level.engine.ClickCell(right ? level.last : level.first, level.first);
    right = !right;
  }
  CountCalls(state, board.calls);
}
BENCHMARK(BM_SlideAcrossTheLargestLevel);

// The board calls of that slide alone, with the same arguments, there and back in turn. The
// slide's length and the carrier's row are known only at run time, as they are to the engine.
void BM_DrawingOfTheSlideAlone(benchmark::State& state) {
  CountingBoard board;
  int pixels = (kMaxSide - 1) * kCellPixels;
  int y = 0;
  benchmark::DoNotOptimize(pixels);
  benchmark::DoNotOptimize(y);
  int x = 0;
  for (auto _ : state) x = DrawSlideAlone(board, x, y, x == 0 ? 1 : -1, pixels);
  CountCalls(state, board.calls);
}
BENCHMARK(BM_DrawingOfTheSlideAlone);

// The median of `values`.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// The two sides of a comparison in turns of some microseconds each, the side that goes first
// changed from turn to turn, each side timed on its own. The load of a shared machine changes
// over seconds, so that two benchmarks run one after the other may meet different loads; two
// sides of one turn meet the same. Reported: each side's median time per item and the median of
// the turns' ratios, which a turn that the system broke into does not move.
template <class Project, class Reference>
void RunInTurns(benchmark::State& state, int itemsPerTurn, Project project, Reference reference) {
  using Clock = std::chrono::steady_clock;
  const auto timed = [](auto& side) {
    const Clock::time_point start = Clock::now();
    side();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  };
  std::vector<double> projectTimes, referenceTimes, ratios;
  bool projectFirst = true;
  for (auto _ : state) {
    double projectTime, referenceTime;
    if (projectFirst) {
      projectTime = timed(project);
      referenceTime = timed(reference);
    } else {
      referenceTime = timed(reference);
      projectTime = timed(project);
    }
    projectFirst = !projectFirst;
    projectTimes.push_back(projectTime);
    referenceTimes.push_back(referenceTime);
    ratios.push_back(projectTime / referenceTime);
  }
  state.counters["ns/item"] = Median(projectTimes) / itemsPerTurn;
  state.counters["reference ns/item"] = Median(referenceTimes) / itemsPerTurn;
  state.counters["ratio"] = Median(ratios);
}

// BM_HeadlessMoves against BM_DirectGridMoves in turns of 512 moves a side: turns long enough
// that what one side leaves in the processor's predictors is a small part of the other's turn.
void BM_HeadlessMovesInTurnsWithDirectGridMoves(benchmark::State& state) {
  constexpr int kPairs = 256;
  NullBoard board;
  OneBlockLevel level(board, kMaxSide, true);
  Grid grid = level.level.grid;
  int at = 1;
  RunInTurns(
      state, 2 * kPairs,
      [&] {
        for (int i = 0; i < kPairs; ++i) {
          level.engine.ClickCell(level.last, level.first);
          level.engine.ClickCell(level.first, level.first);
        }
      },
      [&] {
        for (int i = 0; i < kPairs; ++i) {
          at = SlideOnGrid(grid, at, 1, kRight);
          at = SlideOnGrid(grid, at, 1, kLeft);
          benchmark::DoNotOptimize(grid.Cells().data());
        }
      });
}
BENCHMARK(BM_HeadlessMovesInTurnsWithDirectGridMoves);

// BM_SlideAcrossTheLargestLevel against BM_DrawingOfTheSlideAlone, a slide a side in each turn.
void BM_SlideInTurnsWithItsDrawingAlone(benchmark::State& state) {
  CountingBoard slideBoard, drawingBoard;
  OneBlockLevel level(slideBoard, kMaxSide, false);
  slideBoard.calls = 0;
  bool right = true;
  int pixels = (kMaxSide - 1) * kCellPixels;
  int y = 0;
  benchmark::DoNotOptimize(pixels);
  benchmark::DoNotOptimize(y);
  int x = 0;
  RunInTurns(
      state, 1,
      [&] {
        level.engine.ClickCell(right ? level.last : level.first, level.first);
        right = !right;
      },
      [&] { x = DrawSlideAlone(drawingBoard, x, y, x == 0 ? 1 : -1, pixels); });
  if (slideBoard.calls != drawingBoard.calls) state.SkipWithError("the two sides made other calls");
  CountCalls(state, slideBoard.calls);
}
BENCHMARK(BM_SlideInTurnsWithItsDrawingAlone);

}  // namespace
}  // namespace merro
