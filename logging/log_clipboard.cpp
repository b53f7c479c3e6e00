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

LogEdit AppendClipboardLogs(FileTable& files, LoggingState& state, const std::string& clipboardLogs,
                            int level) {
  if (state.LoggingFilePath.empty()) return LogEdit{LogEdit::Failure::NotSelected, {}, 0};
  LogEdit edit;
  const int64_t oldLength = LogLength(files);
  if (!AppendToLog(files, clipboardLogs)) {
    edit.failure = LogEdit::Failure::FileError;
    edit.error = std::strerror(errno);
    return edit;
  }
  const std::string field = LevelField(level);
  LogScanner scanner(files);
  for (int64_t m = scanner.FindMarker(oldLength + 1, 0, true); m != 0;) {
    if (!OverwriteLog(files, m + 3, field)) {
      edit.failure = LogEdit::Failure::FileError;
      edit.error = std::strerror(errno);
      break;
    }
    ++edit.logs;
    // The written field is digits and spaces: no marker begins inside it.
    m = scanner.FindMarker(m + 3 + kLevelFieldWidth, 0, true);
  }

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
