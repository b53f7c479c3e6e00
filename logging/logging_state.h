// The state of solution logging: the selected logging file, its backup and the log index.
#pragma once

#include <cstdint>
#include <string>

namespace merro {

struct LoggingState {
  std::string LoggingFilePath;  // empty: no logging file is selected
  std::string BackupPath;       // the backup taken when the file was selected
  // The log index: the level it was built for and what it found there.
  int IndexedLevel = 0;
  int LogCount = 0;
  int CurrentLog = 0;
  int64_t CurrentLogStart = 0;

  bool FileSelected() const { return !LoggingFilePath.empty(); }
};

}  // namespace merro
