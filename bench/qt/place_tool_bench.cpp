// One cell placed during a drag over the largest level on the real board surface (a tile copy
// and a one-byte write into the working copy), against a redraw of that whole level.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>

#include "app/program.h"
#include "editor/level_editor.h"
#include "frontend/qt_board.h"
#include "game/window_layout.h"
#include "testing/scripted_platform.h"

namespace {

constexpr int kSide = 180;

// A tile sheet of flat colours, written for the run.
std::string WriteSheet(const QTemporaryDir& dir) {
  QImage sheet(merro::kTileCount * merro::kCellPixels, merro::kCellPixels, QImage::Format_RGB32);
  for (int i = 0; i < merro::kTileCount; ++i)
    sheet.setPixel(i * merro::kCellPixels, 0, qRgb(i * 5, 255 - i * 5, 0));
  const QString path = dir.filePath(QStringLiteral("all.bmp"));
  sheet.save(path, "BMP");
  return path.toStdString();
}

// A new game resized to 180 x 180 in the editor, with the whole level drawn once.
struct EditorFixture {
  EditorFixture()
      : board(dir.filePath(QStringLiteral("mark.bmp")).toStdString()),
        program(merro::Platform{ui, clock, sound, board}, dir.path().toStdString() + "/") {
    if (!board.LoadTiles(WriteSheet(dir))) std::abort();
    program.RunCommand("new");
    program.editor.window.Xsize.SetCaption(std::to_string(kSide));
    program.editor.window.Ysize.SetCaption(std::to_string(kSide));
    program.editor.window.Forward(merro::EditorEvent::apply);
    if (program.level.grid.Width() != kSide) std::abort();
    program.editor.tool.toolCode = 3;
  }
  QTemporaryDir dir;
  merro::ScriptedUi ui;
  merro::ScriptedClock clock;
  merro::SilentSound sound;
  merro::qt::QtBoard board;
  merro::Program program;
};

void PlaceOneCellDuringADrag(benchmark::State& state) {
  EditorFixture fixture;
  int step = 0;
  for (auto _ : state) {
    // The pointer wanders over the inside, one cell per mouse move.
    const int c = 1 + step % (kSide - 2);
    const int r = 1 + (step / (kSide - 2)) % (kSide - 2);
    ++step;
    fixture.program.BoardMove(1, 0, c * merro::kCellPixels + 12, r * merro::kCellPixels + 12);
    benchmark::DoNotOptimize(fixture.board.Image().constBits());
  }
  state.SetLabel("one cell of 180 x 180");
}
BENCHMARK(PlaceOneCellDuringADrag)->Unit(benchmark::kMicrosecond);

void RedrawTheWholeLevel(benchmark::State& state) {
  EditorFixture fixture;
  for (auto _ : state) {
    merro::RedrawBoard(fixture.program);
    benchmark::DoNotOptimize(fixture.board.Image().constBits());
  }
  state.SetLabel("180 x 180 cells, what a cell must not cost");
}
BENCHMARK(RedrawTheWholeLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
