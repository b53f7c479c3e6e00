// What the logging commands share: the move-state check, the current level, the busy pointer,
// messages inside the dialog guard, and the recording flag handed to the file operations.
#pragma once

#include <string>

#include "engine/engine.h"
#include "game/dialog_pause.h"
#include "game/game_events.h"
#include "game/game_state.h"
#include "game/level_run.h"
#include "game/main_window.h"
#include "logging/log_command_context.h"
#include "logging/logging_file.h"
#include "logging/logging_state.h"
#include "platform/files.h"
#include "platform/ui.h"

namespace merro {

// A move is running while the move state is neither idle nor cut off.
bool MoveRunning(const Engine& engine);

// The program's recording flag: the check mark of Record Moves.
bool RecordMovesOn(const MainWindow& mero);

// The level the logging commands work on: the level being played, or the editor's level.
int CurrentLogLevel(const GameState& game);

// A message box inside a SuspendForDialog pair.
Answer AskSuspended(Ui& ui, DialogPause& pause, const std::string& text, Buttons buttons, Icon icon,
                    const std::string& title);

// The logging file operations' messages, shown inside a SuspendForDialog pair.
ShowLogMessage SuspendedMessages(Ui& ui, DialogPause& pause);

// EnsureIndex for the current level, then the display; true when the level has no logs.
bool EnsureCurrentIndex(LogCommandContext c, LoggingState& logging, bool reportMissing);

// Tells the player that a write to the logging file failed, inside the dialog guard (unless a
// dialog around the command holds it already). A file changed or replaced behind the program's
// back is closed and left as it is; otherwise recording switches off, the file having been
// left as it was, and the message names the file and the system's reason.
void ReportLogWriteFailure(LogCommandContext c, LoggingState& logging, const Failure& failure);

// Runs a file operation that may switch Record Moves off: hands it the check mark of Record
// Moves and takes the check mark and the indicator off when the operation cleared it.
template <class Operation>
auto WithRecordingFlag(MainWindow& mero, LoggingState& logging, Operation&& operation) {
  logging.RecordMoves = RecordMovesOn(mero);
  auto result = operation();
  if (!logging.RecordMoves && RecordMovesOn(mero)) StopRecording(mero);
  logging.RecordMoves = RecordMovesOn(mero);
  return result;
}

}  // namespace merro
