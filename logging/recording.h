// Recording moves: the move line of an accepted click, New Log, Record Moves and what a level
// start does with the logging file.
#pragma once

#include "game/move_list.h"
#include "logging/log_command_context.h"
#include "logging/logging_state.h"

namespace merro {

// Appends the move line of the clicked cell at the end of the selected logging file, and says
// where it went (nothing when no line was written).
MoveInLog AppendMoveLine(LogCommandContext c, LoggingState& logging, Click click);
// New Log: appends a marker line for the current level at the end of the file. Refuses the
// 32751st log of a level with a message.
void NewLog(LogCommandContext c, LoggingState& logging);
// Record Moves (menu item and record button): reverses the recording flag. Switched on, it
// makes sure the moves land in a log of the current level (asking to add one when the level's
// last log is not the last of the file) and that the file ends in a line break.
void ToggleRecording(LogCommandContext c, LoggingState& logging);
// What a level start does with a selected logging file: the index (Auto Initialize Logs), the
// playback position back at the current log's start, a new log (Auto New Log At Start).
void LevelStartLogging(LogCommandContext c, LoggingState& logging);

}  // namespace merro
