// The logging file's layout, handles, searches, index, move-line reader and rebuild.
#include "logging/logging_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "logging/logging_messages.h"
#include "platform/replace_file.h"

namespace merro {

namespace {

constexpr uint8_t kCr = 13;
constexpr uint8_t kLf = 10;
constexpr int64_t kMarkerPrefix = 3;  // CR, LF, "L"
constexpr size_t kCopyChunk = 1 << 20;
// A field longer than this (spaces at its end aside) cannot be a sensible number.
constexpr size_t kLongestField = 64;
constexpr double kFarOff = 1e9;  // clicks beyond it are as far outside the grid as any

std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string SystemError() { return std::strerror(errno); }

}  // namespace

std::string LevelField(int level) {
  std::string field = std::to_string(level);
  if (field.size() < kLevelFieldWidth) field.resize(kLevelFieldWidth, ' ');
  return field;
}

std::string MarkerText(int level) { return "\r\nL" + LevelField(level) + "-\r\n"; }

std::string MoveLine(int column, int row) {
  return std::to_string(column) + "," + std::to_string(row) + "\r\n";
}

std::optional<double> ParseNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  constexpr double kHuge = 1e12;
  double value = 0;
  double place = 0;  // 0 before the decimal point, then the worth of the next digit
  bool digits = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
      if (place == 0) {
        value = std::min(value * 10 + (c - '0'), kHuge);
      } else {
        value += (c - '0') * place;
        place /= 10;
      }
    } else if (c == '.' && place == 0) {
      place = 0.1;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  return negative ? -value : value;
}

int LevelNumberOf(std::string_view field) {
  size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  int number = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
    number = number * 10 + (field[i] - '0');  // at most 5 digits: no overflow
  return number;
}

// --- Handles ----------------------------------------------------------------------------------

std::optional<std::string> OpenLoggingFile(FileTable& files, LoggingState& state,
                                           const std::string& path) {
  CloseLoggingFile(files, state);
  std::optional<std::string> error = files.OpenLocked(kLogWriteHandle, path);
  if (!error) error = files.OpenForReading(kLogHandle, path);
  if (error) {
    files.Close(kLogWriteHandle);
    files.Close(kLogHandle);
    return error;
  }
  files.SetPosition(kLogWriteHandle, files.Length(kLogWriteHandle) + 1);
  SetPlaybackPosition(files, 1);
  state.LoggingFilePath = path;
  return std::nullopt;
}

void CloseLoggingFile(FileTable& files, LoggingState& state) {
  files.Close(kLogHandle);
  files.Close(kLogWriteHandle);
  state.LoggingFilePath.clear();
  state.IndexedLevel = 0;
}

std::string LogDirectoryOf(const std::string& loggingFilePath) {
  const size_t slash = loggingFilePath.rfind(kPathSeparator);
  if (slash == std::string::npos) return ".";  // a name without a directory lies in the current one
  return loggingFilePath.substr(0, slash);     // empty for a file in the root
}

int64_t LogLength(const FileTable& files) { return files.Length(kLogHandle); }

bool AppendToLog(FileTable& files, std::string_view bytes) {
  const int64_t end = files.Length(kLogWriteHandle) + 1;
  if (!files.Write(kLogWriteHandle, end, AsBytes(bytes))) return false;
  files.SetPosition(kLogWriteHandle, end + static_cast<int64_t>(bytes.size()));
  return true;
}

bool OverwriteLog(FileTable& files, int64_t position, std::string_view bytes) {
  const bool ok = files.Write(kLogWriteHandle, position, AsBytes(bytes));
  files.SetPosition(kLogWriteHandle, files.Length(kLogWriteHandle) + 1);
  return ok;
}

// --- Searching --------------------------------------------------------------------------------

LogScanner::LogScanner(const FileTable& files, int handle, size_t blockSize)
    : files_(files),
      handle_(handle),
      length_(files.Length(handle)),
      block_(std::max<size_t>(blockSize, 1)) {}

