// What the logging commands share: the move-state check, the current level, the busy pointer,
// messages inside the dialog guard, and the recording flag handed to the file operations.
#pragma once

#include <string>

#include "game/game_context.h"
#include "game/level_run.h"
#include "logging/logging_file.h"
#include "logging/logging_state.h"

namespace merro {

// A move is running while the move state is neither idle nor cut off.
bool MoveRunning(const GameContext& program);
// The level the logging commands work on: the level being played, or the editor's level.
int CurrentLogLevel(const GameContext& program);

// A message box inside a SuspendForDialog pair.
Answer AskSuspended(GameContext& program, const std::string& text, Buttons buttons, Icon icon,
                    const std::string& title);
// The logging file operations' messages, shown inside a SuspendForDialog pair.
ShowLogMessage SuspendedMessages(GameContext& program);
// EnsureIndex for the current level, then the display; true when the level has no logs.
bool EnsureCurrentIndex(GameContext& program, LoggingState& logging, bool reportMissing);

// Tells the player that a write to the logging file failed, inside the dialog guard (unless a
// dialog around the command holds it already). A file changed or replaced behind the program's
// back is closed and left as it is; otherwise recording switches off, the file having been
// left as it was, and the message names the file and the system's reason.
void ReportLogWriteFailure(GameContext& program, LoggingState& logging, const Failure& failure);

// Runs a file operation that may switch Record Moves off: hands it the check mark of Record
// Moves and takes the check mark and the indicator off when the operation cleared it.
template <class Operation>
auto WithRecordingFlag(GameContext& program, LoggingState& logging, Operation&& operation) {
  logging.RecordMoves = program.RecordMoves();
  auto result = operation();
  if (!logging.RecordMoves && program.RecordMoves()) StopRecording(program.mero);
  logging.RecordMoves = program.RecordMoves();
  return result;
}

}  // namespace merro
