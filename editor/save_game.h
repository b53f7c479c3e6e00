// Save and Save As: the checks, the file name, the scrambled password header and the copy of the
// working copy over the chosen game file.
#pragma once

#include <string>

#include "editor/level_edit.h"
#include "engine/level_grid.h"
#include "platform/ui.h"

namespace merro {

enum class SaveCommand { Save, SaveAs };

// The editor's facts that a save reads and changes.
struct SaveState {
  std::string GamePath;  // the file dialog's current file name
  bool named = false;    // Save writes without asking for a name
  bool saveFailed = false;
  bool reopenAtFirstLevel = false;  // a save wrote over EditedGamePath
  bool unsavedChanges = false;
  std::string caption;  // the editor window's caption
};

// What a save reads besides: the text of `PassW`, the current level and its number (the text of
// `level1`), the count in `total` and the game that was open before editing.
struct SaveInputs {
  const std::string& password;
  const Grid& grid;
  int levelNumber = 1;
  int levelCount = 1;
  const std::string& EditedGamePath;
};

// Runs Save or Save As. True when the game was written: the chosen path is in `GamePath`, the
// caption names it, the named flag is set, the unsaved-changes and save-failed flags are clear,
// and `reopenAtFirstLevel` is set when the path is EditedGamePath character for character. The
// caller then sets LevelCount to `levelCount`. False: only `saveFailed` changed (set), every
// message was shown, and the chosen file is as it was. Handle 1 is open on the working copy
// afterwards either way.
bool SaveGame(Ui& ui, WorkingCopyFiles& copy, SaveCommand command, const SaveInputs& inputs,
              SaveState& state);

}  // namespace merro