bool LogScanner::Load(int64_t position) {
  if (position < 1 || position > length_) return false;
  // A few bytes before the wanted one come along, since a marker is checked backwards from
  // its letter to the line break before it.
  const int64_t behind = std::min<int64_t>(16, static_cast<int64_t>(block_.size() - 1) / 2);
  const int64_t start = std::max<int64_t>(1, position - behind);
  blockStart_ = start;
  blockFill_ = static_cast<size_t>(files_.Read(handle_, start, block_));
  return position < blockStart_ + static_cast<int64_t>(blockFill_);
}

int LogScanner::Byte(int64_t position) {
  if (position < 1 || position > length_) return -1;
  if (blockStart_ == 0 || position < blockStart_ ||
      position >= blockStart_ + static_cast<int64_t>(blockFill_)) {
    if (!Load(position)) return -1;
  }
  return block_[static_cast<size_t>(position - blockStart_)];
}

int64_t LogScanner::FindByte(int64_t from, uint8_t byte) {
  int64_t position = std::max<int64_t>(from, 1);
  while (position <= length_) {
    if (Byte(position) < 0) return 0;  // the file shrank under us: nothing more to find
    const size_t offset = static_cast<size_t>(position - blockStart_);
    const void* hit = std::memchr(block_.data() + offset, byte, blockFill_ - offset);
    if (hit) return blockStart_ + (static_cast<const uint8_t*>(hit) - block_.data());
    position = blockStart_ + static_cast<int64_t>(blockFill_);
  }
  return 0;
}

// The first "L" or "l" at or after `from`. Each letter's last answer is kept, so that a search
// that moves forward past many markers of other levels reads every byte only once per letter.
int64_t LogScanner::FindMarkerLetter(int64_t from) {
  auto next = [&](ByteSearch& search, uint8_t letter) {
    if (search.from < 0 || from < search.from || (search.found != 0 && from > search.found))
      search = ByteSearch{from, FindByte(from, letter)};
    return search.found;
  };
  const int64_t upper = next(upper_, 'L');
  const int64_t lower = next(lower_, 'l');
  if (upper == 0) return lower;
  if (lower == 0) return upper;
  return std::min(upper, lower);
}

int64_t LogScanner::FindMarker(int64_t start, int level, bool anyLevel) {
  const std::string field = anyLevel ? std::string() : LevelField(level);
  const int64_t patternLength = kMarkerPrefix + static_cast<int64_t>(field.size());
  int64_t from = std::max<int64_t>(start, 1) + 2;  // the letter comes after the CR LF
  for (;;) {
    const int64_t letter = FindMarkerLetter(from);
    if (letter == 0) return 0;
    const int64_t cr = letter - 2;
    if (cr + patternLength - 1 > length_) return 0;  // the pattern no longer fits in the file
    bool match = Byte(cr) == kCr && Byte(cr + 1) == kLf;
    for (size_t i = 0; match && i < field.size(); ++i)
      match = Byte(letter + 1 + static_cast<int64_t>(i)) == static_cast<uint8_t>(field[i]);
    if (match) return cr;
    from = letter + 1;
  }
}

int64_t LogScanner::LineEndAfter(int64_t from) {
  for (int64_t position = from;;) {
    const int64_t cr = FindByte(position, kCr);
    if (cr == 0) return length_ + 1;
    if (Byte(cr + 1) == kLf) return cr + 2;
    position = cr + 1;
  }
}

int64_t LogScanner::NextLogStart(int64_t start, int level, bool anyLevel) {
  const int64_t cr = FindMarker(start, level, anyLevel);
  if (cr == 0) return 0;
  return LineEndAfter(cr + kMarkerPrefix + (anyLevel ? 0 : kLevelFieldWidth));
}

int64_t LogScanner::LogStartByNumber(int level, int n) {
  if (n < 1) return 0;
  int64_t position = 1;
  for (int i = 0; i < n; ++i) {
    position = NextLogStart(position, level);
    if (position == 0) return 0;
  }
  return position;
}

