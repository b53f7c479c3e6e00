// Fuzz target: any bytes as a logging file must search, index, play back, copy, paste, renumber
// and delete without a crash, a read outside the file or a hang, and every answer must point
// into the file and keep the reading rules.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_support.h"
#include "logging/log_clipboard.h"
#include "logging/log_deletion.h"
#include "logging/log_shift.h"
#include "logging/logging_file.h"

namespace {

using namespace merro;

void Check(bool holds) {
  if (!holds) std::abort();
}

// Plays a log from its start to its end: every step moves on, and the end is met again.
void PlayThrough(LogScanner& scanner, int64_t start) {
  int64_t at = start;
  for (;;) {
    const int64_t before = at;
    const PlaybackStep step = ReadMove(scanner, at);
    if (step.kind == PlaybackStep::Kind::EndOfLog) {
      Check(at == before);
      Check(ReadMove(scanner, at).kind == PlaybackStep::Kind::EndOfLog);
      return;
    }
    Check(at > before && at <= scanner.Length() + 1);
    Check(step.line >= before && step.line < at);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::ScratchDirectory() + "/moves.log";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  FileTable files;
  LoggingState state;
  if (OpenLoggingFile(files, state, path)) return 0;

  // Every marker of any level, and the logs of the level each one names.
  LogScanner scanner(files, kLogHandle, 64);
  LogScanner moves(files, kLogHandle, 32);
  const int64_t end = scanner.Length() + 1;
  int firstLevel = 0;
  for (int64_t m = scanner.FindMarker(1, 0, true); m != 0; m = scanner.FindMarker(m + 1, 0, true)) {
    Check(m >= 1 && m + 2 < end);
    Check(scanner.Byte(m) == 13 && scanner.Byte(m + 1) == 10);
    Check(scanner.Byte(m + 2) == 'L' || scanner.Byte(m + 2) == 'l');
    const int64_t start = scanner.LineEndAfter(m + 3);
    Check(start > m && start <= end);
    PlayThrough(moves, start);
    const int level = LevelNumberOf(scanner.LevelFieldAt(m));
    if (firstLevel == 0) firstLevel = level;
  }
  const int level = firstLevel > 0 ? firstLevel : 1;
  EnsureIndex(files, state, level, false, nullptr);
  Check(state.LogCount == scanner.CountLogs(level));
  for (int n = 1; n <= state.LogCount && n <= 64; ++n) {
    const int64_t start = LogStartByNumber(files, level, n);
    Check(start > 0 && start <= end);
    PlayThrough(moves, start);
  }
  for (int i = 0; i < 4; ++i) ReadNextMove(files);
  const int highest = HighestLevel(files);
  Check(highest >= 0 && highest <= 99999);

  // The changes: copy and paste, delete one log, delete a range, shift.
  std::string clipboard;
  CopyLevelLogs(files, clipboard, level, true);
  Check(static_cast<int64_t>(clipboard.size()) <= end - 1);
  const LogEdit pasted = AppendClipboardLogs(files, state, clipboard, level == 1 ? 2 : 1);
  Check(pasted.Ok());
  if (EnsureIndex(files, state, level, false, nullptr) == false) {
    state.CurrentLog = state.LogCount;
    state.CurrentLogStart = LogStartByNumber(files, level, state.LogCount);
    const int64_t before = LogLength(files);
    Check(DeleteLog(files, state).Ok());
    Check(LogLength(files) < before);
    Check(state.LogCount == 0 ||
          state.CurrentLogStart == LogStartByNumber(files, level, state.CurrentLog));
  }
  Check(DeleteLevelLogs(files, state, 1, 1).Ok());
  Check(LogScanner(files).CountLogs(1) == 0);
  ApplyShift(files, state, "1", "1", HighestLevel(files));
  return 0;
}
