// The redraw of the largest board on the real board surface, against a plain copy of an image
// of the view's size: the whole board changed, a board where one move changed two cells, and a
// scroll by one cell; in a view of the whole board and in one of a screen's size.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>
#include <memory>

#include "app/program.h"
#include "frontend/qt_board.h"
#include "testing/scripted_platform.h"

namespace {

constexpr int kSide = 180;
constexpr int kPixels = kSide * merro::kCellPixels;

// A tile sheet of flat colours, written for the run.
std::string WriteSheet(const QTemporaryDir& dir) {
  QImage sheet(merro::kTileCount * merro::kCellPixels, merro::kCellPixels, QImage::Format_RGB32);
  for (int i = 0; i < merro::kTileCount; ++i)
    for (int y = 0; y < merro::kCellPixels; ++y)
      for (int x = 0; x < merro::kCellPixels; ++x)
        sheet.setPixel(i * merro::kCellPixels + x, y, qRgb(i * 5, 255 - i * 5, (x * y) & 0xFF));
  const QString path = dir.filePath(QStringLiteral("all.bmp"));
  sheet.save(path, "BMP");
  return path.toStdString();
}

// A view of the whole board, and the part of it a 1280 x 1024 screen shows.
void ViewSizes(benchmark::internal::Benchmark* b) {
  b->Args({kPixels, kPixels})->Args({1280, 950});
}

struct RedrawFixture {
  explicit RedrawFixture(QSize view)
      : board(dir.filePath(QStringLiteral("mark.bmp")).toStdString()),
        program(merro::Platform{ui, clock, sound, board}, dir.path().toStdString() + "/") {
    if (!board.LoadTiles(WriteSheet(dir))) std::abort();
    // Walls around, every kind of tile inside, a few empty cells; the second board has another
    // tile in every cell.
    for (int i = 0; i < 2; ++i) {
      boards[i].Resize(kSide, kSide);
      for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) {
          const bool border = r == 0 || c == 0 || r == kSide - 1 || c == kSide - 1;
          boards[i].Set(c, r, border ? 6 + i : (r * 7 + c * 3 + i) % 41);
        }
    }
    // The view looks at the middle of the board, from a cell's corner, as a view scrolled by
    // its arrows does.
    board.Widget().resize(view);
    const int cell = merro::kCellPixels;
    board.ScrollTo(
        {(kPixels - view.width()) / 2 / cell * cell, (kPixels - view.height()) / 2 / cell * cell});
    program.level.grid = boards[1];
    program.engine.DrawBoard();
  }
  merro::Grid boards[2];
  QTemporaryDir dir;
  merro::ScriptedUi ui;
  merro::ScriptedClock clock;
  merro::SilentSound sound;
  merro::qt::QtBoard board;
  merro::Program program;
};

// Every cell differs from the board drawn before.
QSize ViewOf(const benchmark::State& state) {
  return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
}

void RedrawLargestBoard(benchmark::State& state) {
  RedrawFixture fixture(ViewOf(state));
  int which = 0;
  for (auto _ : state) {
    fixture.program.level.grid = fixture.boards[which];
    which = 1 - which;
    fixture.program.engine.DrawBoard();
    benchmark::DoNotOptimize(fixture.board.Image().constBits());
  }
  state.counters["image MB"] = static_cast<double>(fixture.board.Image().sizeInBytes()) / 1e6;
  state.SetLabel("180 x 180 cells");
}
BENCHMARK(RedrawLargestBoard)->Apply(ViewSizes)->Unit(benchmark::kMillisecond);

// A block moved from one cell to another since the last redraw.
void RedrawLargestBoardAfterAMove(benchmark::State& state) {
  RedrawFixture fixture(ViewOf(state));
  merro::Grid& grid = fixture.program.level.grid;
  int at = 1;
  for (auto _ : state) {
    grid.Set(at, 90, merro::code::kEmpty);
    at = at % (kSide - 3) + 1;
    grid.Set(at, 90, 1);
    fixture.program.engine.DrawBoard();
    benchmark::DoNotOptimize(fixture.board.Image().constBits());
  }
  state.SetLabel("180 x 180 cells, two changed");
}
BENCHMARK(RedrawLargestBoardAfterAMove)->Apply(ViewSizes)->Unit(benchmark::kMicrosecond);

// The view scrolled down by a cell and back, the board's image following it.
void ScrollLargestBoardByACell(benchmark::State& state) {
  RedrawFixture fixture(ViewOf(state));
  const QPoint origin = fixture.board.Widget().Origin();
  int step = 0;
  for (auto _ : state) {
    step = 1 - step;
    fixture.board.ScrollTo(origin + QPoint(0, step * merro::kCellPixels));
    benchmark::DoNotOptimize(fixture.board.Image().constBits());
  }
  state.SetLabel("180 x 180 cells");
}
BENCHMARK(ScrollLargestBoardByACell)->Args({1280, 950})->Unit(benchmark::kMillisecond);

void CopyImageOfTheSameSize(benchmark::State& state) {
  const QSize view = ViewOf(state);
  QImage source(view, QImage::Format_RGB32);
  source.fill(Qt::darkGray);
  QImage target(view, QImage::Format_RGB32);
  for (auto _ : state) {
    merro::qt::CopyPixels(source, target, 0, 0);
    benchmark::DoNotOptimize(target.constBits());
  }
  state.SetLabel("an image of the view's size");
}
BENCHMARK(CopyImageOfTheSameSize)->Apply(ViewSizes)->Unit(benchmark::kMillisecond);

}  // namespace
