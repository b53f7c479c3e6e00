// The logging file: its byte layout, the reading and writing handles, the playback position, the
// searches that find logs, the log index, the move-line reader and the rebuilding of the file
// through a temporary file. Every other logging operation reads and writes the file through it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/click_codec.h"
#include "logging/logging_state.h"
#include "platform/files.h"
#include "platform/ui.h"

namespace merro {

inline constexpr int kLevelFieldWidth = 5;
inline constexpr int kMaxLogLevel = 32600;
inline constexpr int kMaxLogsPerLevel = 32750;

// The byte layout. A marker line is "L", the level field and "-"; it is always written with a
// line break before and after it. A move line is "column,row" and a line break.
std::string LevelField(int level);  // the number, left-aligned and padded to 5 characters
std::string MarkerText(int level);  // CR LF, the marker line, CR LF: what New Log appends
std::string MoveLine(Click click);
// A level field read as a number: leading spaces skipped, then decimal digits; 0 when the field
// does not start with a number.
int LevelNumberOf(std::string_view field);
// A number as a move line or a text box holds it: spaces around it, an optional sign, digits
// and an optional fraction. Values beyond a trillion are taken as a trillion.
std::optional<double> ParseNumber(std::string_view text);

// A message of the logging operations, for the caller to show in a message box (inside its
// SuspendForDialog pair).
struct LogMessage {
  std::string text;
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::Exclamation;
  std::string title;
  bool operator==(const LogMessage&) const = default;
};
using ShowLogMessage = std::function<Answer(const LogMessage&)>;

// The outcome of an operation that changes the logging file. When it failed, the file is as it
// was (except where the operation says otherwise).
// The failure holds the message ("FILE: reason") of a NoTempFile or FileError.
struct [[nodiscard]] LogEdit {
  enum class Kind { None, NotSelected, NoLog, NoTempFile, FileError };
  Kind kind = Kind::None;
  Failure error;
  int logs = 0;  // how many logs were removed, renumbered or added
  bool Ok() const { return kind == Kind::None; }
};

// Opens `path` as the logging file: creates it empty when missing, opens the writing handle
// (kLogWriteHandle, locked against writing by other programs) and the reading handle
// (kLogHandle), sets the playback position to 1 and clears the index. Returns the system's
// description of the error, and then nothing is open and LoggingFilePath is empty.
Failure OpenLoggingFile(FileTable& files, LoggingState& state, const std::string& path);
// Closes both handles, empties LoggingFilePath and clears the index. The backup is not touched.
void CloseLoggingFile(FileTable& files, LoggingState& state);
// The directory in which the logging file's temporary files and backup are made.
std::string LogDirectoryOf(const std::string& loggingFilePath);

// Length of the logging file and its end position (length + 1), through the reading handle.
int64_t LogLength(const FileTable& files);
inline int64_t LogEndPosition(const FileTable& files) { return LogLength(files) + 1; }
// Whether the logging file was changed or replaced behind the program's back: its path no
// longer names the file held open, or its length is not the one the program left.
bool LogChangedBehind(const FileTable& files, const LoggingState& state);
// Appends at the end through the writing handle. A file changed behind the program's back is not
// written; a write that fails (a full disk, a file too large) is taken back, so that the file
// ends as it did. "FILE: reason" then.
Failure AppendToLog(FileTable& files, LoggingState& state, std::string_view bytes);
// Appends the move line of a click as AppendToLog does, but continues the stretch of click
// lines at the end of the file rather than beginning a new one. `start` gets where it begins.
Failure AppendClickLine(FileTable& files, LoggingState& state, Click click, int64_t& start);
// Takes the lines from `start` (the start of a click line of the stretch at the end of the
// file) to the end off again, in one truncation, so that the file ends with the whole line
// before them. A file changed behind the program's back is not cut. The playback position
// stays inside the file.
Failure CutLogBackTo(FileTable& files, LoggingState& state, int64_t start);
// The playback position: the reading handle's current position.
inline int64_t PlaybackPosition(const FileTable& files) { return files.Position(kLogHandle); }
inline void SetPlaybackPosition(FileTable& files, int64_t position) {
  files.SetPosition(kLogHandle, position);
}

// Buffered searching through the reading handle (or another handle holding a logging file).
// The file is read in blocks and never loaded whole; the results are exactly those of reading it
// window by window. A scanner reads the file as it is when made: make a new one after writing.
class LogScanner {
 public:
  explicit LogScanner(const FileTable& files, int handle = kLogHandle, size_t blockSize = 1 << 16);

  int64_t Length() const { return length_; }
  // The byte at a 1-based position; -1 outside the file.
  int Byte(int64_t position);

