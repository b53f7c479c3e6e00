// Size check, resize, Apply Size, the time box's commit, the pass code display and Clear.
#include "editor/level_properties.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "editor/editor_messages.h"
#include "game/pass_code.h"

namespace merro {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the decimal number at `at` ([sign] digits [. digits] [e [sign] digits], at least
// one digit before the exponent); 0 when none starts there.
size_t NumberLength(const std::string& s, size_t at) {
  size_t i = at;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  // Counts the digits on both sides of the point, so "5." and ".5" are numbers while "." and "+"
  // are not.
  size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    // The exponent is tried with a second index and taken only when a digit follows: "4e2" has
    // length 3, but "4e" has length 1 and its "e" counts as text after the number.
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && IsDigit(s[j])) {
      while (j < s.size() && IsDigit(s[j])) ++j;
      i = j;
    }
  }
  return i - at;
}

// Only the measured piece goes to strtod, which would otherwise read forms NumberLength does not
// accept, such as hexadecimal.
double ValueOf(const std::string& s, size_t at, size_t length) {
  return std::strtod(s.substr(at, length).c_str(), nullptr);
}

// The whole text as a number (blanks around it allowed); nothing when it is not one.
std::optional<double> WholeNumber(const std::string& s) {
  size_t at = 0;
  while (at < s.size() && IsBlank(s[at])) ++at;
  const size_t length = NumberLength(s, at);
  if (length == 0) return std::nullopt;
  size_t end = at + length;
  while (end < s.size() && IsBlank(s[end])) ++end;
  // Anything but blanks after the number refuses the text: "12 " passes, "12 x" does not.
  if (end != s.size()) return std::nullopt;
  return ValueOf(s, at, length);
}

// The number at the start of the text, 0 when none.
double LeadingNumber(const std::string& s) {
  size_t at = 0;
  while (at < s.size() && IsBlank(s[at])) ++at;
  const size_t length = NumberLength(s, at);
  // What follows the number is ignored: "4 min" gives 4.
  return length == 0 ? 0.0 : ValueOf(s, at, length);
}

// A plain decimal number in its shortest form: 4, 2.25, 0.5, 63.75.
std::string Shortest(double value) {
  if (value == 0) value = 0;  // no "-0"
  // Fixed notation writes out every place, over 300 characters for the largest and smallest
  // doubles, and the buffer has room for that.
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

std::optional<int> SideOf(const std::string& text) {
  const std::optional<double> value = WholeNumber(text);
  // The limits apply to the value before rounding, so 180.4 is refused rather than rounded to 180.
  // This also keeps the conversion to int below within range.
  if (!value || !(*value >= kMinSide && *value <= kMaxSide)) return std::nullopt;
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  return static_cast<int>(std::nearbyint(*value - 1)) + 1;
}

bool IsRing(const Grid& grid, int c, int r) {
  return c == 0 || r == 0 || c == grid.Width() - 1 || r == grid.Height() - 1;
}

}  // namespace

std::optional<LevelSize> CheckSize(Ui& ui, const std::string& xsizeText,
                                   const std::string& ysizeText) {
  const std::optional<int> columns = SideOf(xsizeText);
  const std::optional<int> rows = SideOf(ysizeText);
  if (!columns || !rows) {
    ui.MessageBox(editor_text::kInvalidSize, Buttons::Ok, Icon::Information,
                  editor_text::kInvalidSizeTitle);
    return std::nullopt;
  }
  return LevelSize{*columns, *rows};
}

Grid NewLevelGrid(LevelSize size) {
  Grid grid(size.columns, size.rows);
  for (int r = 0; r < size.rows; ++r)
    for (int c = 0; c < size.columns; ++c)
      if (IsRing(grid, c, r)) grid.Set(c, r, code::kMadeWall);
  return grid;
}

Grid ResizedGrid(const Grid& old, LevelSize size) {
  Grid grid = NewLevelGrid(size);
  // The ring takes two columns and two rows of each size: going from 15 columns to 10 keeps
  // min(13, 8) = 8 inside columns. Cells beyond that are dropped, and added ones stay as
  // NewLevelGrid made them.
  const int keptColumns = std::min(old.Width() - 2, size.columns - 2);
  const int keptRows = std::min(old.Height() - 2, size.rows - 2);
  for (int r = 1; r <= keptRows; ++r)
    for (int c = 1; c <= keptColumns; ++c) grid.Set(c, r, old.At(c, r));
  return grid;
}

