// Deleting logs: the current log of the indexed level, and every log of a range of levels, each
// rebuilding the file through a temporary file and repairing the log index.
#pragma once

#include "logging/logging_file.h"

namespace merro {

// Delete Log after its question: removes log CurrentLog of IndexedLevel. Then the log that took
// its place is current, or the one before it when it was the level's last; the playback position
// stands at the current log's start. Deleting the last log of the file switches Record Moves
// off. Fails with NoLog when the index holds no log, NoTempFile when no temporary file can be
// made (the message kCannotDeleteLog), FileError when the rebuild failed; the file is then as
// it was.
LogEdit DeleteLog(FileTable& files, LoggingState& state);

// Removes every log whose marker's level, read as a number, lies in first..last (a marker that
// holds no number is level 0 and stays). Keeps the index on the same log and playback at the
// same place within it; when the indexed level's logs are removed its count becomes 0. Record
// Moves is switched off when the last log of the file goes. `logs` is the number removed.
LogEdit DeleteLevelLogs(FileTable& files, LoggingState& state, int first, int last);

}  // namespace merro