  // Position of the CR that begins the first marker at or after `start`: CR LF and "L" or "l",
  // followed for one level by that level's whole 5-character field. 0 when there is none.
  int64_t FindMarker(int64_t start, int level, bool anyLevel = false);
  // The log start of that marker: the position after the CR LF that ends its line, the end
  // position when the line has no end, 0 when there is no marker.
  int64_t NextLogStart(int64_t start, int level, bool anyLevel = false);
  // NextLogStart for the level applied n times from position 1; 0 when there are fewer logs.
  int64_t LogStartByNumber(int level, int n);
  // The number of logs of a level: one forward pass.
  int CountLogs(int level);
  // The bytes of the level field of the marker at `markerCr` that lie in the file (at most 5).
  std::string LevelFieldAt(int64_t markerCr);
  // The position after the first CR LF at or after `from`; the end position when there is none.
  int64_t LineEndAfter(int64_t from);

 private:
  int64_t FindByte(int64_t from, uint8_t byte);
  int64_t FindMarkerLetter(int64_t from);
  bool Load(int64_t position);

  struct ByteSearch {  // the last answer of FindByte for one letter, reused while it holds
    int64_t from = -1;
    int64_t found = 0;
  };

  const FileTable& files_;
  int handle_;
  int64_t length_;
  std::vector<uint8_t> block_;
  int64_t blockStart_ = 0;  // position of block_[0]; 0 = nothing loaded
  size_t blockFill_ = 0;
  ByteSearch upper_, lower_;
};

// The searches of the reading handle, each reading the file as it is now. They do not move the
// playback position.
int64_t FindMarker(const FileTable& files, int64_t start, int level, bool anyLevel = false);
int64_t NextLogStart(const FileTable& files, int64_t start, int level, bool anyLevel = false);
int64_t LogStartByNumber(const FileTable& files, int level, int n);

// The bytes of one log: from the CR of its marker up to, not including, the CR of the next
// marker of any level, or to the end position.
struct ByteRange {
  int64_t first = 1;  // 1-based
  int64_t end = 1;    // one past the last byte; first == end is empty
  int64_t Size() const { return end > first ? end - first : 0; }
  bool operator==(const ByteRange&) const = default;
};
ByteRange LogExtent(const FileTable& files, int64_t markerCr);

// Makes the index describe `level` (already resolved from 0 to the current level): when it
// describes another level, counts the level's logs, makes log 1 current and puts the playback
// position at its start; when the level has none and `reportMissing` is set, shows the "No Log"
// message once. Returns true when the level has no logs. The caller refreshes the display.
bool EnsureIndex(FileTable& files, LoggingState& state, int level, bool reportMissing,
                 const ShowLogMessage& show);

// What the playback reads at a position: a click, a faulty move line (skipped) or the end of
// the log (the next marker, or the end of the file).
struct PlaybackStep {
  enum class Kind { Move, Faulty, EndOfLog };
  Kind kind = Kind::EndOfLog;
  Click click;       // Move: the cell clicked
  int64_t line = 0;  // where the move's column began (Move and Faulty)
  bool operator==(const PlaybackStep&) const = default;
};
// Reads the next move from `position` and moves `position` past it. A log is read as fields: a
// field is the text up to the next comma or line end, leading spaces dropped, and blank fields
// are skipped. Two fields make a move, the column and then the row, wherever the commas and
// line breaks fall: "1,1,6,1" is two moves, and so is "1", "1", "6,1" over three lines. Two
// numbers are a click at the numbers rounded; anything else is a faulty move, skipped. A field
// that begins with "L" or "l" (the next log's marker), or a column with the end of the file
// after it, ends the log; at the end of the log `position` stays where it was.
PlaybackStep ReadMove(LogScanner& scanner, int64_t& position);
// ReadMove from the playback position, which it moves on.
PlaybackStep ReadNextMove(FileTable& files);

// The file that a rewrite puts its new file in the place of: the logging file, links followed.
std::string RebuiltFile(const LoggingState& state);
// One piece of a rewritten logging file: a range of the current file, or the given bytes.
struct LogPiece {
  ByteRange range;
  std::string_view bytes;
};
// Rewrites the logging file as the pieces in order, through the one whole-file replacement (a
// "LogXXXX.TMP" beside the file the path names), so that the file is at every moment the old or
// the new one. Reopens both handles on the new file (writing handle at the end; the playback
// position is left for the caller to set). A file changed behind the program's back is not
// rewritten. The old file then stays as it was and stays open.
LogEdit RewriteLog(FileTable& files, LoggingState& state, std::span<const LogPiece> pieces);
// RewriteLog keeping ranges of the current file.
LogEdit SwapThroughTempFile(FileTable& files, LoggingState& state, std::span<const ByteRange> kept);

}  // namespace merro
