// What the logging commands share.
#include "logging/log_command_support.h"

#include "game/game_flow_messages.h"
#include "game/level_run.h"
#include "logging/logging_messages.h"
#include "logging/logging_selection.h"

namespace merro {

bool MoveRunning(const GameContext& program) {
  const MoveState state = program.engine.moveState();
  return state != MoveState::Idle && state != MoveState::CutOff;
}

int CurrentLogLevel(const GameContext& program) { return program.game.LevelNumber; }

Answer AskSuspended(GameContext& program, const std::string& text, Buttons buttons, Icon icon,
                    const std::string& title) {
  SuspendForDialog(program);
  const Answer answer = program.ui.MessageBox(text, buttons, icon, title);
  SuspendForDialog(program);
  return answer;
}

ShowLogMessage SuspendedMessages(GameContext& program) {
  return [&program](const LogMessage& message) {
    return AskSuspended(program, message.text, message.buttons, message.icon, message.title);
  };
}

void ReportLogWriteFailure(GameContext& program, LoggingState& logging, const Failure& failure) {
  if (!failure) return;
  const bool changed = logging.FileSelected() && LogChangedBehind(program.files, logging);
  // The box of a changed file says what happened itself: it names the file, not the failure,
  // whose reason would say it again.
  const std::string path = logging.LoggingFilePath;
  if (program.RecordMoves()) StopRecording(program.mero);
  if (changed) DropLoggingFile(program, logging);
  const std::string text = changed ? std::string(log_text::kLogChangedBefore) + "\r" + path +
                                         "\r\r" + log_text::kLogChangedAfter
                                   : std::string(log_text::kLogWriteFailedBefore) + "\r" +
                                         *failure + "\r\r" + log_text::kLogWriteFailedAfter;
  const bool guard = !program.game.suspendOn;
  if (guard) SuspendForDialog(program);
  program.ui.MessageBox(text, Buttons::Ok, Icon::Critical, text::kProgramTitle);
  if (guard) SuspendForDialog(program);
  program.events().RefreshLogDisplay();
}

bool EnsureCurrentIndex(GameContext& program, LoggingState& logging, bool reportMissing) {
  const bool none = EnsureIndex(program.files, logging, CurrentLogLevel(program), reportMissing,
                                SuspendedMessages(program));
  program.events().RefreshLogDisplay();
  return none;
}

}  // namespace merro
