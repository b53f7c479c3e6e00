// Delete Log and the deletion of the logs of a range of levels.
#include "logging/log_deletion.h"

#include <algorithm>
#include <vector>

namespace merro {

namespace {

// Deletes logs by listing the byte ranges to keep and letting SwapThroughTempFile rebuild the file
// from them. Positions count from 1, a range stops just before its second number, and marker
// position 0 means none was found. The index in LoggingState is repaired only after the swap
// succeeded, so a refusal leaves its counts alone.
LogEdit Refused(LogEdit::Kind kind) { return LogEdit{kind, {}, 0}; }

}  // namespace

LogEdit DeleteLog(FileTable& files, LoggingState& state) {
  if (state.LoggingFilePath.empty()) return Refused(LogEdit::Kind::NotSelected);
  const int level = state.IndexedLevel;
  const int oldCurrent = state.CurrentLog;
  if (level == 0 || state.LogCount < 1 || oldCurrent < 1 || oldCurrent > state.LogCount)
    return Refused(LogEdit::Kind::NoLog);

  LogScanner scanner(files);
  int64_t marker = 0;
  int64_t from = 1;
  // Walks to the marker by counting, each search starting one past the last hit: for CurrentLog 3
  // the third hit is the one. Too few hits mean the index doesn't match the file, and nothing is
  // touched.
  for (int i = 0; i < oldCurrent; ++i) {
    marker = scanner.FindMarker(from, level);
    if (marker == 0) return Refused(LogEdit::Kind::NoLog);
    from = marker + 1;
  }
  const int64_t next = scanner.FindMarker(marker + 1, 0, true);
  const int64_t end = scanner.Length() + 1;
  const bool lastInFile = next == 0;

  // With 100 bytes, the marker at 41 and the next at 71, {1, 41} and {71, 101} are kept and 30
  // bytes go. For the last log the second range is empty.
  const ByteRange kept[] = {{1, marker}, {lastInFile ? end : next, end}};
  if (LogEdit swapped = SwapThroughTempFile(files, state, kept); !swapped.Ok()) return swapped;
  // Recording would otherwise go on into the log before the deleted one.
  if (lastInFile) state.RecordMoves = false;

  state.LogCount -= 1;
  if (state.LogCount > 0) {
    // LogCount is already reduced. Deleting log 3 of 3 gives 2 < 3, so log 2 becomes current;
    // deleting log 2 of 3 keeps the number 2, now held by the former log 3.
    if (state.LogCount < oldCurrent) {
      state.CurrentLog = oldCurrent - 1;
      state.CurrentLogStart = LogStartByNumber(files, level, state.CurrentLog);
    } else {
      state.CurrentLogStart = NextLogStart(files, marker, level);
    }
    SetPlaybackPosition(files, state.CurrentLogStart);
  }
  return LogEdit{LogEdit::Kind::None, {}, 1};
}

LogEdit DeleteLevelLogs(FileTable& files, LoggingState& state, int first, int last) {
  if (state.LoggingFilePath.empty()) return Refused(LogEdit::Kind::NotSelected);
  // Both are taken before the swap, as the shift of the current log is measured against them
  // afterwards.
  const int64_t playback = PlaybackPosition(files);
  const int64_t oldStart = state.CurrentLogStart;

  LogScanner scanner(files);
  const int64_t end = scanner.Length() + 1;
  std::vector<ByteRange> kept;
  int removed = 0;
  bool lastLogKept = false;
  // Each round keeps the bytes up to the next log to remove and resumes at the marker after it.
  // For logs of levels 3, 5, 5, 7 and range 5..5 it keeps the first log, then an empty range, then
  // the last.
  for (int64_t keepFrom = 1;;) {
    int64_t found = 0;
    for (int64_t m = scanner.FindMarker(keepFrom, 0, true); m != 0;
         m = scanner.FindMarker(m + 1, 0, true)) {
      const int level = LevelNumberOf(scanner.LevelFieldAt(m));
      if (level >= first && level <= last) {
        found = m;
        break;
      }
    }
    if (found == 0) {
      kept.push_back({keepFrom, end});
      lastLogKept = true;
      break;
    }
    kept.push_back({keepFrom, found});
    ++removed;
    keepFrom = scanner.FindMarker(found + 3, 0, true);
    if (keepFrom == 0) break;  // the removed log ran to the end of the file
  }

  if (LogEdit swapped = SwapThroughTempFile(files, state, kept); !swapped.Ok()) return swapped;
  if (!lastLogKept) state.RecordMoves = false;

  if (state.IndexedLevel >= first && state.IndexedLevel <= last) {
    state.LogCount = 0;
  } else if (state.IndexedLevel != 0 && state.LogCount > 0) {
    state.CurrentLogStart = LogStartByNumber(files, state.IndexedLevel, state.CurrentLog);
    if (state.CurrentLogStart == 0) {
      state.IndexedLevel = 0;  // cannot happen with an index that was right; rebuild it then
    } else {
      // Playback continues at the same place within the current log.
      const int64_t moved = playback + (state.CurrentLogStart - oldStart);
      // With the old start at 500, playback at 520 and the new start at 300, playback moves to
      // 320.
      SetPlaybackPosition(files, std::clamp<int64_t>(moved, 1, LogEndPosition(files)));
    }
  }
  return LogEdit{LogEdit::Kind::None, {}, removed};
}

}  // namespace merro