int LogScanner::CountLogs(int level) {
  int count = 0;
  for (int64_t s = NextLogStart(1, level); s != 0; s = NextLogStart(s, level)) ++count;
  return count;
}

std::string LogScanner::LevelFieldAt(int64_t markerCr) {
  std::string field;
  for (int64_t i = 0; i < kLevelFieldWidth; ++i) {
    const int byte = Byte(markerCr + kMarkerPrefix + i);
    if (byte < 0) break;
    field += static_cast<char>(byte);
  }
  return field;
}

int64_t FindMarker(const FileTable& files, int64_t start, int level, bool anyLevel) {
  return LogScanner(files).FindMarker(start, level, anyLevel);
}

int64_t NextLogStart(const FileTable& files, int64_t start, int level, bool anyLevel) {
  return LogScanner(files).NextLogStart(start, level, anyLevel);
}

int64_t LogStartByNumber(const FileTable& files, int level, int n) {
  return LogScanner(files).LogStartByNumber(level, n);
}

ByteRange LogExtent(const FileTable& files, int64_t markerCr) {
  LogScanner scanner(files);
  const int64_t next = scanner.FindMarker(markerCr + 1, 0, true);
  return ByteRange{markerCr, next != 0 ? next : scanner.Length() + 1};
}

// --- The index --------------------------------------------------------------------------------

bool EnsureIndex(FileTable& files, LoggingState& state, int level, bool reportMissing,
                 const ShowLogMessage& show) {
  if (level != state.IndexedLevel) {
    state.IndexedLevel = level;
    LogScanner scanner(files);
    const int64_t first = scanner.NextLogStart(1, level);
    if (first != 0) {
      int count = 1;
      for (int64_t s = scanner.NextLogStart(first, level); s != 0;
           s = scanner.NextLogStart(s, level))
        ++count;
      state.LogCount = count;
      state.CurrentLog = 1;
      state.CurrentLogStart = first;
      SetPlaybackPosition(files, first);
    } else {
      if (reportMissing && show)
        show(LogMessage{log_text::NoLogText(level, state.LoggingFilePath), Buttons::Ok,
                        Icon::Exclamation, log_text::kNoLogTitle});
      state.LogCount = 0;
    }
  }
  return state.LogCount == 0;
}

// --- Playback ---------------------------------------------------------------------------------

namespace {

// Rounded as the click handler takes it (halves to even); far-off values stay far off.
int RoundedClick(double value) {
  return static_cast<int>(std::nearbyint(std::clamp(value, -kFarOff, kFarOff)));
}

}  // namespace

namespace {

// One field of a log: the text up to the next comma or line end, leading spaces dropped. Only
// its first kLongestField characters are kept; `tooLong` tells of more than spaces after them.
struct LogField {
  std::string text;
  bool tooLong = false;
  int64_t start = 0;  // position of its first character after the leading spaces
  bool Blank() const { return text.empty(); }
};

// Reads the field at `at` and moves `at` past it and the comma or line end (CR LF, CR or LF)
// that ends it. The caller stops at the end of the file.
LogField ReadField(LogScanner& scanner, int64_t& at) {
  LogField field;
  int byte = scanner.Byte(at);
  while (byte == ' ') byte = scanner.Byte(++at);
  field.start = at;
  for (; byte >= 0 && byte != ',' && byte != kCr && byte != kLf; byte = scanner.Byte(++at)) {
    if (field.text.size() < kLongestField)
      field.text += static_cast<char>(byte);
    else if (byte != ' ')
      field.tooLong = true;
  }
  if (byte == kCr && scanner.Byte(at + 1) == kLf) ++at;
  if (byte >= 0) ++at;
  return field;
}

// The next field that is not blank, or nothing at the end of the file.
std::optional<LogField> ReadFilledField(LogScanner& scanner, int64_t& at) {
  while (at <= scanner.Length()) {
    LogField field = ReadField(scanner, at);
    if (!field.Blank()) return field;
  }
  return std::nullopt;
}

bool IsMarkerField(const LogField& field) { return field.text[0] == 'L' || field.text[0] == 'l'; }

std::optional<double> FieldNumber(const LogField& field) {
  if (field.tooLong) return std::nullopt;
  return ParseNumber(field.text);
}

}  // namespace

