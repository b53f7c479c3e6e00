// Renumbering the logs of the levels from a first one on, and the Shift dialog's Apply.
#include "logging/log_shift.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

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
  if (state.LoggingFilePath.empty()) return LogEdit{LogEdit::Failure::NotSelected, {}, 0};
  LogEdit edit;
  LogScanner scanner(files);
  bool lastRenumbered = false;
  for (int64_t m = scanner.FindMarker(1, 0, true); m != 0;) {
    const int level = LevelNumberOf(scanner.LevelFieldAt(m));
    const int renumbered = level + shift;
    lastRenumbered = level >= first && renumbered >= 1 && renumbered <= kLargestField;
    if (!lastRenumbered) {
      m = scanner.FindMarker(m + 1, 0, true);
      continue;
    }
    if (!OverwriteLog(files, m + 3, LevelField(renumbered))) {
      edit.failure = LogEdit::Failure::FileError;
      edit.error = std::strerror(errno);
      break;
    }
    ++edit.logs;
    // The new field is digits and spaces, so the next marker begins after it; the scanner
    // still holds the old bytes of the field, which are no longer looked at.
    m = scanner.FindMarker(m + 3 + kLevelFieldWidth, 0, true);
  }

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
    if (!deleted.Ok()) {
      outcome.message = ApplyMessage(log_text::kShiftNoTempFile);
      return outcome;
    }
    outcome.deleted = deleted.logs;
  }
  outcome.renumbered = RenumberLogs(files, state, check.first, check.shift, reindexLevel);
  return outcome;
}

}  // namespace merro
