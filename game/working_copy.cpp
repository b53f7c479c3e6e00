// The working copy's life: made from a game or empty, deleted.
#include "game/working_copy.h"

namespace merro {

Failure CreateWorkingCopy(FileTable& files, const GameState& game, const std::string& gamePath) {
  const std::string& work = game.WorkingCopyPath;
  files.Close(kGameHandle);
  ClearAttributes(work);
  DeleteFile(work).Ignore();  // a leftover from an earlier run; missing is fine
  if (!gamePath.empty()) {
    if (auto error = CopyFile(gamePath, work)) return error;
  }
  if (auto error = files.Open(kGameHandle, work)) return error;
  SetHidden(work);
  return std::nullopt;
}

void DiscardWorkingCopy(FileTable& files, const GameState& game) {
  files.Close(kGameHandle);
  ClearAttributes(game.WorkingCopyPath);
  DeleteFile(game.WorkingCopyPath).Ignore();  // it is gone either way
}

}  // namespace merro
