// Renumbering the logs of the levels from a first one on, and the Shift dialog's Apply.
#include "logging/log_shift.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <deque>
#include <vector>

#include "game/game_flow_messages.h"
#include "logging/logging_messages.h"

namespace merro {

namespace {

constexpr int kLargestField = 99999;  // the biggest number a 5-character field holds

LogMessage ApplyMessage(std::string text) {
  return LogMessage{std::move(text), Buttons::Ok, Icon::Exclamation, text::kProgramTitle};
}

}  // namespace

int HighestLevel(const FileTable& files) {
  LogScanner scanner(files);
  int highest = 0;
  for (int64_t m = scanner.FindMarker(1, 0, true); m != 0; m = scanner.FindMarker(m + 1, 0, true))
    highest = std::max(highest, LevelNumberOf(scanner.LevelFieldAt(m)));
  return highest;
}

namespace {

// Renumbers the logs of the levels from `first` on by `shift` and, in the same rewrite, leaves
// out the logs of the levels `dropFirst` to `dropLast` (none when dropFirst is 0): the logs a
// negative shift lands on. The new file is written beside the old one and put in its place
// whole, so that a kill or a full disk half way leaves the old file, never one half renumbered.
// `dropped` is the number of logs left out.
LogEdit ShiftLevels(FileTable& files, LoggingState& state, int first, int shift, int dropFirst,
                    int dropLast, int reindexLevel, int& dropped) {
  dropped = 0;
  if (state.LoggingFilePath.empty()) return LogEdit{LogEdit::Kind::NotSelected, {}, 0};
  LogScanner scanner(files);
  const int64_t end = scanner.Length() + 1;
  std::deque<std::string> fields;  // the new fields; a deque, so the pieces' views stay good
  std::vector<LogPiece> pieces;
  int64_t from = 1;  // the first byte not yet given to a piece
  int renumbered = 0;
  bool lastChanged = false;  // the file's last log was renumbered or left out
  for (int64_t m = scanner.FindMarker(1, 0, true); m != 0;) {
    const int level = LevelNumberOf(scanner.LevelFieldAt(m));
    if (dropFirst != 0 && level >= dropFirst && level <= dropLast) {
      const int64_t next = scanner.FindMarker(m + 3, 0, true);
      pieces.push_back(LogPiece{{from, m}, {}});
      from = next != 0 ? next : end;
      ++dropped;
      lastChanged = true;
      m = next;
      continue;
    }
    const int moved = level + shift;
    lastChanged = level >= first && moved >= 1 && moved <= kLargestField;
    if (!lastChanged) {
      m = scanner.FindMarker(m + 1, 0, true);
      continue;
    }
    fields.push_back(LevelField(moved));
    pieces.push_back(LogPiece{{from, m + 3}, {}});
    pieces.push_back(LogPiece{{}, fields.back()});
    from = m + 3 + kLevelFieldWidth;
    ++renumbered;
    // The new field is digits and spaces, so the next marker begins after it.
    m = scanner.FindMarker(m + 3 + kLevelFieldWidth, 0, true);
  }
  const int64_t playback = PlaybackPosition(files);
  const int64_t oldStart = state.CurrentLogStart;
  if (renumbered + dropped > 0) {
    // A field cut short by the end of the file comes out whole, as a write in place made it.
    if (from < end) pieces.push_back(LogPiece{{from, end}, {}});
    if (LogEdit rewritten = RewriteLog(files, state, pieces); !rewritten.Ok()) {
      dropped = 0;
      return rewritten;
    }
    SetPlaybackPosition(files, playback);
  }
  LogEdit edit;
  edit.logs = renumbered;

  if (lastChanged && state.RecordMoves) state.RecordMoves = false;

  const int indexed = state.IndexedLevel;
  if (dropFirst != 0 && indexed >= dropFirst && indexed <= dropLast) {
    state.IndexedLevel = 0;  // its logs are gone
  } else if (indexed < first) {
    if (indexed > 0 && indexed >= first + shift) state.IndexedLevel = 0;
  } else {
    state.IndexedLevel = std::max(indexed + shift, 0);
  }
  if (dropped > 0 && state.IndexedLevel != 0 && state.LogCount > 0) {
    // Logs before the current one went: it starts elsewhere, and playback goes with it.
    state.CurrentLogStart = LogStartByNumber(files, state.IndexedLevel, state.CurrentLog);
    if (state.CurrentLogStart == 0) {
      state.IndexedLevel = 0;
    } else {
      const int64_t movedTo = playback + (state.CurrentLogStart - oldStart);
      SetPlaybackPosition(files, std::clamp<int64_t>(movedTo, 1, LogEndPosition(files)));
    }
  }
  if (state.IndexedLevel == 0 && reindexLevel != 0)
    EnsureIndex(files, state, reindexLevel, false, nullptr);
  return edit;
}

}  // namespace

LogEdit RenumberLogs(FileTable& files, LoggingState& state, int first, int shift,
                     int reindexLevel) {
  int dropped = 0;
  return ShiftLevels(files, state, first, shift, 0, 0, reindexLevel, dropped);
}

ShiftCheck CheckShift(const std::string& loggingFilePath, const std::string& levelText,
                      const std::string& shiftText, int highestLevel) {
  ShiftCheck check;
  const auto levelValue = ParseNumber(levelText);
  const auto shiftValue = ParseNumber(shiftText);
  if (!levelValue || !shiftValue) {
    check.refusal = ApplyMessage(log_text::kShiftNotNumbers);
    return check;
  }
  const double first = std::trunc(*levelValue);
  if (first < 1 || first > kMaxLogLevel) {
    check.refusal = ApplyMessage(log_text::kShiftFirstLevelRange);
    return check;
  }
  const double shift = std::trunc(*shiftValue);
  if (highestLevel + shift > kMaxLogLevel || first + shift < 1) {
    check.refusal = ApplyMessage(log_text::ShiftRangeText(loggingFilePath, highestLevel));
    return check;
  }
  // Within the checks above both are well inside the range of an int.
  check.first = static_cast<int>(first);
  check.shift = static_cast<int>(shift);
  check.nothingToDo = check.shift == 0 || (check.shift > 0 && check.first > highestLevel);
  return check;
}

ShiftOutcome ApplyShift(FileTable& files, LoggingState& state, const std::string& levelText,
                        const std::string& shiftText, int highestLevel, int reindexLevel) {
  ShiftOutcome outcome;
  const ShiftCheck check = CheckShift(state.LoggingFilePath, levelText, shiftText, highestLevel);
  if (check.refusal) {
    outcome.message = check.refusal;
    return outcome;
  }
  if (check.nothingToDo) return outcome;
  if (check.shift < 0) {
    // The logs of the levels that the shifted ones land on go, in the same rewrite.
    int dropped = 0;
    outcome.renumbered =
        ShiftLevels(files, state, check.first, check.shift, check.first + check.shift,
                    check.first - 1, reindexLevel, dropped);
    if (outcome.renumbered.kind == LogEdit::Kind::NoTempFile)
      outcome.message = ApplyMessage(log_text::kShiftNoTempFile);
    outcome.deleted = dropped;
    return outcome;
  }
  outcome.renumbered = RenumberLogs(files, state, check.first, check.shift, reindexLevel);
  return outcome;
}

}  // namespace merro