EditOutcome ApplySize(Ui& ui, WorkingCopyFiles& copy, const EditorPosition& place, Level& level,
                      uint8_t TimeByte, const std::string& xsizeText,
                      const std::string& ysizeText) {
  const std::optional<LevelSize> size = CheckSize(ui, xsizeText, ysizeText);
  if (!size) return EditOutcome::Refused;
  BusyPointer busy(ui);
  Grid resized = ResizedGrid(level.grid, *size);
  std::vector<uint8_t> record = EncodeLevelRecord(resized, TimeByte);
  // The old record's size has to be read before the rebuild, which replaces that many bytes;
  // afterwards the new record stands at this position.
  const int64_t oldSize = RecordSizeAt(copy.files, place.LevelPos);
  if (!RebuildWorkingCopy(ui, copy, place.LevelPos, oldSize, record)) return EditOutcome::Failed;
  level.grid = std::move(resized);
  // Taken from `level.grid` because `resized` has been moved from.
  level.gates = GatesOf(level.grid);
  level.record = std::move(record);
  return EditOutcome::Done;
}

// The time byte counts quarter minutes: 9 gives 2.25.
std::string TimeText(uint8_t timeByte) { return Shortest(timeByte / 4.0); }

TimeCommit CommitTime(Ui& ui, WorkingCopyFiles& copy, int64_t LevelPos, const std::string& text,
                      uint8_t oldTimeByte) {
  double value = LeadingNumber(text);
  // 63.75 minutes is 255 quarters, the most a byte holds. A value out of range becomes 0 after the
  // message, not the nearest limit, and a text without a number is 0 with no message.
  if (value > 63.75 || value < 0) {
    ui.MessageBox(editor_text::kTimeRange, Buttons::Ok, Icon::Exclamation,
                  editor_text::kTimeRangeTitle);
    value = 0;
  }
  const double v = value * 4;
  // Rounds to the nearest quarter, halves up: 2.3 is 9.2 quarters and becomes 2.25, 2.4 is 9.6 and
  // becomes 2.5. The range check above keeps the result at 63.75 or less.
  if (v != std::floor(v)) {
    value = std::floor(v) / 4 + (v - std::floor(v) >= 0.5 ? 0.25 : 0);
    ui.MessageBox(editor_text::kTimeRounded + Shortest(value), Buttons::Ok, Icon::Information,
                  editor_text::kTimeRoundedTitle);
  }
  // Exact, since the value is a whole number of quarters by now.
  const auto timeByte = static_cast<uint8_t>(value * 4);
  // The time byte is the third from the record's end: a record of 60 bytes at 100 has it at 157.
  // Only this byte is written, so the cells are left alone.
  const int64_t at = LevelPos + RecordSizeAt(copy.files, LevelPos) - 3;
  if (copy.files.Put(kGameHandle, at, timeByte).Failed()) {
    ShowWorkingCopyFailure(ui, copy, editor_text::kWriteFailed);
    return {TimeText(oldTimeByte), oldTimeByte};
  }
  return {Shortest(value), timeByte};
}

std::string PassCodeText(int64_t LevelPos, int count) {
  return std::to_string(PassCodeOf(LevelPos, count));
}

// Width and height stay the same, and the record is written over in place, without the rebuild
// that ApplySize needs.
EditOutcome ClearLevel(Ui& ui, WorkingCopyFiles& copy, int64_t LevelPos, Level& level,
                       uint8_t TimeByte) {
  // Works on a copy, so that `level.grid` still holds the old cells for writing back if the write
  // fails.
  Grid cleared = level.grid;
  for (int r = 1; r < cleared.Height() - 1; ++r)
    for (int c = 1; c < cleared.Width() - 1; ++c) cleared.Set(c, r, code::kEmpty);
  if (WriteLevel(copy.files, kGameHandle, LevelPos, cleared, TimeByte).Failed()) {
    // What part of it went out is taken back as far as the disk lets it.
    WriteLevel(copy.files, kGameHandle, LevelPos, level.grid, TimeByte).Ignore();
    ShowWorkingCopyFailure(ui, copy, editor_text::kWriteFailed);
    return EditOutcome::Failed;
  }
  // Only after the write has succeeded does the level in memory take the cleared cells, so it
  // stays in step with the working copy.
  level.UseLayout(cleared, TimeByte);
  return EditOutcome::Done;
}

}  // namespace merro
