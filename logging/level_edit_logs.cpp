// Renumbering and deleting the logs of levels that the Level Editor moves or replaces.
#include "logging/level_edit_logs.h"

#include "logging/log_command_support.h"
#include "logging/log_deletion.h"
#include "logging/log_shift.h"

namespace merro {

// Keeps the logging file in step when levels are moved or replaced. RenumberLevelLogs and
// DeleteLogsOfLevel run their file operation through WithRecordingFlag, so the Record Moves check
// mark follows its outcome, then report a failed write and refresh the display. Neither consults
// the Auto Update Logs mark, which LogsFollowEdits answers for.
bool LogsFollowEdits(LogCommandContext c, const LoggingState& logging) {
  return logging.FileSelected() && c.mero.Item(MenuId::Auto_Update).Checked();
}

void RenumberLevelLogs(LogCommandContext c, LoggingState& logging, int first, int shift) {
  if (!logging.FileSelected()) return;
  const int reindexLevel =
      c.run.LevelActive && c.mero.Item(MenuId::Auto_Init_Log).Checked() ? c.game.LevelNumber : 0;
  const LogEdit edit = WithRecordingFlag(
      c.mero, logging, [&] { return RenumberLogs(c.files, logging, first, shift, reindexLevel); });
  ReportLogWriteFailure(c, logging, edit.error);
  c.events.RefreshLogDisplay();
}

bool DeleteLogsOfLevel(LogCommandContext c, LoggingState& logging, int level) {
  // Without a logging file there is nothing to delete, which counts as success.
  if (!logging.FileSelected()) return true;
  const LogEdit edit = WithRecordingFlag(
      c.mero, logging, [&] { return DeleteLevelLogs(c.files, logging, level, level); });
  // NoTempFile brings up no message here; it reaches the caller only as false.
  if (edit.kind == LogEdit::Kind::FileError) ReportLogWriteFailure(c, logging, edit.error);
  c.events.RefreshLogDisplay();
  return edit.Ok();
}

bool LevelHasLogs(LogCommandContext c, const LoggingState& logging, int level) {
  return logging.FileSelected() && FindMarker(c.files, 1, level) != 0;
}

}  // namespace merro
