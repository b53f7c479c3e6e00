// The editor's shared helpers: record arithmetic on the working copy and its rebuild through the
// scratch file.
#include "editor/level_edit.h"

#include <vector>

#include "editor/editor_messages.h"
#include "platform/file_pieces.h"

namespace merro {

bool HasNextLevel(const FileTable& files, int64_t LevelPos) {
  return NextRecordPos(files, kGameHandle, LevelPos) <= files.Length(kGameHandle);
}

int64_t RecordSizeAt(const FileTable& files, int64_t pos) {
  uint8_t size[2] = {0, 0};
  files.Read(kGameHandle, pos, size);
  return RecordSize(size[0], size[1]);
}

ScratchBuild::ScratchBuild(WorkingCopyFiles& copy, int64_t pos, int64_t removed,
                           std::span<const uint8_t> record)
    : copy_(copy) {
  const int64_t length = copy.files.Length(kGameHandle);
  if (pos < 1 || removed < 0 || pos - 1 + removed > length) {
    error_ = "The level's record lies outside the working copy.";
    return;
  }
  const std::vector<FilePiece> pieces = {
      FilePiece{1, pos - 1, {}},
      FilePiece{1, 0, record},
      FilePiece{pos + removed, length - (pos - 1 + removed), {}},
  };
  error_ = WriteFileFromPieces(copy.WorkingCopyPath, copy.ScratchPath, pieces);
  pending_ = !error_;
}

ScratchBuild::~ScratchBuild() {
  if (pending_) DeleteFile(copy_.ScratchPath);
}

std::optional<std::string> ScratchBuild::Commit() {
  if (error_) return error_;
  pending_ = false;
  // The working copy is replaced in one step: it is the old file or the new one.
  copy_.files.Close(kGameHandle);
  std::optional<std::string> error = MoveOver(copy_.ScratchPath, copy_.WorkingCopyPath);
  if (error) DeleteFile(copy_.ScratchPath);
  SetHidden(copy_.WorkingCopyPath);
  if (auto reopen = copy_.files.Open(kGameHandle, copy_.WorkingCopyPath); reopen && !error)
    error = reopen;
  return error;
}

void ShowWorkingCopyFailure(Ui& ui, const WorkingCopyFiles& copy, const std::string& reason) {
  ui.MessageBox(copy.WorkingCopyPath + "\r" + editor_text::kWorkingCopyFailed + "\r" + reason,
                Buttons::Ok, Icon::Exclamation, editor_text::kProgramTitle);
}

bool RebuildWorkingCopy(Ui& ui, WorkingCopyFiles& copy, int64_t pos, int64_t removed,
                        std::span<const uint8_t> record) {
  ScratchBuild build(copy, pos, removed, record);
  std::optional<std::string> error = build.Error() ? build.Error() : build.Commit();
  if (error) ShowWorkingCopyFailure(ui, copy, *error);
  return !error;
}

}  // namespace merro
