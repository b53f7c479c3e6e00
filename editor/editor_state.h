// The Level Editor's state: its windows, the level number and count it shows, its flags and the
// place it keeps for the run. `EditorOpen` and `EditState` belong to the game flow, which tests
// them too.
#pragma once

#include <cstdint>
#include <optional>

#include "editor/edit_history.h"
#include "editor/editor_window.h"
#include "editor/level_insert_delete.h"
#include "editor/tool_box.h"
#include "game/game_file.h"

namespace merro {

struct EditorState {
  // The windows, kept for the program's run; each opening starts them from their initial
  // texts (Editor::Reset, ToolBox::Reset), as windows loaded anew.
  Editor window;
  ToolBox tool;

  // The number shown in `level1` and the count shown in `total`.
  int levelShown = 1;
  int countShown = 1;

  bool unsavedChanges = false;
  // The cell where the last placing on the board went, with the buttons held: a drag with the
  // same buttons goes on from it.
  struct PlacedCell {
    int column = 0;
    int row = 0;
    int buttons = 0;
  };
  std::optional<PlacedCell> lastPlaced;
  // A key went into the time box since its text was last committed (or shown from the level).
  bool timeTyped = false;
  bool saveFailed = false;
  bool named = false;  // Save writes without asking for a name
  bool reopenAtFirstLevel = false;
  bool editMenuWasEnabled = false;  // "&Edit..." at the editor's load
  bool skipRedraw = false;          // the resize's skip-redraw request
  int singleGateColour = 0;         // the gate code the last single-gate check found alone

  // The play position when the editor loaded.
  int64_t playLevelPos = kFirstLevelPos;
  int playLevelNumber = 1;

  // Undo and redo of the edits, per level, from the editor's load to its unload; the paint
  // stroke whose button is still down.
  EditHistory history;
  std::optional<OpenStroke> stroke;

  // The window's place, kept until the program ends; -1, -1 until it was first placed.
  int windowLeft = -1;
  int windowTop = -1;
};

// What the editor asks of the logging subsystem. The composition root implements it.
class EditorLogging {
 public:
  virtual ~EditorLogging() = default;
  // The logs that follow level edits (a logging file is selected and Auto Update Logs is on);
  // null when they do not, and then the editor's operations leave logs alone.
  virtual LevelLogs* FollowingLogs() = 0;
  // A backup of the logging file exists (taken when it was selected).
  virtual bool BackupHeld() = 0;
  // Puts the logging file back as it was when it was selected.
  virtual void RestoreLoggingFile() = 0;
  virtual void CloseLoggingFile() = 0;
  // After Edit: with no logging file selected and Auto Update Logs on, offers to select the
  // game's logging file, so that its logs follow the edits.
  virtual void OfferLoggingFileForEdit() = 0;
};

}  // namespace merro
