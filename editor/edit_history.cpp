// The Level Editor's history of edits per level, and its Undo and Redo through the working copy.
#include "editor/edit_history.h"

#include <algorithm>

#include "editor/editor_messages.h"
#include "editor/editor_state.h"
#include "editor/level_edit.h"
#include "editor/level_properties.h"
#include "game/game_file.h"
#include "game/window_layout.h"

namespace merro {

namespace {

WorkingCopyFiles CopyOf(EditedLevel edited) {
  return {edited.files, edited.game.WorkingCopyPath, edited.game.ScratchPath};
}

// The content put into the record at `LevelPos` as the edits write it: in place when the size
// stays, else by rebuilding the working copy around the new record.
bool PutContent(EditedLevel edited, EditorState& editor, const LevelContent& content) {
  const int64_t pos = edited.run.LevelPos;
  const int64_t oldSize = RecordSizeAt(edited.files, pos);
  const std::vector<uint8_t> record = EncodeLevelRecord(content.grid, content.TimeByte);
  // What counts is the length of the record in bytes. An equal length can be overwritten in place;
  // any other would run into the next record or leave a gap, so the working copy is rebuilt with
  // the new record in place of the oldSize bytes at pos.
  if (oldSize == static_cast<int64_t>(record.size())) {
    if (edited.files.Write(kGameHandle, pos, record).Failed()) {
      // The record as it was, so that the working copy keeps matching the level shown, as far
      // as the disk lets it.
      WriteLevel(edited.files, kGameHandle, pos, edited.level.grid, edited.game.TimeByte).Ignore();
      ShowWorkingCopyFailure(edited.ui, CopyOf(edited), editor_text::kWriteFailed);
      return false;
    }
  } else {
    WorkingCopyFiles copy = CopyOf(edited);
    if (!RebuildWorkingCopy(edited.ui, copy, pos, oldSize, record)) return false;
  }
  // Both ways of writing have returned on failure by now, so the level, the gates and the time
  // byte change only when the file already holds the same content.
  edited.level.grid = content.grid;
  edited.level.gates = GatesOf(content.grid);
  edited.game.TimeByte = content.TimeByte;
  Editor& w = editor.window;
  // A step may have changed the size or the time, so the boxes are set to what was put in;
  // otherwise they would go on showing the values from before the undo or redo.
  w.Xsize.SetCaption(std::to_string(content.grid.Width()));
  w.Ysize.SetCaption(std::to_string(content.grid.Height()));
  w.Time1.SetCaption(TimeText(content.TimeByte));
  editor.unsavedChanges = true;
  RedrawBoard(edited.View());
  return true;
}

}  // namespace

// --- The history ---

void EditHistory::Record(int level, LevelContent before, LevelContent after) {
  if (before == after) return;
  Steps& steps = levels_[level];
  // The steps waiting for redo start from a state that this new edit has replaced; putting one in
  // would discard the edit.
  steps.redo.clear();
  steps.undo.push_back(EditStep{std::move(before), std::move(after)});
  // Trimmed after the push: the 201st step makes the list one too long, the oldest at the front
  // goes, and 200 remain.
  if (steps.undo.size() > kMaxSteps) steps.undo.erase(steps.undo.begin());
}

// The pointer leads into the level's own list, so it holds only until that list changes through
// Record, Undone, Redone or a renumbering.
const EditStep* EditHistory::NextUndo(int level) const {
  auto it = levels_.find(level);
  return it == levels_.end() || it->second.undo.empty() ? nullptr : &it->second.undo.back();
}

const EditStep* EditHistory::NextRedo(int level) const {
  auto it = levels_.find(level);
  return it == levels_.end() || it->second.redo.empty() ? nullptr : &it->second.redo.back();
}

void EditHistory::Undone(int level) {
  Steps& steps = levels_[level];
  if (steps.undo.empty()) return;
  // The step moves over whole, with both its sides. After the edits A to B and B to C, one undo
  // puts B in and moves the second step here, so NextUndo gives A to B and NextRedo gives B to C.
  steps.redo.push_back(std::move(steps.undo.back()));
  steps.undo.pop_back();
}

void EditHistory::Redone(int level) {
  Steps& steps = levels_[level];
  if (steps.redo.empty()) return;
  steps.undo.push_back(std::move(steps.redo.back()));
  steps.redo.pop_back();
}

void EditHistory::LevelInserted(int number) {
  std::map<int, Steps> moved;
  // Map keys cannot be changed in place, so the histories move into a new map. With an insertion
  // at 3, the histories of 3 and 4 go to 4 and 5, and the new level 3 starts without one.
  for (auto& [level, steps] : levels_)
    moved.emplace(level >= number ? level + 1 : level, std::move(steps));
  levels_ = std::move(moved);
}

void EditHistory::LevelDeleted(int number) {
  std::map<int, Steps> moved;
  for (auto& [level, steps] : levels_)
    if (level != number) moved.emplace(level > number ? level - 1 : level, std::move(steps));
  // After deleting level 3, its steps are left behind in the old map and discarded here, while
  // those of level 4 are now found under 3.
  levels_ = std::move(moved);
}

// --- Steps of the level on show ---

LevelContent ShownContent(const Level& level, const GameState& game) {
  return {level.grid, game.TimeByte};
}

EditStepScope::EditStepScope(EditedLevel edited, EditorState& editor)
    : edited_(edited), editor_(editor) {
  // A stroke still open is recorded first, as a step of its own, so that its painting does not
  // become part of this edit.
  EndStroke(edited, editor);
  if (edited.game.EditorOpen)
    started_ =
        OpenStroke{editor.levelShown, edited.run.LevelPos, ShownContent(edited.level, edited.game)};
}

void EditStepScope::Finish() {
  if (!started_) return;
  const OpenStroke started = std::move(*started_);
  // Emptied before anything else, so a second call, such as the destructor's after an explicit
  // Finish, returns at once and records nothing twice.
  started_.reset();
  if (!edited_.game.EditorOpen || editor_.levelShown != started.level ||
      edited_.run.LevelPos != started.LevelPos)
    return;
  editor_.history.Record(started.level, started.before, ShownContent(edited_.level, edited_.game));
  FollowUndoButtons(edited_.game, editor_);
}

void BeginStroke(EditedLevel edited, EditorState& editor) {
  EndStroke(edited, editor);
  editor.stroke =
      OpenStroke{editor.levelShown, edited.run.LevelPos, ShownContent(edited.level, edited.game)};
}

void EndStroke(EditedLevel edited, EditorState& editor) {
  // Without an open stroke this does nothing, so commands can call it without checking first.
  if (!editor.stroke) return;
  const OpenStroke stroke = std::move(*editor.stroke);
  editor.stroke.reset();
  if (!edited.game.EditorOpen || editor.levelShown != stroke.level ||
      edited.run.LevelPos != stroke.LevelPos)
    return;
  editor.history.Record(stroke.level, stroke.before, ShownContent(edited.level, edited.game));
  FollowUndoButtons(edited.game, editor);
}

bool EditorEditing(const GameState& game, const RunState& run) {
  return game.EditorOpen && run.EditState == EditStateValue::Editing && !run.LevelActive &&
         game.editorWindowEnabled;
}

bool UndoEdit(EditedLevel edited, EditorState& editor) {
  if (!EditorEditing(edited.game, edited.run)) return false;
  // Must come before NextUndo: painting not yet released becomes the newest step and is the one
  // undone, and recording it later could invalidate the pointer taken below.
  EndStroke(edited, editor);
  const int level = editor.levelShown;
  const EditStep* step = editor.history.NextUndo(level);
  if (!step) return false;
  const BusyPointer busy(edited.ui);
  if (!PutContent(edited, editor, step->before)) return false;
  // The step changes lists only after its content is in place. When PutContent fails, the history
  // is as it was and the same undo can be tried again.
  editor.history.Undone(level);
  FollowUndoButtons(edited.game, editor);
  return true;
}

bool RedoEdit(EditedLevel edited, EditorState& editor) {
  if (!EditorEditing(edited.game, edited.run)) return false;
  // If an open stroke did change the level, recording it clears the redo list, and the command
  // then ends below with nothing to redo.
  EndStroke(edited, editor);
  const int level = editor.levelShown;
  const EditStep* step = editor.history.NextRedo(level);
  if (!step) return false;
  const BusyPointer busy(edited.ui);
  if (!PutContent(edited, editor, step->after)) return false;
  editor.history.Redone(level);
  FollowUndoButtons(edited.game, editor);
  return true;
}

void FollowUndoButtons(const GameState& game, EditorState& editor) {
  const bool open = game.EditorOpen;
  // The answer depends on both the history and the level shown, so this has to run again after
  // either changes. With the editor closed both buttons are disabled, whatever the history still
  // holds.
  editor.window.Undo.SetEnabled(open && editor.history.CanUndo(editor.levelShown));
  editor.window.Redo.SetEnabled(open && editor.history.CanRedo(editor.levelShown));
}

}  // namespace merro
