// What the logging commands share.
#include "logging/log_command_support.h"

#include "game/game_context.h"
#include "game/game_flow_messages.h"
#include "game/level_run.h"
#include "logging/logging_messages.h"
#include "logging/logging_selection.h"

namespace merro {

// Gives the logging commands their shared context, their guarded message boxes and their handling
// of failed writes. The context holds references only, so the copies passed by value all act on
// the same program state and must not outlive it. Commands call EnsureCurrentIndex before they
// rely on the log index, and hand failures of file operations to ReportLogWriteFailure.
LogCommandContext::LogCommandContext(GameContext& program)
    : files(program.files),
      ui(program.ui),
      pause(program),
      mero(program.mero),
      game(program.game),
      run(program.run),
      engine(program.engine),
      events(program.events()) {}

bool MoveRunning(const Engine& engine) {
  const MoveState state = engine.moveState();
  return state != MoveState::Idle && state != MoveState::CutOff;
}

bool RecordMovesOn(const MainWindow& mero) { return mero.Item(MenuId::Logging).Checked(); }

int CurrentLogLevel(const GameState& game) { return game.LevelNumber; }

Answer AskSuspended(Ui& ui, DialogPause& pause, const std::string& text, Buttons buttons, Icon icon,
                    const std::string& title) {
  // The same call opens and closes the guard, so nothing may return between the two.
  pause.SuspendForDialog();
  const Answer answer = ui.MessageBox(text, buttons, icon, title);
  pause.SuspendForDialog();
  return answer;
}

ShowLogMessage SuspendedMessages(Ui& ui, DialogPause& pause) {
  // Captures by reference: the returned function is usable only while `ui` and `pause` exist.
  return [&ui, &pause](const LogMessage& message) {
    return AskSuspended(ui, pause, message.text, message.buttons, message.icon, message.title);
  };
}

void ReportLogWriteFailure(LogCommandContext c, LoggingState& logging, const Failure& failure) {
  // An empty failure means success, so callers may pass an operation's error on without testing
  // it.
  if (!failure) return;
  const bool changed = logging.FileSelected() && LogChangedBehind(c.files, logging);
  // The box of a changed file says what happened itself: it names the file, not the failure,
  // whose reason would say it again.
  const std::string path = logging.LoggingFilePath;
  if (RecordMovesOn(c.mero)) StopRecording(c.mero);
  if (changed) DropLoggingFile(c, logging);
  const std::string text = changed ? std::string(log_text::kLogChangedBefore) + "\r" + path +
                                         "\r\r" + log_text::kLogChangedAfter
                                   : std::string(log_text::kLogWriteFailedBefore) + "\r" +
                                         *failure + "\r\r" + log_text::kLogWriteFailedAfter;
  // The answer is kept in `guard` because the first call may change suspendOn: both calls must be
  // made, or neither. A pair inside a dialog that already holds the guard would upset that
  // dialog's own pair.
  const bool guard = !c.game.suspendOn;
  if (guard) c.pause.SuspendForDialog();
  c.ui.MessageBox(text, Buttons::Ok, Icon::Critical, text::kProgramTitle);
  if (guard) c.pause.SuspendForDialog();
  c.events.RefreshLogDisplay();
}

bool EnsureCurrentIndex(LogCommandContext c, LoggingState& logging, bool reportMissing) {
  const bool none = EnsureIndex(c.files, logging, CurrentLogLevel(c.game), reportMissing,
                                SuspendedMessages(c.ui, c.pause));
  c.events.RefreshLogDisplay();
  return none;
}

}  // namespace merro
