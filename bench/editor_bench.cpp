// Speed of the editor's whole-file operations on the largest game (32600 levels of 180 x 180,
// a sparse gigabyte): Insert, Delete and Apply Size rebuild the working copy and are set against
// `cp` of the same file; Save copies it to a game file and flushes that to the disk, and is set
// against `cp` followed by `sync` of the copy. Each should stay within 1.5 times its reference.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/level_insert_delete.h"
#include "editor/level_properties.h"
#include "editor/save_game.h"
#include "game/game_file.h"
#include "testing/scripted_platform.h"

namespace merro {
namespace {

constexpr int kSide = 180;

// A working copy of `levels` sparse records (only the size and time bytes written; the cells
// read as empty floor), or dense ones (every cell written, none of them floor), in a directory of
// its own, open as handle 1 with level 1 loaded.
class BigWorkingCopy {
 public:
  explicit BigWorkingCopy(int levels, bool dense = false) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "merrozot-bench-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    copy.WorkingCopyPath = dir_ + "/T~$emp0.zot";
    copy.ScratchPath = dir_ + "/T~$emp2.zot";
    const int fd = ::open(copy.WorkingCopyPath.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    const int64_t record = RecordSize(kSide, kSide);
    bool ok = fd >= 0 && ::ftruncate(fd, 8 + record * levels) == 0;
    const uint8_t head[2] = {kSide, kSide}, tail[3] = {16, kSide, kSide};
    std::vector<uint8_t> full(static_cast<size_t>(record));
    if (dense) {
      full[0] = full[1] = kSide;
      for (size_t c = 2; c + 3 < full.size(); ++c) full[c] = static_cast<uint8_t>(6 + c % 30);
      std::copy(std::begin(tail), std::end(tail), full.end() - 3);
    }
    for (int i = 0; ok && i < levels; ++i) {
      const int64_t offset = 8 + record * i;
      ok = dense ? ::pwrite(fd, full.data(), full.size(), offset) == record
                 : ::pwrite(fd, head, 2, offset) == 2 &&
                       ::pwrite(fd, tail, 3, offset + record - 3) == 3;
    }
    if (fd >= 0) ::close(fd);
    if (!ok || files.Open(kGameHandle, copy.WorkingCopyPath)) std::abort();
    place.count = CountLevels(files, kGameHandle);
    Level loaded;
    TimeByte = LoadLevel(files, place.LevelPos, loaded);
    grid = loaded.grid;
    gates = loaded.gates;
  }
  ~BigWorkingCopy() {
    files.Close(kGameHandle);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string File(const std::string& name) const { return dir_ + "/" + name; }
  // `cp` of the working copy to `name` beside it, and `sync` of the copy when `durable`.
  std::string CopyCommand(const std::string& name, bool durable) const {
    const std::string target = "'" + File(name) + "'";
    return "cp '" + copy.WorkingCopyPath + "' " + target + (durable ? " && sync " + target : "");
  }
  // What Save is given: the password, the first level, the whole game.
  SaveInputs Inputs() const { return SaveInputs{password_, grid, 1, place.count, edited_}; }
  // Save's state for writing the game file "game.zot" beside the copy, without asking a name.
  SaveState GameFile() const {
    SaveState save;
    save.GamePath = File("game.zot");
    save.named = true;
    return save;
  }

  FileTable files;
  WorkingCopyFiles copy{files, {}, {}};
  ScriptedUi ui;
  EditorPosition place;
  Level level;
  Grid& grid = level.grid;
  GateTable& gates = level.gates;
  uint8_t TimeByte = 0;

 private:
  std::string dir_;
  const std::string password_ = "Secret12";
  const std::string edited_;
};

void Check(bool ok, benchmark::State& state) {
  if (!ok) state.SkipWithError("the operation failed");
}

// Times cp of the working copy to a new file beside it (and sync of it when `durable`); the
// copy is deleted again untimed.
void TimeCopyToNewFile(benchmark::State& state, const BigWorkingCopy& big, bool durable) {
  const std::string command = big.CopyCommand("copy.zot", durable);
  for (auto _ : state) {
    Check(std::system(command.c_str()) == 0, state);
    state.PauseTiming();
    DeleteFile(big.File("copy.zot")).Ignore();
    state.ResumeTiming();
  }
}

// Times Save of the whole game to a file of a new name (the first save of a new game, Save As);
// the file is deleted again untimed.
void TimeSaveToNewFile(benchmark::State& state, BigWorkingCopy& big) {
  for (auto _ : state) {
    SaveState save = big.GameFile();
    Check(SaveGame(big.ui, big.copy, SaveCommand::Save, big.Inputs(), save), state);
    state.PauseTiming();
    DeleteFile(save.GamePath).Ignore();
    state.ResumeTiming();
  }
}

void BM_CopyWithCp(benchmark::State& state) {
  BigWorkingCopy big(32600);
  TimeCopyToNewFile(state, big, false);
}
BENCHMARK(BM_CopyWithCp)->Unit(benchmark::kMillisecond)->Iterations(5);

// The durable copy that Save makes, for comparison: cp, then the copy flushed to the disk.
void BM_CopyWithCpAndSync(benchmark::State& state) {
  BigWorkingCopy big(32600);
  TimeCopyToNewFile(state, big, true);
}
BENCHMARK(BM_CopyWithCpAndSync)->Unit(benchmark::kMillisecond)->Iterations(5);

// Insert Before level 1 of 32599 levels (the 32600th is the most a game takes); the level is
// deleted again untimed.
void BM_InsertBefore(benchmark::State& state) {
  BigWorkingCopy big(32599);
  auto& b = big;
  for (auto _ : state) {
    Check(InsertLevel(b.ui, b.copy, InsertSide::Before, b.place, b.level, b.TimeByte, "180",
                      "180") == EditOutcome::Done,
          state);
    state.PauseTiming();
    Check(DeleteLevel(b.ui, b.copy, b.place, b.level, b.TimeByte) == EditOutcome::Done, state);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InsertBefore)->Unit(benchmark::kMillisecond)->Iterations(5);

// Delete level 1 of 32600; it is inserted again untimed.
void BM_Delete(benchmark::State& state) {
  BigWorkingCopy big(32600);
  auto& b = big;
  for (auto _ : state) {
    Check(DeleteLevel(b.ui, b.copy, b.place, b.level, b.TimeByte) == EditOutcome::Done, state);
    state.PauseTiming();
    Check(InsertLevel(b.ui, b.copy, InsertSide::Before, b.place, b.level, b.TimeByte, "180",
                      "180") == EditOutcome::Done,
          state);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Delete)->Unit(benchmark::kMillisecond)->Iterations(5);

// Apply Size on level 1 of 32600, from 180 x 180 to 179 x 179 and back, every time timed.
void BM_ApplySize(benchmark::State& state) {
  BigWorkingCopy big(32600);
  auto& b = big;
  bool smaller = true;
  for (auto _ : state) {
    const std::string side = smaller ? "179" : "180";
    Check(ApplySize(b.ui, b.copy, b.place, b.level, b.TimeByte, side, side) == EditOutcome::Done,
          state);
    smaller = !smaller;
  }
}
BENCHMARK(BM_ApplySize)->Unit(benchmark::kMillisecond)->Iterations(6);

// Save of the whole game to a file of a new name.
void BM_SaveToNewFile(benchmark::State& state) {
  BigWorkingCopy big(32600);
  TimeSaveToNewFile(state, big);
}
BENCHMARK(BM_SaveToNewFile)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same on a dense game, against cp and sync of it: here every byte is data.
void BM_CopyWithCpAndSyncDense(benchmark::State& state) {
  BigWorkingCopy big(30000, true);
  TimeCopyToNewFile(state, big, true);
  state.SetLabel("30000 dense levels of 180 x 180");
}
BENCHMARK(BM_CopyWithCpAndSyncDense)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveToNewFileDense(benchmark::State& state) {
  BigWorkingCopy big(30000, true);
  TimeSaveToNewFile(state, big);
  state.SetLabel("30000 dense levels of 180 x 180");
}
BENCHMARK(BM_SaveToNewFileDense)->Unit(benchmark::kMillisecond)->Iterations(3);

// Replacing a game file that is on the disk frees its blocks, which the file system charges to
// whoever replaces it; cp over the old game pays it as Save does.
void BM_CopyWithCpOverGameAndSync(benchmark::State& state) {
  BigWorkingCopy big(32600);
  const std::string command = big.CopyCommand("game.zot", true);
  Check(std::system(command.c_str()) == 0, state);
  for (auto _ : state) Check(std::system(command.c_str()) == 0, state);
}
BENCHMARK(BM_CopyWithCpOverGameAndSync)->Unit(benchmark::kMillisecond)->Iterations(3);

// Save over the game file saved before.
void BM_SaveOverGame(benchmark::State& state) {
  BigWorkingCopy big(32600);
  SaveState save = big.GameFile();
  Check(SaveGame(big.ui, big.copy, SaveCommand::Save, big.Inputs(), save), state);
  for (auto _ : state)
    Check(SaveGame(big.ui, big.copy, SaveCommand::Save, big.Inputs(), save), state);
}
BENCHMARK(BM_SaveOverGame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace merro
