// Selecting, closing and restoring the logging file, and the options that follow it.
#include "logging/logging_selection.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "game/game_context.h"
#include "game/game_file.h"
#include "game/game_flow_messages.h"
#include "game/game_state.h"
#include "game/level_run.h"
#include "logging/log_command_support.h"
#include "logging/logging_file.h"
#include "logging/logging_messages.h"
#include "platform/replace_file.h"

namespace merro {

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool IsUninstallFile(const std::string& path) {
  const size_t slash = path.rfind(kPathSeparator);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return Lower(name) == log_text::kUninstallFileName;
}

// The refusal of one of the program's own files; nothing for a file that may be selected.
std::optional<std::string> RefusalOf(const GameContext& program, const std::string& path) {
  if (IsReservedName(path, program.game.WorkingCopyPath, program.game.ScratchPath))
    return path + "\r" + log_text::kLogIsTempFile;
  if (IsUninstallFile(path)) return path + "\r" + log_text::kLogIsUninstallFile;
  return std::nullopt;
}

// Gives up the backup copy: closed, then deleted; errors are of no account.
void DropBackup(FileTable& files, LoggingState& logging) {
  if (logging.BackupPath.empty()) return;
  files.Close(kBackupHandle);
  ClearAttributes(logging.BackupPath);
  DeleteFile(logging.BackupPath).Ignore();
  logging.BackupPath.clear();
}

void ShowFileError(GameContext& program, const std::string& error) {
  program.ui.MessageBox(
      std::string(text::kErrorOccurred) + "\r" + error + "\r\r" + text::kNotWritable, Buttons::Ok,
      Icon::Critical, text::kProgramTitle);
}

// The failure path of a selection or a restore: nothing stays selected.
void FailSelection(GameContext& program, LoggingState& logging, const std::string& error) {
  FileTable& files = program.files;
  CloseLoggingFile(files, logging);
  DropBackup(files, logging);
  ShowFileError(program, error);
}

// Opens `path` as the logging file and takes its backup; the error text when it failed.
Failure OpenWithBackup(FileTable& files, LoggingState& logging, const std::string& path) {
  // The writing handle takes the lock first: a file another program holds is refused before
  // anything is made beside it.
  if (auto error = OpenLoggingFile(files, logging, path)) return error;
  // What killed runs left beside the file (a backup, a half rewrite) goes first.
  RemoveStaleReplacements(path);
  LockedTempFile backup;
  if (!CreateLockedLogTemp(LogDirectoryOf(RebuiltFile(logging)), backup)) {
    // Held, and so locked against the cleaner of another run, from before it had a name.
    files.Adopt(kBackupHandle, backup.fd, backup.path);
    logging.BackupPath = backup.path;
    if (auto error = CopyFile(path, backup.path)) return error;
  }
  return std::nullopt;
}

void IndexIfAutoInit(GameContext& program, LoggingState& logging) {
  if (!program.run.LevelActive || !program.mero.Item(MenuId::Auto_Init_Log).Checked()) return;
  BusyPointer busy(program.ui);
  EnsureCurrentIndex(program, logging, false);
}

bool AskToUncheck(GameContext& program) {
  return program.ui.MessageBox(log_text::kUncheckQuestion, Buttons::YesNo, Icon::Question,
                               text::kProgramTitle) == Answer::Yes;
}

}  // namespace

void SelectLoggingFile(GameContext& program, LoggingState& logging) {
  if (MoveRunning(program)) return;
  GameState& game = program.game;
  game.dialogFlags |= kHideReadOnly;
  // The dialog's own file name (the open game) and filter are left as they are: this use of
  // the dialog brings its own.
  const FileDialogRequest request{log_text::kSelectLogTitle, log_text::kLogFilter,
                                  logging.LoggingFilePath, game.dialogFlags};

  SuspendForDialog(program);
  const std::optional<std::string> chosen = program.ui.OpenFileDialog(request);
  if (chosen) {
    if (const auto refusal = RefusalOf(program, *chosen)) {
      program.ui.MessageBox(*refusal, Buttons::Ok, Icon::Exclamation, text::kProgramTitle);
    } else {
      if (program.RecordMoves()) StopRecording(program.mero);
      FileTable& files = program.files;
      CloseLoggingFile(files, logging);
      DropBackup(files, logging);
      if (auto error = OpenWithBackup(files, logging, *chosen))
        FailSelection(program, logging, *error);
      else
        IndexIfAutoInit(program, logging);
    }
  }
  game.dialogTitle.clear();
  SuspendForDialog(program);
  program.events().RefreshLogDisplay();
}

