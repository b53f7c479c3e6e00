// `zot build` of a large level text against copying the same text to a new file and syncing it,
// the least that reading the text and writing a game of about its size durably can cost; with
// the most memory the build held.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/level_text.h"

namespace merro {
namespace {

constexpr int kLevels = 1000;
constexpr int kSide = 180;

// A directory of the run with the text: levels of 180 x 180 cells of walls, arrows, gates in
// pairs and elements, without blocks, so that the par each level's note gets is found at once
// and the build's own reading and writing is what is measured.
struct Text {
  Text() {
    dir =
        std::filesystem::temp_directory_path() / ("zot-build-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    path = (dir / "levels.txt").string();
    std::ofstream out(path);
    std::string row(kSide, '.');
    for (int l = 0; l < kLevels; ++l) {
      out << "level Level " << l + 1 << "\nnote A large one.\ntime 0\nmap\n";
      for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
          const bool border = r == 0 || c == 0 || r == kSide - 1 || c == kSide - 1;
          const int pick = (r * 31 + c * 17 + l) % 41;
          int code = border ? code::kFirstWall : (pick < 6 || pick > 39 ? 0 : pick);
          if (IsBlock(code) || IsGate(code)) code = 0;
          row[static_cast<size_t>(c)] = levels::kLegend[static_cast<size_t>(code)];
        }
        if (r == 1) row.replace(2, 2, "FF");
        out << row << '\n';
      }
      out << "end\n";
    }
  }
  ~Text() { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
  std::string path;
};

const Text& TheText() {
  static const Text text;
  return text;
}

void BM_ZotBuild(benchmark::State& state) {
  const Text& text = TheText();
  const std::string game = (text.dir / "game.zot").string();
  const std::string command = std::string(MERRO_BIN_DIR) + "/zot build '" + text.path + "' '" +
                              game + "' --password ABCDEFGH >/dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("zot build failed");
  }
  rusage usage{};
  ::getrusage(RUSAGE_CHILDREN, &usage);
  state.counters["peak MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.counters["text MB"] =
      static_cast<double>(std::filesystem::file_size(text.path)) / (1024.0 * 1024.0);
  state.SetLabel(std::to_string(kLevels) + " levels of 180 x 180");
}
BENCHMARK(BM_ZotBuild)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CopyTextAndSync(benchmark::State& state) {
  const Text& text = TheText();
  const std::string copy = (text.dir / "copy.txt").string();
  std::vector<char> buffer(size_t{1} << 20);
  for (auto _ : state) {
    const int in = ::open(text.path.c_str(), O_RDONLY);
    const int out = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (ssize_t n; (n = ::read(in, buffer.data(), buffer.size())) > 0;)
      if (::write(out, buffer.data(), static_cast<size_t>(n)) != n) state.SkipWithError("write");
    ::fsync(out);
    ::close(out);
    ::close(in);
  }
  state.SetLabel("the same text");
}
BENCHMARK(BM_CopyTextAndSync)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace merro
