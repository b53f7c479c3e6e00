// The state of the logging subsystem: the selected logging file, its backup, the log index and
// the recording flag.
#pragma once

#include <cstdint>
#include <string>

namespace merro {

struct LoggingState {
  // Full path of the selected logging file; empty when none is selected.
  std::string LoggingFilePath;
  // Path of the backup copy taken at selection; empty when there is none.
  std::string BackupPath;

  // The log index: which level's logs are counted (0 = no index), how many there are, which of
  // them is current (1-based) and where it starts. While IndexedLevel is not 0 and LogCount is
  // above 0, CurrentLog lies in 1..LogCount and CurrentLogStart is the start of that log.
  int IndexedLevel = 0;
  int LogCount = 0;
  int CurrentLog = 0;
  int64_t CurrentLogStart = 0;

  // Record Moves as the file operations see it. The program's recording flag is the check mark
  // of Record Moves; the commands copy it here before an operation on the file and switch the
  // check mark off afterwards when the operation cleared this (recording would otherwise go on
  // into a log of another level).
  bool RecordMoves = false;

  bool FileSelected() const { return !LoggingFilePath.empty(); }
};

}  // namespace merro