void CloseLoggingFile(GameContext& program, LoggingState& logging) {
  if (!logging.FileSelected() || MoveRunning(program)) return;
  if (program.RecordMoves()) StopRecording(program.mero);
  CloseLoggingFile(program.files, logging);
  DropBackup(program.files, logging);
  program.events().RefreshLogDisplay();
}

void RestoreLoggingFileCommand(GameContext& program, LoggingState& logging) {
  if (AskSuspended(program, log_text::kRestoreQuestion, Buttons::YesNo, Icon::Question,
                   text::kProgramTitle) == Answer::Yes)
    RestoreLoggingFile(program, logging);
}

void RestoreLoggingFile(GameContext& program, LoggingState& logging) {
  if (!logging.FileSelected() || logging.BackupPath.empty()) return;
  BusyPointer busy(program.ui);
  if (program.RecordMoves()) StopRecording(program.mero);
  FileTable& files = program.files;
  const std::string path = logging.LoggingFilePath;
  const std::string backup = logging.BackupPath;
  if (LogChangedBehind(files, logging)) {
    // Another program's file is in its place now: it is left as it is.
    ReportLogWriteFailure(program, logging, path + ": " + log_text::kLogChangedBehind);
    return;
  }

  // The backup's copy is put in place with the one whole-file replacement, so that the logging
  // file is at every moment either the changed one or the restored one; a linked logging file
  // stays a link, and the file it names keeps its permissions. The backup stays held.
  const Failure error = ReplaceFileWithCopy(
      backup, path,
      ReplaceOptions{.naming = TempNaming::LogTemp, .observer = logging.rewriteObserver});
  CloseLoggingFile(files, logging);

  // The file as it is now (restored, or unchanged when the copy failed) is selected again.
  Failure reopen = OpenLoggingFile(files, logging, path);
  if (reopen) {
    FailSelection(program, logging, *reopen);
  } else {
    if (error) ShowFileError(program, *error);
    IndexIfAutoInit(program, logging);
  }
  program.events().RefreshLogDisplay();
}

void DropLoggingFile(GameContext& program, LoggingState& logging) {
  if (!logging.FileSelected()) return;
  if (program.RecordMoves()) StopRecording(program.mero);
  CloseLoggingFile(program.files, logging);
  DropBackup(program.files, logging);
  program.events().RefreshLogDisplay();
}

void ToggleAutoInitLogs(GameContext& program, LoggingState& logging) {
  if (program.game.AutoInitLogKey == 0) return;  // the settings do not offer the option
  Control& item = program.mero.Item(MenuId::Auto_Init_Log);
  if (item.Checked() && !AskToUncheck(program)) return;
  item.SetChecked(!item.Checked());
  if (item.Checked() && program.run.LevelActive && logging.FileSelected()) {
    BusyPointer busy(program.ui);
    EnsureCurrentIndex(program, logging, false);
  }
}

void ToggleAutoUpdateLogs(GameContext& program) {
  if (program.game.AutoUpdateLogsKey == 0) return;
  Control& item = program.mero.Item(MenuId::Auto_Update);
  if (item.Checked() && !AskToUncheck(program)) return;
  item.SetChecked(!item.Checked());
}

void OfferLoggingFileForEdit(GameContext& program, LoggingState& logging) {
  if (logging.FileSelected() || !program.mero.Item(MenuId::Auto_Update).Checked()) return;
  if (program.ui.MessageBox(log_text::kSelectForEditQuestion, Buttons::YesNo, Icon::Question,
                            text::kProgramTitle) == Answer::Yes)
    SelectLoggingFile(program, logging);
}

void ShutdownLogging(GameContext& program, LoggingState& logging) {
  if (!logging.FileSelected()) return;
  CloseLoggingFile(program.files, logging);
  DropBackup(program.files, logging);
}

}  // namespace merro
