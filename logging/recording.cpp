// Recording moves: move lines while recording, switching recording, closing the file.
#include "logging/recording.h"

#include <string>

#include "engine/click_codec.h"
#include "game/game_context.h"
#include "game/level_run.h"

namespace merro {

void AppendMoveLine(GameContext& program, const LoggingState& logging, int column, int row) {
  if (!logging.FileSelected()) return;
  // A move line: column, a comma, row, CR LF, at the end of the file (the writing handle).
  const std::string line = FormatClick(column, row) + "\r\n";
  FileTable& files = program.files;
  files.Write(kLogWriteHandle, files.Length(kLogWriteHandle) + 1,
              std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(line.data()), line.size()));
}

void ToggleRecording(GameContext& program, const LoggingState& logging) {
  if (!logging.FileSelected()) return;
  if (program.mero.Item(MenuId::Logging).Checked()) {
    StopRecording(program);
    return;
  }
  program.mero.Item(MenuId::Logging).SetChecked(true);
  program.mero.RL.SetVisible(true);
}

void LevelStartLogging(GameContext&, LoggingState& logging) {
  if (!logging.FileSelected()) return;
}

void CloseLoggingFile(GameContext& program, LoggingState& logging) {
  if (!logging.FileSelected()) return;
  program.files.Close(kLogHandle);
  program.files.Close(kLogWriteHandle);
  program.files.Close(kBackupHandle);
  logging = LoggingState{};
}

void ShutdownLogging(GameContext& program, LoggingState& logging) {
  if (!logging.FileSelected()) return;
  FileTable& files = program.files;
  files.Close(kLogHandle);
  files.Close(kLogWriteHandle);
  if (!logging.BackupPath.empty() && FileExists(logging.BackupPath)) {
    files.Close(kBackupHandle);
    ClearAttributes(logging.BackupPath);
    DeleteFile(logging.BackupPath);
  }
}

}  // namespace merro
