// Renumbering the logs of the levels from a first one on, and the Shift dialog's Apply.
#include "logging/log_shift.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "game/game_flow_messages.h"
#include "logging/log_deletion.h"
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

LogEdit RenumberLogs(FileTable& files, LoggingState& state, int first, int shift,
                     int reindexLevel) {
  if (state.LoggingFilePath.empty()) return LogEdit{LogEdit::Kind::NotSelected, {}, 0};
  // The renumbered file is written beside the old one and put in its place whole: a kill or a
  // full disk half way leaves the old file, never one half renumbered.
  LogScanner scanner(files);
  const int64_t end = scanner.Length() + 1;
  std::vector<std::string> fields;  // the new fields, in order; kept apart so the views hold
  std::vector<int64_t> at;          // where each new field goes
  bool lastRenumbered = false;
  for (int64_t m = scanner.FindMarker(1, 0, true); m != 0;) {
    const int level = LevelNumberOf(scanner.LevelFieldAt(m));
    const int renumbered = level + shift;
    lastRenumbered = level >= first && renumbered >= 1 && renumbered <= kLargestField;
    if (!lastRenumbered) {
      m = scanner.FindMarker(m + 1, 0, true);
      continue;
    }
    fields.push_back(LevelField(renumbered));
    at.push_back(m + 3);
    // The new field is digits and spaces, so the next marker begins after it.
    m = scanner.FindMarker(m + 3 + kLevelFieldWidth, 0, true);
  }
  if (!fields.empty()) {
    std::vector<LogPiece> pieces;
    pieces.reserve(2 * fields.size() + 1);
    int64_t from = 1;
    for (size_t i = 0; i < fields.size(); ++i) {
      pieces.push_back(LogPiece{{from, at[i]}, {}});
      pieces.push_back(LogPiece{{}, fields[i]});
      from = at[i] + kLevelFieldWidth;
    }
    // A field cut short by the end of the file comes out whole, as a write in place made it.
    if (from < end) pieces.push_back(LogPiece{{from, end}, {}});
    const int64_t playback = PlaybackPosition(files);
    if (LogEdit rewritten = RewriteLog(files, state, pieces); !rewritten.Ok()) return rewritten;
    SetPlaybackPosition(files, playback);  // every log stays where it was
  }
  LogEdit edit;
  edit.logs = static_cast<int>(fields.size());

  if (lastRenumbered && state.RecordMoves) state.RecordMoves = false;

  if (state.IndexedLevel < first) {
    if (state.IndexedLevel > 0 && state.IndexedLevel >= first + shift) state.IndexedLevel = 0;
  } else {
    state.IndexedLevel = std::max(state.IndexedLevel + shift, 0);
  }
  if (state.IndexedLevel == 0 && reindexLevel != 0)
    EnsureIndex(files, state, reindexLevel, false, nullptr);
  return edit;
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
    // The logs of the levels that the shifted ones land on go first.
    const LogEdit deleted =
        DeleteLevelLogs(files, state, check.first + check.shift, check.first - 1);
    if (deleted.kind == LogEdit::Kind::NoTempFile) {
      outcome.message = ApplyMessage(log_text::kShiftNoTempFile);
      return outcome;
    }
    if (!deleted.Ok()) {
      outcome.renumbered = deleted;  // the file could not be written: nothing was renumbered
      return outcome;
    }
    outcome.deleted = deleted.logs;
  }
  outcome.renumbered = RenumberLogs(files, state, check.first, check.shift, reindexLevel);
  return outcome;
}

}  // namespace merro
