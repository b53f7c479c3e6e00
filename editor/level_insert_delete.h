// Insert Before, Insert After and Delete: the editor's changes of the number of levels.
#pragma once

#include <cstdint>
#include <string>

#include "editor/level_edit.h"
#include "engine/level.h"
#include "platform/ui.h"

namespace merro {

inline constexpr int kMaxEditorLevels = 32600;

// The logging subsystem's calls that keep a logging file's logs with their levels. Passed only
// while logs follow level edits (a logging file is selected and Auto Update Logs is on).
class LevelLogs {
 public:
  virtual ~LevelLogs() = default;
  // Adds `shift` to the level number of every log of level `first` or later.
  virtual void RenumberLogs(int first, int shift) = 0;
  // Removes every log of `level`; false when its temporary file could not be made.
  virtual bool DeleteLevelLogs(int level) = 0;
};

enum class InsertSide { Before, After };

// Insert Before or Insert After the level at `place`: refuses at 32600 levels, on a single gate
// of `grid` and on invalid size texts; otherwise puts a new level of the typed size with the
// current `TimeByte` before or after the current record. On Done `place` is the new level's
// (Before: the same position and number; After: the next ones), the count is one more, and
// `level` holds the new level (its grid, gates and record); otherwise nothing has changed. `logs`
// is null unless logs follow level edits.
EditOutcome InsertLevel(Ui& ui, WorkingCopyFiles& copy, InsertSide side, EditorPosition& place,
                        Level& level, uint8_t TimeByte, const std::string& xsizeText,
                        const std::string& ysizeText, LevelLogs* logs = nullptr);

// Delete the level at `place`, after the author's yes: refuses the only level. On Done the level
// now current is loaded into `level` and `TimeByte` (the one that followed, or the one
// before when the last was deleted) and `place` describes it; otherwise nothing has changed.
EditOutcome DeleteLevel(Ui& ui, WorkingCopyFiles& copy, EditorPosition& place, Level& level,
                        uint8_t& TimeByte, LevelLogs* logs = nullptr);

}  // namespace merro
