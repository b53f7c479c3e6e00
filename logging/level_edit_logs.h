// The logs' side of the Level Editor's edits: while a logging file is selected and Auto Update
// Logs is checked, the logs of the levels that an edit moves, replaces or removes follow it.
#pragma once

#include "logging/log_command_context.h"
#include "logging/logging_state.h"

namespace merro {

// A logging file is selected and Auto Update Logs is checked.
bool LogsFollowEdits(LogCommandContext c, const LoggingState& logging);

// RenumberLogs from `first` by `shift`. Recording stops when the last log of the file moved;
// the index is built again for the level being played when Auto Initialize Logs asks for it;
// the display follows.
void RenumberLevelLogs(LogCommandContext c, LoggingState& logging, int first, int shift);
// DeleteLevelLogs for `level` alone, then the display; false (the file unchanged) when it
// could not be rebuilt, for want of a temporary file.
bool DeleteLogsOfLevel(LogCommandContext c, LoggingState& logging, int level);
// Whether `level` has a log in the logging file; the playback position does not move.
bool LevelHasLogs(LogCommandContext c, const LoggingState& logging, int level);

}  // namespace merro
