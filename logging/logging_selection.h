// Selecting, closing and restoring the logging file, the two logging options, the Edit
// command's question and the shutdown.
#pragma once

#include "logging/log_command_context.h"
#include "logging/logging_state.h"

namespace merro {

// Select Logging File: the file dialog, the refusals of the program's own files, then the
// chosen file (created when missing) opened and locked, with a backup taken and held. On a
// file error nothing is selected afterwards and the system's error text is shown.
void SelectLoggingFile(LogCommandContext c, LoggingState& logging);
// Closes the selected logging file; its changes stay, its backup goes. Nothing while a move
// is running.
void CloseLoggingFile(LogCommandContext c, LoggingState& logging);
// Closes the selected logging file at once, whatever runs (its changes stay, its backup goes):
// for a file that can no longer be written.
void DropLoggingFile(LogCommandContext c, LoggingState& logging);
// Restore Logging File: asks, then restores.
void RestoreLoggingFileCommand(LogCommandContext c, LoggingState& logging);
// Puts the backup back in place of the logging file: the file as it was when it was selected.
void RestoreLoggingFile(LogCommandContext c, LoggingState& logging);
// Auto Initialize Logs and Auto Update Logs: each asks before it is unchecked.
void ToggleAutoInitLogs(LogCommandContext c, LoggingState& logging);
void ToggleAutoUpdateLogs(LogCommandContext c);
// The Edit command's question: with no logging file selected and Auto Update Logs checked,
// offers to select the game's logging file.
void OfferLoggingFileForEdit(LogCommandContext c, LoggingState& logging);
// The shutdown: the logging file keeps its changes; only its backup goes.
void ShutdownLogging(LogCommandContext c, LoggingState& logging);

}  // namespace merro
