// Renumbering and deleting the logs of levels that the Level Editor moves or replaces.
#include "logging/level_edit_logs.h"

#include "game/game_context.h"
#include "logging/log_command_support.h"
#include "logging/log_deletion.h"
#include "logging/log_shift.h"

namespace merro {

bool LogsFollowEdits(const GameContext& program, const LoggingState& logging) {
  return logging.FileSelected() && program.mero.Item(MenuId::Auto_Update).Checked();
}

void RenumberLevelLogs(GameContext& program, LoggingState& logging, int first, int shift) {
  if (!logging.FileSelected()) return;
  const int reindexLevel =
      program.run.LevelActive && program.mero.Item(MenuId::Auto_Init_Log).Checked()
          ? program.game.LevelNumber
          : 0;
  const LogEdit edit = WithRecordingFlag(program, logging, [&] {
    return RenumberLogs(program.files, logging, first, shift, reindexLevel);
  });
  ReportLogWriteFailure(program, logging, edit.error);
  program.events().RefreshLogDisplay();
}

bool DeleteLogsOfLevel(GameContext& program, LoggingState& logging, int level) {
  if (!logging.FileSelected()) return true;
  const LogEdit edit = WithRecordingFlag(
      program, logging, [&] { return DeleteLevelLogs(program.files, logging, level, level); });
  if (edit.kind == LogEdit::Kind::FileError) ReportLogWriteFailure(program, logging, edit.error);
  program.events().RefreshLogDisplay();
  return edit.Ok();
}

bool LevelHasLogs(const GameContext& program, const LoggingState& logging, int level) {
  return logging.FileSelected() && FindMarker(program.files, 1, level) != 0;
}

}  // namespace merro
