// Log navigation and deletion.
#include "logging/log_navigation.h"

#include <cmath>
#include <optional>
#include <string>

#include "game/game_context.h"
#include "game/game_flow_messages.h"
#include "logging/log_command_support.h"
#include "logging/log_deletion.h"
#include "logging/logging_file.h"
#include "logging/logging_messages.h"

namespace merro {

namespace {

// The preconditions of every command here: the logs of the level being played, with no move
// running; then the index, reporting a level without logs. False when there is nothing to do.
bool ReadyWithLogs(GameContext& program, LoggingState& logging) {
  if (!program.run.LevelActive || MoveRunning(program) || !logging.FileSelected()) return false;
  return !EnsureCurrentIndex(program, logging, true);
}

void MakeCurrent(GameContext& program, LoggingState& logging, int log, int64_t start) {
  logging.CurrentLog = log;
  logging.CurrentLogStart = start;
  SetPlaybackPosition(program.files, start);
  program.events().RefreshLogDisplay();
}

void ShowLastLog(GameContext& program, const LoggingState& logging, bool before) {
  AskSuspended(program,
               log_text::LastLogText(CurrentLogLevel(program), before, logging.LoggingFilePath),
               Buttons::Ok, Icon::Exclamation, log_text::kLastLogTitle);
}

// A typed number as a 16-bit integer, rounded; outside that range it counts as 0.
int SixteenBit(double value) {
  const double rounded = std::nearbyint(value);
  if (!(rounded >= -32768 && rounded <= 32767)) return 0;
  return static_cast<int>(rounded);
}

}  // namespace

void PreviousLog(GameContext& program, LoggingState& logging) {
  BusyPointer busy(program.ui);
  if (!ReadyWithLogs(program, logging)) return;
  if (logging.CurrentLog <= 1) {
    ShowLastLog(program, logging, true);
    return;
  }
  const int log = logging.CurrentLog - 1;
  MakeCurrent(program, logging, log, LogStartByNumber(program.files, logging.IndexedLevel, log));
}

void NextLog(GameContext& program, LoggingState& logging) {
  BusyPointer busy(program.ui);
  if (!ReadyWithLogs(program, logging)) return;
  if (logging.CurrentLog >= logging.LogCount) {
    ShowLastLog(program, logging, false);
    return;
  }
  MakeCurrent(program, logging, logging.CurrentLog + 1,
              NextLogStart(program.files, logging.CurrentLogStart, logging.IndexedLevel));
}

void GoToLogNumber(GameContext& program, LoggingState& logging) {
  BusyPointer busy(program.ui);
  if (!ReadyWithLogs(program, logging)) return;
  const int count = logging.LogCount;
  if (count == 1) {
    AskSuspended(program, log_text::kOnlyOneLog, Buttons::Ok, Icon::Information,
                 text::kProgramTitle);
    return;
  }
  SuspendForDialog(program);
  const std::optional<std::string> answer =
      program.ui.InputBox(log_text::LogNumberPrompt(count), text::kProgramTitle, "");
  SuspendForDialog(program);
  if (!answer || answer->empty()) return;  // Cancel, or nothing typed
  const std::optional<double> number = ParseNumber(*answer);
  if (!number) {
    AskSuspended(program, log_text::kNumbersOnly, Buttons::Ok, Icon::Exclamation,
                 text::kProgramTitle);
    return;
  }
  const int log = SixteenBit(*number);
  if (log < 1 || log > count) {
    AskSuspended(program, log_text::InvalidLogNumberText(count), Buttons::Ok, Icon::Exclamation,
                 text::kProgramTitle);
    return;
  }
  MakeCurrent(program, logging, log, LogStartByNumber(program.files, logging.IndexedLevel, log));
}

void DeleteLogCommand(GameContext& program, LoggingState& logging) {
  BusyPointer busy(program.ui);
  if (!ReadyWithLogs(program, logging)) return;
  if (AskSuspended(program, log_text::DeleteLogQuestion(logging.CurrentLog), Buttons::YesNo,
                   Icon::Question, text::kProgramTitle) != Answer::Yes)
    return;
  const LogEdit edit =
      WithRecordingFlag(program, logging, [&] { return DeleteLog(program.files, logging); });
  if (edit.kind == LogEdit::Kind::NoTempFile) {
    AskSuspended(program, log_text::kCannotDeleteLog, Buttons::Ok, Icon::Critical,
                 text::kProgramTitle);
  } else if (edit.kind == LogEdit::Kind::FileError) {
    ReportLogWriteFailure(program, logging, edit.error);
  }
  program.events().RefreshLogDisplay();
}

bool DeleteLevelLogs(GameContext& program, LoggingState& logging, int first, int last) {
  if (!logging.FileSelected()) return false;
  const LogEdit edit = WithRecordingFlag(
      program, logging, [&] { return DeleteLevelLogs(program.files, logging, first, last); });
  if (edit.kind == LogEdit::Kind::FileError) ReportLogWriteFailure(program, logging, edit.error);
  program.events().RefreshLogDisplay();
  return edit.Ok();
}

}  // namespace merro