PlaybackStep ReadMove(LogScanner& scanner, int64_t& position) {
  int64_t at = std::max<int64_t>(position, 1);
  const auto x = ReadFilledField(scanner, at);
  // A column with nothing after it, or the next log's marker: this log has ended.
  if (!x || at > scanner.Length() || IsMarkerField(*x)) return PlaybackStep{};
  const auto y = ReadFilledField(scanner, at);
  if (!y || IsMarkerField(*y)) return PlaybackStep{};
  position = at;
  PlaybackStep step{PlaybackStep::Kind::Faulty, 0, 0, x->start};
  const auto column = FieldNumber(*x);
  const auto row = FieldNumber(*y);
  if (!column || !row) return step;
  step.kind = PlaybackStep::Kind::Move;
  step.column = RoundedClick(*column);
  step.row = RoundedClick(*row);
  return step;
}

PlaybackStep ReadNextMove(FileTable& files) {
  LogScanner scanner(files, kLogHandle, 512);
  int64_t position = PlaybackPosition(files);
  const PlaybackStep step = ReadMove(scanner, position);
  SetPlaybackPosition(files, position);
  return step;
}

// --- Rebuilding through a temporary file ---------------------------------------------------

// The file the rebuild replaces: the logging file itself when its path is a symbolic link, so
// that the link stays a link and the file it names gets the new content.
std::string RebuiltFile(const LoggingState& state) { return FollowLinks(state.LoggingFilePath); }

std::optional<std::string> CreateLogTempFile(const LoggingState& state) {
  return CreateUniqueTempFile(LogDirectoryOf(RebuiltFile(state)));
}

std::optional<std::string> SwapThroughTempFile(FileTable& files, LoggingState& state,
                                               const std::string& tempPath,
                                               std::span<const ByteRange> kept) {
  auto giveUp = [&](std::string error) {
    files.Close(kLogTempHandle);
    DeleteFile(tempPath);
    return std::optional<std::string>(std::move(error));
  };
  // The new file may be read by whom the old one may, and by no one else, before it holds a byte.
  if (auto error = CopyPermissions(RebuiltFile(state), tempPath)) return giveUp(*error);
  if (auto error = files.OpenLocked(kLogTempHandle, tempPath)) return giveUp(*error);

  const int64_t end = LogEndPosition(files);
  std::vector<uint8_t> chunk(kCopyChunk);
  int64_t out = 1;
  for (const ByteRange& range : kept) {
    for (int64_t at = range.first; at < std::min(range.end, end);) {
      const size_t n = static_cast<size_t>(
          std::min<int64_t>(std::min(range.end, end) - at, static_cast<int64_t>(chunk.size())));
      const std::span<uint8_t> part(chunk.data(), n);
      if (files.Read(kLogHandle, at, part) != static_cast<int64_t>(n)) return giveUp(SystemError());
      if (!files.Write(kLogTempHandle, out, part)) return giveUp(SystemError());
      at += static_cast<int64_t>(n);
      out += static_cast<int64_t>(n);
    }
  }
  // On the disk before it replaces the old file, so that after a crash it is one or the other.
  if (!files.Sync(kLogTempHandle)) return giveUp(SystemError());
  if (auto error = RenameFile(tempPath, RebuiltFile(state))) return giveUp(*error);
  files.Close(kLogTempHandle);

  files.Close(kLogHandle);
  files.Close(kLogWriteHandle);
  std::optional<std::string> error = files.OpenLocked(kLogWriteHandle, state.LoggingFilePath);
  if (!error) error = files.OpenForReading(kLogHandle, state.LoggingFilePath);
  if (error) {
    // The new file is in place, but it can no longer be held: nothing stays selected.
    CloseLoggingFile(files, state);
    return error;
  }
  files.SetPosition(kLogWriteHandle, files.Length(kLogWriteHandle) + 1);
  return std::nullopt;
}

}  // namespace merro
