// Shifting logs: renumbering the markers of the levels from a first level on, in place, and the
// checks and messages of the Shift dialog's Apply.
#pragma once

#include <optional>
#include <string>

#include "logging/logging_file.h"

namespace merro {

// The largest level number of any marker in the file (a field that holds no number is 0).
int HighestLevel(const FileTable& files);

// Adds `shift` to the level field of every marker whose level is at or above `first`, in place
// through the writing handle; nothing else in the file moves. Switches Record Moves off when the
// last marker of the file was renumbered, and repairs the index: when it is then cleared and
// `reindexLevel` is not 0 (a level is active and Auto Initialize Logs is checked), the index is
// built again for that level without reporting. `logs` is the number of markers renumbered.
LogEdit RenumberLogs(FileTable& files, LoggingState& state, int first, int shift,
                     int reindexLevel = 0);

// The checks of Apply on the dialog's two texts: the message of a refusal, or the first level
// and the shift (nothing to do when `nothingToDo` is set).
struct ShiftCheck {
  std::optional<LogMessage> refusal;
  int first = 0;
  int shift = 0;
  bool nothingToDo = false;
};
ShiftCheck CheckShift(const std::string& loggingFilePath, const std::string& levelText,
                      const std::string& shiftText, int highestLevel);

// Apply of the Shift dialog on its two texts, with the highest level found when it opened:
// refuses with a message when the texts do not make a valid shift; for a negative shift deletes
// the logs of the levels the shifted ones land on; then renumbers.
struct ShiftOutcome {
  std::optional<LogMessage> message;  // a refusal, or the deletion that could not be made
  int deleted = 0;
  LogEdit renumbered;
};
ShiftOutcome ApplyShift(FileTable& files, LoggingState& state, const std::string& levelText,
                        const std::string& shiftText, int highestLevel, int reindexLevel = 0);

}  // namespace merro
