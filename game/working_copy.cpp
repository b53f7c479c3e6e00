// The working copy's life: made from a game or empty, spliced through the scratch file, deleted.
#include "game/working_copy.h"

#include <vector>

#include "game/game_context.h"
#include "platform/replace_file.h"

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

void DiscardWorkingCopy(GameContext& program, const std::string& reopenPath) {
  program.files.Close(kGameHandle);
  ClearAttributes(program.game.WorkingCopyPath);
  DeleteFile(program.game.WorkingCopyPath).Ignore();  // it is gone either way
  // The game that was open before editing; it was open a moment ago.
  if (!reopenPath.empty()) program.files.Open(kGameHandle, reopenPath).Ignore();
}

bool WritePasswordHeader(GameContext& program, const std::string& scrambled) {
  FileTable& files = program.files;
  const std::string& work = program.game.WorkingCopyPath;
  files.Close(kGameHandle);
  bool written = false;
  if (!files.Open(kGameHandle, work)) {
    std::vector<uint8_t> header(scrambled.begin(), scrambled.end());
    header.resize(8, 0);
    written = files.Write(kGameHandle, 1, header);
  }
  files.Close(kGameHandle);
  if (files.Open(kGameHandle, work)) return false;
  return written;
}

bool SpliceWorkingCopy(GameContext& program, int64_t pos, int64_t removed,
                       std::span<const uint8_t> record) {
  FileTable& files = program.files;
  const std::string& work = program.game.WorkingCopyPath;
  const std::string& scratch = program.game.ScratchPath;
  const int64_t length = files.Length(kGameHandle);
  if (pos < 1 || removed < 0 || pos - 1 + removed > length) return false;

  // The working copy is replaced in one step: it is the old file or the new one.
  const std::vector<FilePiece> pieces = {
      FilePiece{1, pos - 1, {}},
      FilePiece{1, 0, record},
      FilePiece{pos + removed, length - (pos - 1 + removed), {}},
  };
  files.Close(kGameHandle);
  const bool moved = !ReplaceFileFromPieces(work, work, pieces,
                                            ReplaceOptions{.fixedTemp = scratch, .durable = false});
  SetHidden(work);
  return !files.Open(kGameHandle, work) && moved;
}

}  // namespace merro
