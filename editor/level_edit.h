// What the Level Editor's operations share: the working copy's files, the place of the edited
// level in it, the outcome of an operation, and the rebuild of the working copy through the
// scratch file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/level_grid.h"
#include "game/game_file.h"
#include "platform/files.h"
#include "platform/replace_file.h"
#include "platform/ui.h"

namespace merro {

// The working copy, open as handle 1 of `files`, and the scratch file beside it.
struct WorkingCopyFiles {
  FileTable& files;
  std::string WorkingCopyPath;
  std::string ScratchPath;
  // Told of each step of a rebuild of the working copy or a save (for tests that stop the
  // program between two).
  ReplaceObserver writeObserver{};
};

// Where the edited level stands: its record's position `LevelPos` in the working copy, the
// number shown in `level1` and the count of levels shown in `total`.
struct EditorPosition {
  int64_t LevelPos = kFirstLevelPos;
  int number = 1;
  int count = 1;
  bool operator==(const EditorPosition&) const = default;
};

// How an editor operation ended. Only Done changes anything: the caller then sets the
// unsaved-changes flag, redraws the level and refreshes the level's displays.
enum class EditOutcome {
  Done,
  Refused,  // a check or the author said no; its message was shown
  Failed,   // the working copy could not be rewritten; it and the level are as they were
};

// The previous and next buttons' states for the record at `LevelPos` of the working copy.
inline bool HasPreviousLevel(int64_t LevelPos) { return LevelPos > kFirstLevelPos; }
bool HasNextLevel(const FileTable& files, int64_t LevelPos);

// The size of the record at `pos` of handle 1, read from its leading size bytes.
int64_t RecordSizeAt(const FileTable& files, int64_t pos);

// A new working copy built in the scratch file: the old one with `removed` bytes at `pos`
// replaced by `record`. Nothing is changed until Commit; a build that is dropped (or fails)
// leaves no scratch file behind.
class ScratchBuild {
 public:
  ScratchBuild(WorkingCopyFiles& copy, int64_t pos, int64_t removed,
               std::span<const uint8_t> record);
  ScratchBuild(const ScratchBuild&) = delete;
  ScratchBuild& operator=(const ScratchBuild&) = delete;
  ~ScratchBuild();

  // The system's reason when the scratch file could not be made or written.
  const Failure& Error() const { return error_; }
  // Moves the scratch file over the working copy in one step and opens it as handle 1. On
  // failure the old working copy stays open as handle 1 and the reason is returned.
  Failure Commit();

 private:
  WorkingCopyFiles& copy_;
  Replacement replacement_;
  Failure error_;
};

// Builds and commits at once; shows the working-copy message when that fails.
bool RebuildWorkingCopy(Ui& ui, WorkingCopyFiles& copy, int64_t pos, int64_t removed,
                        std::span<const uint8_t> record);
// The message of a rewrite of the working copy that failed.
void ShowWorkingCopyFailure(Ui& ui, const WorkingCopyFiles& copy, const std::string& reason);

}  // namespace merro
