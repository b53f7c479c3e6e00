// The logs of the special clipboard: copying a level's logs out of the logging file, and adding
// them at its end relabelled for another level.
#pragma once

#include <string>

#include "logging/logging_file.h"

namespace merro {

// Puts the extents of the level's logs, verbatim and in file order, into `clipboardLogs`,
// emptying it first when `replace` is set. Returns the number of logs copied.
int CopyLevelLogs(const FileTable& files, std::string& clipboardLogs, int level, bool replace);

// Appends `clipboardLogs` at the end of the logging file and writes the level field of `level`
// into every marker of the appended part. Updates the index when it describes `level`, and
// switches Record Moves off. `logs` is the number of markers relabelled.
LogEdit AppendClipboardLogs(FileTable& files, LoggingState& state, const std::string& clipboardLogs,
                            int level);

}  // namespace merro
