// Copying the logs of a level to the special clipboard and pasting them for another level.
#include "logging/log_clipboard.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace merro {

int CopyLevelLogs(const FileTable& files, std::string& clipboardLogs, int level, bool replace) {
  if (replace) clipboardLogs.clear();
  LogScanner scanner(files);
  int copied = 0;
  for (int64_t m = scanner.FindMarker(1, level); m != 0;) {
    const int64_t next = scanner.FindMarker(m + 1, 0, true);
    const ByteRange extent{m, next != 0 ? next : scanner.Length() + 1};
    const size_t at = clipboardLogs.size();
    clipboardLogs.resize(at + static_cast<size_t>(extent.Size()));
    files.Read(kLogHandle, extent.first,
               std::span<uint8_t>(reinterpret_cast<uint8_t*>(clipboardLogs.data() + at),
                                  static_cast<size_t>(extent.Size())));
    ++copied;
    m = next != 0 ? scanner.FindMarker(next, level) : 0;
  }
  return copied;
}

namespace {

// The logs relabelled for `level`: the level field of every marker they hold is replaced, as
// the file's own search finds the markers (CR LF and "L" or "l"); a field cut short by the end
// comes out whole.
std::string Relabelled(std::string logs, const std::string& field, int& markers) {
  markers = 0;
  for (size_t i = 0; i + 2 < logs.size();) {
    if (logs[i] != '\r' || logs[i + 1] != '\n' || (logs[i + 2] != 'L' && logs[i + 2] != 'l')) {
      ++i;
      continue;
    }
    if (logs.size() < i + 3 + field.size()) logs.resize(i + 3 + field.size());
    logs.replace(i + 3, field.size(), field);
    ++markers;
    i += 3 + field.size();  // the field is digits and spaces: no marker begins inside it
  }
  return logs;
}

}  // namespace

LogEdit AppendClipboardLogs(FileTable& files, LoggingState& state, const std::string& clipboardLogs,
                            int level) {
  if (state.LoggingFilePath.empty()) return LogEdit{LogEdit::Kind::NotSelected, {}, 0};
  int markers = 0;
  const std::string logs = Relabelled(clipboardLogs, LevelField(level), markers);
  if (!logs.empty()) {
    // The file with the logs added is put in place whole: a full disk or a kill leaves it as it
    // was, never with some of the logs, or the last one cut, or with the old level's numbers.
    // Without a temporary file they are appended in one write, taken back if it fails.
    const LogPiece pieces[] = {{{1, LogEndPosition(files)}, {}}, {{}, logs}};
    const int64_t playback = PlaybackPosition(files);
    LogEdit rewritten = RewriteLog(files, state, pieces);
    if (rewritten.kind == LogEdit::Kind::NoTempFile) {
      if (auto failure = AppendToLog(files, state, logs))
        return LogEdit{LogEdit::Kind::FileError, failure, 0};
    } else if (!rewritten.Ok()) {
      return rewritten;
    }
    SetPlaybackPosition(files, playback);
  }
  LogEdit edit;
  edit.logs = markers;

  if (state.IndexedLevel == level && edit.logs > 0) {
    if (state.LogCount > 0) {
      state.LogCount += edit.logs;
    } else {
      state.IndexedLevel = 0;
      EnsureIndex(files, state, level, false, nullptr);
    }
  }
  // Recording must not go on into a log of another level.
  state.RecordMoves = false;
  return edit;
}

}  // namespace merro
