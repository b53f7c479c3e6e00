// Speed of the game file reader on the largest game: the size-chain scan of 32600 records of
// 180 x 180 against the same number of bare two-byte reads, and loading one such record (for
// the editor, and for play with its element layer) against one read of its bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/game_file.h"
#include "game/level_start.h"

namespace merro {
namespace {

constexpr int kLevels = 32600;
constexpr int kSide = 180;

// A sparse file of the largest game, made once and deleted at exit: only the size bytes at both
// ends of each record are written, the cells read as zero (empty floor).
class BigGame {
 public:
  BigGame() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "merrozot-bench-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    path_ = dir_ + "/big.zot";
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    const int64_t record = RecordSize(kSide, kSide);
    const int64_t length = 8 + record * kLevels;
    bool ok = fd >= 0 && ::ftruncate(fd, length) == 0;
    const uint8_t sizes[2] = {kSide, kSide};
    for (int i = 0; ok && i < kLevels; ++i) {
      const int64_t offset = 8 + record * i;  // 0-based offset of the record
      ok = ::pwrite(fd, sizes, 2, offset) == 2 && ::pwrite(fd, sizes, 2, offset + record - 2) == 2;
      positions_.push_back(offset + 1);
    }
    if (fd >= 0) ::close(fd);
    if (!ok) std::abort();
  }
  ~BigGame() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  const std::string& Path() const { return path_; }
  // The 1-based position of every record.
  const std::vector<int64_t>& Positions() const { return positions_; }

 private:
  std::string dir_;
  std::string path_;
  std::vector<int64_t> positions_;
};

const BigGame& Game() {
  static const BigGame game;
  return game;
}

void BM_CountLevels(benchmark::State& state) {
  FileTable files;
  if (files.Open(kGameHandle, Game().Path())) std::abort();
  for (auto _ : state) {
    const int count = CountLevels(files, kGameHandle);
    if (count != kLevels) state.SkipWithError("wrong count");
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_CountLevels)->Unit(benchmark::kMillisecond);

// The floor the scan is measured against: a bare two-byte read at each record's position.
void BM_TwoByteReadsAtRecordStarts(benchmark::State& state) {
  FileTable files;
  if (files.Open(kGameHandle, Game().Path())) std::abort();
  uint8_t size[2];
  for (auto _ : state) {
    int64_t sum = 0;
    for (int64_t pos : Game().Positions()) {
      files.Read(kGameHandle, pos, size);
      sum += size[0];
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_TwoByteReadsAtRecordStarts)->Unit(benchmark::kMillisecond);

void BM_LoadLevel180(benchmark::State& state) {
  FileTable files;
  if (files.Open(kGameHandle, Game().Path())) std::abort();
  Level level;
  const int64_t pos = Game().Positions()[kLevels / 2];
  for (auto _ : state) {
    LoadLevel(files, pos, level);
    benchmark::DoNotOptimize(level.grid);
  }
}
BENCHMARK(BM_LoadLevel180)->Unit(benchmark::kMicrosecond);

// The load that Start makes: the same with the element layer made from the same bytes.
void BM_LoadLevelForPlay180(benchmark::State& state) {
  FileTable files;
  if (files.Open(kGameHandle, Game().Path())) std::abort();
  Level level;
  const int64_t pos = Game().Positions()[kLevels / 2];
  for (auto _ : state) {
    LoadLevelForPlay(level, files, pos);
    benchmark::DoNotOptimize(level.elements);
  }
}
BENCHMARK(BM_LoadLevelForPlay180)->Unit(benchmark::kMicrosecond);

// The floor of loading: one read of the record's bytes.
void BM_ReadOneRecord180(benchmark::State& state) {
  FileTable files;
  if (files.Open(kGameHandle, Game().Path())) std::abort();
  std::vector<uint8_t> record(RecordSize(kSide, kSide));
  const int64_t pos = Game().Positions()[kLevels / 2];
  for (auto _ : state) {
    files.Read(kGameHandle, pos, record);
    benchmark::DoNotOptimize(record.data());
  }
}
BENCHMARK(BM_ReadOneRecord180)->Unit(benchmark::kMicrosecond);

// A game of one dense level of 180 x 180: walls around, every cell inside holding an element,
// a gate in every row (the rare bytes a load must find).
class DenseGame {
 public:
  DenseGame() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "merrozot-bench-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    path_ = dir_ + "/dense.zot";
    Grid grid(kSide, kSide);
    for (int r = 0; r < kSide; ++r)
      for (int c = 0; c < kSide; ++c) {
        const bool edge = r == 0 || c == 0 || r == kSide - 1 || c == kSide - 1;
        grid.Set(c, r, edge ? code::kMadeWall : code::kFirstWall + (r * 7 + c * 3) % 34);
      }
    std::vector<uint8_t> bytes(8, 0);
    const std::vector<uint8_t> record = EncodeLevelRecord(grid, 0);
    bytes.insert(bytes.end(), record.begin(), record.end());
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      std::abort();
    ::close(fd);
  }
  ~DenseGame() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string dir_;
  std::string path_;
};

void BM_LoadDenseLevelOfGates(benchmark::State& state) {
  const DenseGame game;
  FileTable files;
  if (files.Open(kGameHandle, game.Path())) std::abort();
  Level level;
  for (auto _ : state) {
    LoadLevel(files, kFirstLevelPos, level);
    benchmark::DoNotOptimize(level.grid);
  }
}
BENCHMARK(BM_LoadDenseLevelOfGates)->Unit(benchmark::kMicrosecond);

void BM_LoadDenseLevelOfGatesForPlay(benchmark::State& state) {
  const DenseGame game;
  FileTable files;
  if (files.Open(kGameHandle, game.Path())) std::abort();
  Level level;
  for (auto _ : state) {
    LoadLevelForPlay(level, files, kFirstLevelPos);
    benchmark::DoNotOptimize(level.elements);
  }
}
BENCHMARK(BM_LoadDenseLevelOfGatesForPlay)->Unit(benchmark::kMicrosecond);

void BM_ReadDenseRecordOfGates(benchmark::State& state) {
  const DenseGame game;
  FileTable files;
  if (files.Open(kGameHandle, game.Path())) std::abort();
  std::vector<uint8_t> record(RecordSize(kSide, kSide));
  for (auto _ : state) {
    files.Read(kGameHandle, kFirstLevelPos, record);
    benchmark::DoNotOptimize(record.data());
  }
}
BENCHMARK(BM_ReadDenseRecordOfGates)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace merro
