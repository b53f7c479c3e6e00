// The state of solution logging: the selected logging file, its backup, the log index and the
// recording flag.
#pragma once

#include <cstdint>
#include <string>

#include "platform/replace_file.h"

namespace merro {

struct LoggingState {
  std::string LoggingFilePath;  // empty: no logging file is selected
  std::string BackupPath;       // the backup taken when the file was selected
  // The log index: the level it was built for (0 = none) and what it found there. While
  // IndexedLevel is not 0 and LogCount is above 0, CurrentLog lies in 1..LogCount and
  // CurrentLogStart is the start of that log.
  int IndexedLevel = 0;
  int LogCount = 0;
  int CurrentLog = 0;
  int64_t CurrentLogStart = 0;
  // Record Moves as the file operations see it. The program's recording flag is the check mark
  // of Record Moves; the commands copy it here before an operation on the file and take the
  // check mark off afterwards when the operation cleared this (recording would otherwise go on
  // into a log of another level).
  bool RecordMoves = false;
  // The length the program last left the logging file at: a file of another length, or one
  // that its path no longer names, was changed behind the program's back and is not written.
  int64_t KnownLength = 0;
  // Undo Move takes a move back in the file only where nothing else has changed it since. The
  // stretch names the unbroken run of click lines at the end of the file: anything else
  // written (a marker, a line break, a paste), and every open or rewrite, begins a new one.
  // The layout changes when bytes may have moved (an open or a rewrite), so that positions
  // noted before no longer hold.
  uint64_t moveLinesStretch = 1;
  uint64_t layout = 1;
  // Told of each step of a rewrite of the file (for tests that stop the program between two).
  ReplaceObserver rewriteObserver;

  bool FileSelected() const { return !LoggingFilePath.empty(); }
};

}  // namespace merro
