// The program's logs that follow the Level Editor's edits: the editor's and the Random
// dialog's calls into logging.
#include "app/program.h"
#include "logging/level_edit_logs.h"

namespace merro {

LevelLogs* Program::FollowingLogs() {
  return merro::LogsFollowEdits(*this, logging) ? this : nullptr;
}

void Program::RenumberLogs(int first, int shift) {
  RenumberLevelLogs(*this, logging, first, shift);
}

bool Program::DeleteLevelLogs(int level) { return DeleteLogsOfLevel(*this, logging, level); }

bool Program::LogsFollowEdits() { return merro::LogsFollowEdits(*this, logging); }

bool Program::CurrentLevelHasLogs() { return LevelHasLogs(*this, logging, editor.levelShown); }

bool Program::DeleteCurrentLevelLogs() {
  return DeleteLogsOfLevel(*this, logging, editor.levelShown);
}

}  // namespace merro
