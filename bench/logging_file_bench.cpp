// Speed of the logging file on a 100 MB file of 100000 logs: counting the logs of one level
// against `grep -c` of its marker over the same file, Delete Log (the whole file rebuilt
// beside itself and renamed over it) against a plain copy of the file, and a recorded move
// taken back by Undo Move and written again by Redo Move at the end of it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "logging/log_deletion.h"
#include "logging/logging_file.h"

namespace merro {
namespace {

constexpr int kLogs = 100000;
constexpr int kLevels = 100;
constexpr int kCountedLevel = 7;
constexpr int64_t kTargetBytes = 100'000'000;

// The file, made once and removed at exit: logs of levels 1 to 100 in a fixed random order,
// each a marker and about 165 move lines, 1000 bytes a log.
class BigLog {
 public:
  BigLog() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "merrozot-logbench-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    path_ = dir_ + "/big.log";
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    uint32_t random = 12345;
    auto next = [&] { return random = random * 1664525u + 1013904223u; };
    const int64_t perLog = kTargetBytes / kLogs;
    std::string log;
    for (int i = 0; i < kLogs; ++i) {
      const int level = static_cast<int>(next() >> 8) % kLevels + 1;
      log = MarkerText(level);
      while (static_cast<int64_t>(log.size()) < perLog - 8)
        log += MoveLine({static_cast<int>(next() >> 12) % 30, static_cast<int>(next() >> 12) % 30});
      out << log;
      if (level == kCountedLevel) ++counted_;
    }
    out.close();
    size_ = static_cast<int64_t>(std::filesystem::file_size(path_));
  }
  ~BigLog() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  const std::string& Path() const { return path_; }
  std::string Work() const { return dir_ + "/work.log"; }
  std::string Copy() const { return dir_ + "/copy.log"; }
  int64_t Size() const { return size_; }
  int Counted() const { return counted_; }

 private:
  std::string dir_, path_;
  int64_t size_ = 0;
  int counted_ = 0;
};

const BigLog& Big() {
  static const BigLog big;
  return big;
}

void BM_CountLevelLogs(benchmark::State& bench) {
  FileTable files;
  LoggingState state;
  if (OpenLoggingFile(files, state, Big().Path())) {
    bench.SkipWithError("cannot open the logging file");
    return;
  }
  for (auto _ : bench) {
    state.IndexedLevel = 0;
    EnsureIndex(files, state, kCountedLevel, false, nullptr);
    benchmark::DoNotOptimize(state.LogCount);
  }
  if (state.LogCount != Big().Counted()) bench.SkipWithError("wrong count");
  bench.SetBytesProcessed(bench.iterations() * Big().Size());
  bench.counters["logs"] = state.LogCount;
}
BENCHMARK(BM_CountLevelLogs)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GrepCountOfTheMarker(benchmark::State& bench) {
  // Into a file: with its output going to /dev/null grep stops at the first match.
  const std::string command =
      "grep -c 'L" + LevelField(kCountedLevel) + "-' " + Big().Path() + " > " + Big().Copy();
  for (auto _ : bench) {
    if (std::system(command.c_str()) != 0) bench.SkipWithError("grep failed");
  }
  bench.SetBytesProcessed(bench.iterations() * Big().Size());
}
BENCHMARK(BM_GrepCountOfTheMarker)->Unit(benchmark::kMillisecond)->UseRealTime();

// Delete Log of a log in the middle of the file. Each round starts from a fresh copy.
void BM_DeleteLog(benchmark::State& bench) {
  for (auto _ : bench) {
    bench.PauseTiming();
    FileTable files;
    LoggingState state;
    std::filesystem::copy_file(Big().Path(), Big().Work(),
                               std::filesystem::copy_options::overwrite_existing);
    if (OpenLoggingFile(files, state, Big().Work())) bench.SkipWithError("cannot open");
    EnsureIndex(files, state, kCountedLevel, false, nullptr);
    state.CurrentLog = state.LogCount / 2;
    state.CurrentLogStart = LogStartByNumber(files, kCountedLevel, state.CurrentLog);
    bench.ResumeTiming();
    if (!DeleteLog(files, state).Ok()) bench.SkipWithError("Delete Log failed");
  }
  bench.SetBytesProcessed(bench.iterations() * Big().Size());
}
BENCHMARK(BM_DeleteLog)->Unit(benchmark::kMillisecond)->UseRealTime();

// One recorded click's line written at the end and cut off again, as Redo Move and Undo Move do
// while recording: neither reads nor copies the file.
void BM_UndoAndRedoOfARecordedMove(benchmark::State& bench) {
  FileTable files;
  LoggingState state;
  std::filesystem::copy_file(Big().Path(), Big().Work(),
                             std::filesystem::copy_options::overwrite_existing);
  if (OpenLoggingFile(files, state, Big().Work())) {
    bench.SkipWithError("cannot open");
    return;
  }
  for (auto _ : bench) {
    int64_t start = 0;
    if (AppendClickLine(files, state, {12, 7}, start) || CutLogBackTo(files, state, start))
      bench.SkipWithError("write failed");
  }
  if (LogLength(files) != Big().Size()) bench.SkipWithError("the file did not end as it was");
}
BENCHMARK(BM_UndoAndRedoOfARecordedMove)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PlainCopy(benchmark::State& bench) {
  for (auto _ : bench) {
    if (CopyFile(Big().Path(), Big().Copy())) bench.SkipWithError("copy failed");
  }
  bench.SetBytesProcessed(bench.iterations() * Big().Size());
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace merro
