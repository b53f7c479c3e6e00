// Log navigation and deletion.
#include "logging/log_navigation.h"

#include <cmath>
#include <optional>
#include <string>

#include "game/game_flow_messages.h"
#include "logging/log_command_support.h"
#include "logging/log_deletion.h"
#include "logging/logging_file.h"
#include "logging/logging_messages.h"

namespace merro {

namespace {

// The preconditions of every command here: the logs of the level being played, with no move
// running; then the index, reporting a level without logs. False when there is nothing to do.
bool ReadyWithLogs(LogCommandContext c, LoggingState& logging) {
  if (!c.run.LevelActive || MoveRunning(c.engine) || !logging.FileSelected()) return false;
  // EnsureCurrentIndex answers true for a level without logs, hence the negation. It may rebuild
  // the index, so callers read LogCount and CurrentLog only after this check.
  return !EnsureCurrentIndex(c, logging, true);
}

// Number, start and playback position must change together, so `start` has to be the start of
// `log`. The display is refreshed last, to show the new number.
void MakeCurrent(LogCommandContext c, LoggingState& logging, int log, int64_t start) {
  logging.CurrentLog = log;
  logging.CurrentLogStart = start;
  SetPlaybackPosition(c.files, start);
  c.events.RefreshLogDisplay();
}

void ShowLastLog(LogCommandContext c, const LoggingState& logging, bool before) {
  AskSuspended(c.ui, c.pause,
               log_text::LastLogText(CurrentLogLevel(c.game), before, logging.LoggingFilePath),
               Buttons::Ok, Icon::Exclamation, log_text::kLastLogTitle);
}

// A typed number as a 16-bit integer, rounded; outside that range it counts as 0.
int SixteenBit(double value) {
  const double rounded = std::nearbyint(value);
  // Written as a negated test so that NaN, which fails every comparison, also gives 0.
  if (!(rounded >= -32768 && rounded <= 32767)) return 0;
  return static_cast<int>(rounded);
}

}  // namespace

void PreviousLog(LogCommandContext c, LoggingState& logging) {
  BusyPointer busy(c.ui);
  if (!ReadyWithLogs(c, logging)) return;
  // At the first log the index and the playback position stay as they are.
  if (logging.CurrentLog <= 1) {
    ShowLastLog(c, logging, true);
    return;
  }
  const int log = logging.CurrentLog - 1;
  MakeCurrent(c, logging, log, LogStartByNumber(c.files, logging.IndexedLevel, log));
}

void NextLog(LogCommandContext c, LoggingState& logging) {
  BusyPointer busy(c.ui);
  if (!ReadyWithLogs(c, logging)) return;
  if (logging.CurrentLog >= logging.LogCount) {
    ShowLastLog(c, logging, false);
    return;
  }
  // The search goes on from the current log's start, whereas PreviousLog has to look its start up
  // by number.
  MakeCurrent(c, logging, logging.CurrentLog + 1,
              NextLogStart(c.files, logging.CurrentLogStart, logging.IndexedLevel));
}

void GoToLogNumber(LogCommandContext c, LoggingState& logging) {
  BusyPointer busy(c.ui);
  if (!ReadyWithLogs(c, logging)) return;
  const int count = logging.LogCount;
  if (count == 1) {
    AskSuspended(c.ui, c.pause, log_text::kOnlyOneLog, Buttons::Ok, Icon::Information,
                 text::kProgramTitle);
    return;
  }
  // AskSuspended covers message boxes only, so the guard is written out here. It is closed before
  // the answer is examined, since the returns below would otherwise leave it open.
  c.pause.SuspendForDialog();
  const std::optional<std::string> answer =
      c.ui.InputBox(log_text::LogNumberPrompt(count), text::kProgramTitle, "");
  c.pause.SuspendForDialog();
  if (!answer || answer->empty()) return;  // Cancel, or nothing typed
  const std::optional<double> number = ParseNumber(*answer);
  if (!number) {
    AskSuspended(c.ui, c.pause, log_text::kNumbersOnly, Buttons::Ok, Icon::Exclamation,
                 text::kProgramTitle);
    return;
  }
  // Rounding comes before the range check: with 3 logs, 2.4 selects log 2, while 0.4 becomes 0 and
  // 3.6 becomes 4, both refused. A huge number such as 40000 becomes 0 and is refused the same
  // way.
  const int log = SixteenBit(*number);
  if (log < 1 || log > count) {
    AskSuspended(c.ui, c.pause, log_text::InvalidLogNumberText(count), Buttons::Ok,
                 Icon::Exclamation, text::kProgramTitle);
    return;
  }
  MakeCurrent(c, logging, log, LogStartByNumber(c.files, logging.IndexedLevel, log));
}

void DeleteLogCommand(LogCommandContext c, LoggingState& logging) {
  BusyPointer busy(c.ui);
  if (!ReadyWithLogs(c, logging)) return;
  // The question names CurrentLog, the very log DeleteLog removes. DeleteLog does not ask, so the
  // answer must be settled before it runs.
  if (AskSuspended(c.ui, c.pause, log_text::DeleteLogQuestion(logging.CurrentLog), Buttons::YesNo,
                   Icon::Question, text::kProgramTitle) != Answer::Yes)
    return;
  const LogEdit edit =
      WithRecordingFlag(c.mero, logging, [&] { return DeleteLog(c.files, logging); });
  // Only these two failures are told to the player; after a NoLog refusal the display is merely
  // refreshed.
  if (edit.kind == LogEdit::Kind::NoTempFile) {
    AskSuspended(c.ui, c.pause, log_text::kCannotDeleteLog, Buttons::Ok, Icon::Critical,
                 text::kProgramTitle);
  } else if (edit.kind == LogEdit::Kind::FileError) {
    ReportLogWriteFailure(c, logging, edit.error);
  }
  c.events.RefreshLogDisplay();
}

// Shares its name with the file operation it wraps; the first argument decides, so the call in the
// lambda, given c.files, reaches the file operation and does not recurse. Unlike
// DeleteLogsOfLevel, it returns false when no logging file is selected.
bool DeleteLevelLogs(LogCommandContext c, LoggingState& logging, int first, int last) {
  if (!logging.FileSelected()) return false;
  const LogEdit edit = WithRecordingFlag(
      c.mero, logging, [&] { return DeleteLevelLogs(c.files, logging, first, last); });
  if (edit.kind == LogEdit::Kind::FileError) ReportLogWriteFailure(c, logging, edit.error);
  c.events.RefreshLogDisplay();
  return edit.Ok();
}

}  // namespace merro
