// The working copy's life: made from a game or empty, deleted.
#include "game/working_copy.h"

#include "game/game_context.h"

namespace merro {

Failure CreateWorkingCopy(GameContext& program, const std::string& gamePath) {
  const std::string& work = program.game.WorkingCopyPath;
  program.files.Close(kGameHandle);
  ClearAttributes(work);
  DeleteFile(work).Ignore();  // a leftover from an earlier run; missing is fine
  if (!gamePath.empty()) {
    if (auto error = CopyFile(gamePath, work)) return error;
  }
  if (auto error = program.files.Open(kGameHandle, work)) return error;
  SetHidden(work);
  return std::nullopt;
}

void DiscardWorkingCopy(GameContext& program) {
  program.files.Close(kGameHandle);
  ClearAttributes(program.game.WorkingCopyPath);
  DeleteFile(program.game.WorkingCopyPath).Ignore();  // it is gone either way
}

}  // namespace merro
