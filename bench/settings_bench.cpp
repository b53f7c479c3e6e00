// Speed of the settings file at start-up and exit on a 100 MB file of the user's own lines: the
// reading of every key and the writing of the six options, against one bare read and one bare
// atomic replacement of the same bytes (the floor: the program reads and writes it once each).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/program.h"
#include "game/settings.h"
#include "platform/ini_file.h"
#include "platform/replace_file.h"
#include "testing/scripted_platform.h"

namespace merro {
namespace {

constexpr size_t kFileBytes = 100u << 20;

// A program directory with a large "Mero.ini", made once and removed at exit.
class BigSettings {
 public:
  BigSettings() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "merrozot-bench-XXXXXX").string();
    dir_ = std::string(::mkdtemp(pattern.data())) + "/";
    std::string text = "[Options]\nSound=0\nSpeed=2500\n[Mine]\n";
    const std::string line = "a line of the user's own that the program keeps as it is=1\n";
    while (text.size() < kFileBytes) text += line;
    bytes_ = text;
    std::ofstream(Path(), std::ios::binary) << text;
  }
  ~BigSettings() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  const std::string& Dir() const { return dir_; }
  std::string Path() const { return dir_ + "Mero.ini"; }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string dir_;
  std::string bytes_;
};

BigSettings& Big() {
  static BigSettings big;
  return big;
}

void BM_ReadAndWriteSettings(benchmark::State& state) {
  ScriptedUi ui;
  ScriptedClock clock;
  RecordingSound sound;
  RecordingBoard board;
  Program program(Platform{ui, clock, sound, board}, Big().Dir());
  for (auto _ : state) {
    ReadSettings(program);
    WriteSettings(program);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileBytes));
}
BENCHMARK(BM_ReadAndWriteSettings)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareReadAndReplace(benchmark::State& state) {
  for (auto _ : state) {
    std::ifstream in(Big().Path(), std::ios::binary);
    std::string text(kFileBytes + 4096, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    benchmark::DoNotOptimize(text.data());
    if (ReplaceFile(Big().Path(), Big().Bytes())) state.SkipWithError("cannot write");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileBytes));
}
BENCHMARK(BM_BareReadAndReplace)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace merro
