// The logging file's layout, handles, searches, index, move-line reader and rebuild.
#include "logging/logging_file.h"

#include <algorithm>
#include <cassert>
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

}  // namespace

std::string LevelField(int level) {
  std::string field = std::to_string(level);
  if (field.size() < kLevelFieldWidth) field.resize(kLevelFieldWidth, ' ');
  return field;
}

std::string MarkerText(int level) { return "\r\nL" + LevelField(level) + "-\r\n"; }

std::string MoveLine(Click click) { return FormatClick(click) + "\r\n"; }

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

Failure OpenLoggingFile(FileTable& files, LoggingState& state, const std::string& path) {
  CloseLoggingFile(files, state);
  Failure error = files.OpenLocked(kLogWriteHandle, path);
  if (!error) error = files.OpenForReading(kLogHandle, path);
  if (error) {
    files.Close(kLogWriteHandle);
    files.Close(kLogHandle);
    return error;
  }
  files.SetPosition(kLogWriteHandle, files.Length(kLogWriteHandle) + 1);
  SetPlaybackPosition(files, 1);
  state.LoggingFilePath = path;
  state.KnownLength = files.Length(kLogWriteHandle);
  ++state.moveLinesStretch;
  ++state.layout;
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

bool LogChangedBehind(const FileTable& files, const LoggingState& state) {
  return !files.StillNamedBy(kLogWriteHandle, state.LoggingFilePath) ||
         files.Length(kLogWriteHandle) != state.KnownLength;
}

namespace {

Failure AppendBytes(FileTable& files, LoggingState& state, std::string_view bytes) {
  if (LogChangedBehind(files, state))
    return state.LoggingFilePath + ": " + log_text::kLogChangedBehind;
  const int64_t end = state.KnownLength + 1;
  if (auto failure = files.Write(kLogWriteHandle, end, AsBytes(bytes))) {
    // A part written goes again: the file ends at its last whole line, as it did.
    files.Truncate(kLogWriteHandle, state.KnownLength).Ignore();
    return failure;
  }
  state.KnownLength += static_cast<int64_t>(bytes.size());
  files.SetPosition(kLogWriteHandle, state.KnownLength + 1);
  return std::nullopt;
}

}  // namespace

Failure AppendToLog(FileTable& files, LoggingState& state, std::string_view bytes) {
  ++state.moveLinesStretch;
  return AppendBytes(files, state, bytes);
}

Failure AppendClickLine(FileTable& files, LoggingState& state, Click click, int64_t& start) {
  start = state.KnownLength + 1;
  return AppendBytes(files, state, MoveLine(click));
}

Failure CutLogBackTo(FileTable& files, LoggingState& state, int64_t start) {
  if (LogChangedBehind(files, state))
    return state.LoggingFilePath + ": " + log_text::kLogChangedBehind;
  assert(start >= 1 && start <= state.KnownLength);
  if (auto failure = files.Truncate(kLogWriteHandle, start - 1)) return failure;
  state.KnownLength = start - 1;
  files.SetPosition(kLogWriteHandle, start);
  if (PlaybackPosition(files) > start) SetPlaybackPosition(files, start);
  return std::nullopt;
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
  PlaybackStep step{PlaybackStep::Kind::Faulty, {}, x->start};
  const auto column = FieldNumber(*x);
  const auto row = FieldNumber(*y);
  if (!column || !row) return step;
  step.kind = PlaybackStep::Kind::Move;
  step.click = {RoundedClick(*column), RoundedClick(*row)};
  return step;
}

PlaybackStep ReadNextMove(FileTable& files) {
  LogScanner scanner(files, kLogHandle, 512);
  int64_t position = PlaybackPosition(files);
  const PlaybackStep step = ReadMove(scanner, position);
  SetPlaybackPosition(files, position);
  return step;
}

// --- Rewriting through the one replacement ------------------------------------------------

// The file the rewrite replaces: the logging file itself when its path is a symbolic link, so
// that the link stays a link and the file it names gets the new content.
std::string RebuiltFile(const LoggingState& state) { return FollowLinks(state.LoggingFilePath); }

namespace {

LogEdit EditFailure(LogEdit::Kind kind, Failure error) {
  LogEdit edit;
  edit.kind = kind;
  edit.error = std::move(error);
  return edit;
}

// Copies a range of the reading handle into the new file.
Failure CopyLogRange(const FileTable& files, const ByteRange& range, int64_t end,
                     Replacement& out) {
  std::vector<uint8_t> chunk(static_cast<size_t>(
      std::clamp<int64_t>(std::min(range.end, end) - range.first, 0, kCopyChunk)));
  for (int64_t at = range.first; at < std::min(range.end, end);) {
    const size_t n = static_cast<size_t>(
        std::min<int64_t>(std::min(range.end, end) - at, static_cast<int64_t>(chunk.size())));
    const std::span<uint8_t> part(chunk.data(), n);
    if (files.Read(kLogHandle, at, part) != static_cast<int64_t>(n))
      return SystemFailure(files.PathOf(kLogHandle), EIO);
    if (auto failure = out.Append(part)) return failure;
    at += static_cast<int64_t>(n);
  }
  return std::nullopt;
}

}  // namespace

LogEdit RewriteLog(FileTable& files, LoggingState& state, std::span<const LogPiece> pieces) {
  Replacement rewrite(state.LoggingFilePath, ReplaceOptions{.naming = TempNaming::LogTemp,
                                                            .observer = state.rewriteObserver});
  if (rewrite.Error()) return EditFailure(LogEdit::Kind::NoTempFile, rewrite.Error());
  if (LogChangedBehind(files, state))
    return EditFailure(LogEdit::Kind::FileError,
                       state.LoggingFilePath + ": " + log_text::kLogChangedBehind);
  const int64_t end = LogEndPosition(files);
  for (const LogPiece& piece : pieces) {
    Failure failure = piece.bytes.empty() ? CopyLogRange(files, piece.range, end, rewrite)
                                          : rewrite.Append(piece.bytes);
    if (failure) return EditFailure(LogEdit::Kind::FileError, std::move(failure));
  }
  if (auto failure = rewrite.Commit()) return EditFailure(LogEdit::Kind::FileError, failure);

  files.Close(kLogHandle);
  files.Close(kLogWriteHandle);
  Failure error = files.OpenLocked(kLogWriteHandle, state.LoggingFilePath);
  if (!error) error = files.OpenForReading(kLogHandle, state.LoggingFilePath);
  if (error) {
    // The new file is in place, but it can no longer be held: nothing stays selected.
    CloseLoggingFile(files, state);
    return EditFailure(LogEdit::Kind::FileError, error);
  }
  state.KnownLength = files.Length(kLogWriteHandle);
  files.SetPosition(kLogWriteHandle, state.KnownLength + 1);
  ++state.moveLinesStretch;
  ++state.layout;
  return LogEdit{};
}

LogEdit SwapThroughTempFile(FileTable& files, LoggingState& state,
                            std::span<const ByteRange> kept) {
  std::vector<LogPiece> pieces;
  pieces.reserve(kept.size());
  for (const ByteRange& range : kept) pieces.push_back(LogPiece{range, {}});
  return RewriteLog(files, state, pieces);
}

}  // namespace merro
