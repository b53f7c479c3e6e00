// Recording moves: the move line of an accepted click, switching recording, closing the file.
#pragma once

#include "logging/logging_state.h"

namespace merro {

class GameContext;

// Appends the move line of the clicked cell to the selected logging file.
void AppendMoveLine(GameContext& program, const LoggingState& logging, int column, int row);
// Record Moves: reverses the check mark and the recording indicator.
void ToggleRecording(GameContext& program, const LoggingState& logging);
// What a level start does with a selected logging file (index, playback position, new log).
void LevelStartLogging(GameContext& program, LoggingState& logging);
// Closes the selected logging file, if there is one.
void CloseLoggingFile(GameContext& program, LoggingState& logging);
// The shutdown: the logging file keeps its changes; only its backup goes.
void ShutdownLogging(GameContext& program, LoggingState& logging);

}  // namespace merro
