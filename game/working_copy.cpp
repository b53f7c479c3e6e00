// The working copy's life: made from a game or empty, spliced through the scratch file, deleted.
#include "game/working_copy.h"

#include <vector>

#include "game/game_context.h"

namespace merro {

namespace {

// Copies `count` bytes from position `from` of handle `in` to the end of handle `out`.
bool CopyRange(FileTable& files, int in, int64_t from, int64_t count, int out, int64_t& outPos) {
  std::vector<uint8_t> buffer(1 << 20);
  while (count > 0) {
    const int64_t chunk = std::min<int64_t>(count, static_cast<int64_t>(buffer.size()));
    std::span<uint8_t> part(buffer.data(), static_cast<size_t>(chunk));
    if (files.Read(in, from, part) != chunk) return false;
    if (!files.Write(out, outPos, part)) return false;
    from += chunk;
    outPos += chunk;
    count -= chunk;
  }
  return true;
}

}  // namespace

std::optional<std::string> CreateWorkingCopy(GameContext& program, const std::string& gamePath) {
  const std::string& work = program.game.WorkingCopyPath;
  program.files.Close(kGameHandle);
  ClearAttributes(work);
  DeleteFile(work);  // a leftover from an earlier run; missing is fine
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
  DeleteFile(program.game.WorkingCopyPath);
  if (!reopenPath.empty()) program.files.Open(kGameHandle, reopenPath);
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
  files.Open(kGameHandle, work);
  return written;
}

bool SpliceWorkingCopy(GameContext& program, int64_t pos, int64_t removed,
                       std::span<const uint8_t> record) {
  FileTable& files = program.files;
  const std::string& work = program.game.WorkingCopyPath;
  const std::string& scratch = program.game.ScratchPath;
  const int64_t length = files.Length(kGameHandle);
  if (pos < 1 || removed < 0 || pos - 1 + removed > length) return false;

  ClearAttributes(scratch);
  DeleteFile(scratch);
  bool built = !files.Open(kScratchHandle, scratch);
  int64_t outPos = 1;
  built = built && CopyRange(files, kGameHandle, 1, pos - 1, kScratchHandle, outPos);
  built = built && (record.empty() || files.Write(kScratchHandle, outPos, record));
  outPos += static_cast<int64_t>(record.size());
  built = built && CopyRange(files, kGameHandle, pos + removed, length - (pos - 1 + removed),
                             kScratchHandle, outPos);
  files.Close(kScratchHandle);
  if (!built) {
    DeleteFile(scratch);
    return false;
  }
  // rename() replaces the working copy in one step: it is the old file or the new one.
  files.Close(kGameHandle);
  const bool moved = !RenameFile(scratch, work);
  if (!moved) DeleteFile(scratch);
  SetHidden(work);
  files.Open(kGameHandle, work);
  return moved;
}

}  // namespace merro
