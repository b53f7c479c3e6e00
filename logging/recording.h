// The logging hooks of the game: the move line of an accepted click, switching recording off,
// and closing the logging file when another game opens.
#pragma once

namespace merro {

class Program;

// Appends the move line of the clicked cell to the selected logging file.
void AppendMoveLine(Program& program, int column, int row);
// Record Moves: reverses the check mark and the recording indicator.
void ToggleRecording(Program& program);
// What a level start does with a selected logging file (index, playback position, new log).
void LevelStartLogging(Program& program);
// Closes the selected logging file, if there is one.
void CloseLoggingFile(Program& program);

}  // namespace merro
