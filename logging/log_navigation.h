// Choosing the current log of the level being played (previous, next, by number), deleting it,
// and deleting every log of a range of levels for the other subsystems.
#pragma once

#include "logging/log_command_context.h"
#include "logging/logging_state.h"

namespace merro {

void PreviousLog(LogCommandContext c, LoggingState& logging);
void NextLog(LogCommandContext c, LoggingState& logging);
// Log Number: asks for the number in an input box.
void GoToLogNumber(LogCommandContext c, LoggingState& logging);
// Delete Log: asks, then removes the current log; the log after it, or else the one before
// it, becomes current.
void DeleteLogCommand(LogCommandContext c, LoggingState& logging);
// Removes every log of the levels first..last (inclusive), keeps the index on the same log and
// the display in step, and switches recording off when the file's last log went. False when no
// logging file is selected or the file could not be rebuilt; the file is then unchanged and the
// caller shows its own message.
bool DeleteLevelLogs(LogCommandContext c, LoggingState& logging, int first, int last);

}  // namespace merro
