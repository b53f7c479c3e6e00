// Selecting, closing and restoring the logging file, and the options that follow it.
#include "logging/logging_selection.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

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
std::optional<std::string> RefusalOf(LogCommandContext c, const std::string& path) {
  if (IsReservedName(path, c.game.WorkingCopyPath, c.game.ScratchPath))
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

void ShowFileError(LogCommandContext c, const std::string& error) {
  c.ui.MessageBox(std::string(text::kErrorOccurred) + "\r" + error + "\r\r" + text::kNotWritable,
                  Buttons::Ok, Icon::Critical, text::kProgramTitle);
}

// The failure path of a selection or a restore: nothing stays selected.
void FailSelection(LogCommandContext c, LoggingState& logging, const std::string& error) {
  FileTable& files = c.files;
  CloseLoggingFile(files, logging);
  DropBackup(files, logging);
  ShowFileError(c, error);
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

void IndexIfAutoInit(LogCommandContext c, LoggingState& logging) {
  if (!c.run.LevelActive || !c.mero.Item(MenuId::Auto_Init_Log).Checked()) return;
  BusyPointer busy(c.ui);
  EnsureCurrentIndex(c, logging, false);
}

bool AskToUncheck(LogCommandContext c) {
  return c.ui.MessageBox(log_text::kUncheckQuestion, Buttons::YesNo, Icon::Question,
                         text::kProgramTitle) == Answer::Yes;
}

}  // namespace

void SelectLoggingFile(LogCommandContext c, LoggingState& logging) {
  if (MoveRunning(c.engine)) return;
  GameState& game = c.game;
  game.dialogFlags |= kHideReadOnly;
  // The dialog's own file name (the open game) and filter are left as they are: this use of
  // the dialog brings its own.
  const FileDialogRequest request{log_text::kSelectLogTitle, log_text::kLogFilter,
                                  logging.LoggingFilePath, game.dialogFlags};

  c.pause.SuspendForDialog();
  const std::optional<std::string> chosen = c.ui.OpenFileDialog(request);
  if (chosen) {
    if (const auto refusal = RefusalOf(c, *chosen)) {
      c.ui.MessageBox(*refusal, Buttons::Ok, Icon::Exclamation, text::kProgramTitle);
    } else {
      if (RecordMovesOn(c.mero)) StopRecording(c.mero);
      FileTable& files = c.files;
      CloseLoggingFile(files, logging);
      DropBackup(files, logging);
      if (auto error = OpenWithBackup(files, logging, *chosen))
        FailSelection(c, logging, *error);
      else
        IndexIfAutoInit(c, logging);
    }
  }
  game.dialogTitle.clear();
  c.pause.SuspendForDialog();
  c.events.RefreshLogDisplay();
}

void CloseLoggingFile(LogCommandContext c, LoggingState& logging) {
  if (!logging.FileSelected() || MoveRunning(c.engine)) return;
  if (RecordMovesOn(c.mero)) StopRecording(c.mero);
  CloseLoggingFile(c.files, logging);
  DropBackup(c.files, logging);
  c.events.RefreshLogDisplay();
}

void RestoreLoggingFileCommand(LogCommandContext c, LoggingState& logging) {
  if (AskSuspended(c.ui, c.pause, log_text::kRestoreQuestion, Buttons::YesNo, Icon::Question,
                   text::kProgramTitle) == Answer::Yes)
    RestoreLoggingFile(c, logging);
}

void RestoreLoggingFile(LogCommandContext c, LoggingState& logging) {
  if (!logging.FileSelected() || logging.BackupPath.empty()) return;
  BusyPointer busy(c.ui);
  if (RecordMovesOn(c.mero)) StopRecording(c.mero);
  FileTable& files = c.files;
  const std::string path = logging.LoggingFilePath;
  const std::string backup = logging.BackupPath;
  if (LogChangedBehind(files, logging)) {
    // Another program's file is in its place now: it is left as it is.
    ReportLogWriteFailure(c, logging, path + ": " + log_text::kLogChangedBehind);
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
    FailSelection(c, logging, *reopen);
  } else {
    if (error) ShowFileError(c, *error);
    IndexIfAutoInit(c, logging);
  }
  c.events.RefreshLogDisplay();
}

void DropLoggingFile(LogCommandContext c, LoggingState& logging) {
  if (!logging.FileSelected()) return;
  if (RecordMovesOn(c.mero)) StopRecording(c.mero);
  CloseLoggingFile(c.files, logging);
  DropBackup(c.files, logging);
  c.events.RefreshLogDisplay();
}

void ToggleAutoInitLogs(LogCommandContext c, LoggingState& logging) {
  if (c.game.AutoInitLogKey == 0) return;  // the settings do not offer the option
  Control& item = c.mero.Item(MenuId::Auto_Init_Log);
  if (item.Checked() && !AskToUncheck(c)) return;
  item.SetChecked(!item.Checked());
  if (item.Checked() && c.run.LevelActive && logging.FileSelected()) {
    BusyPointer busy(c.ui);
    EnsureCurrentIndex(c, logging, false);
  }
}

void ToggleAutoUpdateLogs(LogCommandContext c) {
  if (c.game.AutoUpdateLogsKey == 0) return;
  Control& item = c.mero.Item(MenuId::Auto_Update);
  if (item.Checked() && !AskToUncheck(c)) return;
  item.SetChecked(!item.Checked());
}

void OfferLoggingFileForEdit(LogCommandContext c, LoggingState& logging) {
  if (logging.FileSelected() || !c.mero.Item(MenuId::Auto_Update).Checked()) return;
  if (c.ui.MessageBox(log_text::kSelectForEditQuestion, Buttons::YesNo, Icon::Question,
                      text::kProgramTitle) == Answer::Yes)
    SelectLoggingFile(c, logging);
}

void ShutdownLogging(LogCommandContext c, LoggingState& logging) {
  if (!logging.FileSelected()) return;
  CloseLoggingFile(c.files, logging);
  DropBackup(c.files, logging);
}

}  // namespace merro
