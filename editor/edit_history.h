// Undo and redo of the Level Editor's edits: one history of steps per level while the editor is
// open, each step the level as it was before and after one edit (a paint stroke, Clear, Cut,
// Paste, Apply Size, the time box's commit, an accepted random or generated level, a mirror or a
// turn).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "editor/edited_level.h"
#include "engine/level.h"
#include "engine/level_grid.h"
#include "engine/run_state.h"
#include "game/game_state.h"

namespace merro {

struct EditorState;

// What one level record holds apart from its place: the cells and the time byte.
struct LevelContent {
  Grid grid;
  uint8_t TimeByte = 0;
  bool operator==(const LevelContent&) const = default;
};

struct EditStep {
  LevelContent before;
  LevelContent after;
};

// The steps of every level, by the level's number. Insert and Delete are not steps themselves
// (the renumbering of their logs cannot be reversed in place), but the histories of the levels
// behind them move with their numbers.
class EditHistory {
 public:
  // The oldest steps of a level go first beyond this many: a big level keeps two copies of
  // its cells per step.
  static constexpr size_t kMaxSteps = 200;

  // A new step of `level`; a step that changes nothing is not kept. Drops the steps that could
  // have been redone.
  void Record(int level, LevelContent before, LevelContent after);

  const EditStep* NextUndo(int level) const;
  const EditStep* NextRedo(int level) const;
  bool CanUndo(int level) const { return NextUndo(level) != nullptr; }
  bool CanRedo(int level) const { return NextRedo(level) != nullptr; }
  // The step NextUndo (NextRedo) gave has been put in: it moves to the other list.
  void Undone(int level);
  void Redone(int level);

  // A level was inserted as number `number`: that level and the ones after it move up by one.
  void LevelInserted(int number);
  // Level `number` was deleted: its history goes, the ones after it move down by one.
  void LevelDeleted(int number);
  void Clear() { levels_.clear(); }

 private:
  struct Steps {
    std::vector<EditStep> undo;
    std::vector<EditStep> redo;
  };
  std::map<int, Steps> levels_;
};

// A paint stroke is one step from the press to the release: the level as it was at the press
// waits here until then.
struct OpenStroke {
  int level = 0;
  int64_t LevelPos = 0;
  LevelContent before;
};

// The level on show as its record holds it.
LevelContent ShownContent(const Level& level, const GameState& game);

// One edit of the level on show, as one step: the level is taken when it is made and compared
// when Finish is called (or it goes out of scope); a change of the shown level meanwhile (a
// level inserted, another level shown) records nothing.
class EditStepScope {
 public:
  EditStepScope(EditedLevel edited, EditorState& editor);
  EditStepScope(const EditStepScope&) = delete;
  EditStepScope& operator=(const EditStepScope&) = delete;
  ~EditStepScope() { Finish(); }
  void Finish();

 private:
  EditedLevel edited_;
  EditorState& editor_;
  std::optional<OpenStroke> started_;
};

// The board's press while the editor edits starts a stroke; the release (or the next command)
// ends it and records the step.
void BeginStroke(EditedLevel edited, EditorState& editor);
void EndStroke(EditedLevel edited, EditorState& editor);

// Undo and Redo of the level on show: the level's record put back through the working copy as
// an edit writes it (in place, or by a rebuild when the size differs), the unsaved-changes flag
// set and the level redrawn. False when there was nothing to do or the write failed (its
// message shown, the step kept).
bool UndoEdit(EditedLevel edited, EditorState& editor);
bool RedoEdit(EditedLevel edited, EditorState& editor);
// The editor is editing (no test play, no search) and its level can take an edit.
bool EditorEditing(const GameState& game, const RunState& run);

// The "Undo" and "Redo" buttons follow the history of the level on show.
void FollowUndoButtons(const GameState& game, EditorState& editor);

}  // namespace merro
