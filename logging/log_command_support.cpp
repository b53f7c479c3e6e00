// What the logging commands share.
#include "logging/log_command_support.h"

#include "game/level_run.h"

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

bool EnsureCurrentIndex(GameContext& program, LoggingState& logging, bool reportMissing) {
  const bool none = EnsureIndex(program.files, logging, CurrentLogLevel(program), reportMissing,
                                SuspendedMessages(program));
  program.events().RefreshLogDisplay();
  return none;
}

}  // namespace merro
