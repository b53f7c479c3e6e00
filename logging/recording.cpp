// The logging hooks of play: move lines while recording, switching recording, closing the file.
#include "logging/recording.h"

#include <string>

#include "game/program.h"

namespace merro {

void AppendMoveLine(Program& program, int column, int row) {
  if (program.game.LoggingFilePath.empty()) return;
  // A move line: column, a comma, row, CR LF, at the end of the file (the writing handle).
  const std::string line = std::to_string(column) + "," + std::to_string(row) + "\r\n";
  FileTable& files = program.files;
  files.Write(kLogWriteHandle, files.Length(kLogWriteHandle) + 1,
              std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(line.data()), line.size()));
}

void ToggleRecording(Program& program) {
  if (program.game.LoggingFilePath.empty()) return;
  Control& item = program.mero.Item("Logging");
  item.SetChecked(!item.Checked());
  program.mero.RL.SetVisible(item.Checked());
  // Switching recording on checks that the moves land in a log of the current level; that
  // needs the log index of the logging commands, which build on this hook.
}

void LevelStartLogging(Program& program) {
  // Without a selected logging file a level start leaves logging alone; with one, the index
  // and the playback position follow the level (built with the logging commands).
  if (program.game.LoggingFilePath.empty()) return;
}

void CloseLoggingFile(Program& program) {
  if (program.game.LoggingFilePath.empty()) return;
  program.files.Close(kLogHandle);
  program.files.Close(kLogWriteHandle);
  program.files.Close(kBackupHandle);
  program.game.LoggingFilePath.clear();
  program.game.BackupPath.clear();
  program.game.IndexedLevel = 0;
  program.game.CurrentLogStart = 0;
}

}  // namespace merro
