// The editor's shared helpers: record arithmetic on the working copy and its rebuild through the
// scratch file.
#include "editor/level_edit.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "editor/editor_messages.h"
#include "platform/replace_file.h"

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
    : copy_(copy),
      // The working copy lives only while the editor is open: a kill loses it anyway, so it is
      // not flushed to the disk.
      replacement_(copy.WorkingCopyPath, ReplaceOptions{.fixedTemp = copy.ScratchPath,
                                                        .durable = false,
                                                        .observer = copy.writeObserver}) {
  const int64_t length = copy.files.Length(kGameHandle);
  if (pos < 1 || removed < 0 || pos - 1 + removed > length) {
    error_ = "The level's record lies outside the working copy.";
    return;
  }
  if (replacement_.Error()) {
    error_ = replacement_.Reason();
    return;
  }
  const std::vector<FilePiece> pieces = {
      FilePiece{1, pos - 1, {}},
      FilePiece{1, 0, record},
      FilePiece{pos + removed, length - (pos - 1 + removed), {}},
  };
  const int source = ::open(copy.WorkingCopyPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) {
    error_ = SystemReason(errno);
    return;
  }
  if (replacement_.AppendPieces(source, pieces)) error_ = replacement_.Reason();
  ::close(source);
}

ScratchBuild::~ScratchBuild() = default;

Failure ScratchBuild::Commit() {
  if (error_) return error_;
  // The working copy is replaced in one step: it is the old file or the new one.
  copy_.files.Close(kGameHandle);
  Failure error;
  if (replacement_.Commit()) error = replacement_.Reason();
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
  Failure error = build.Error() ? build.Error() : build.Commit();
  if (error) ShowWorkingCopyFailure(ui, copy, *error);
  return !error;
}

}  // namespace merro
