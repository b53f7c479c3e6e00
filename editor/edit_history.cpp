// The Level Editor's history of edits per level, and its Undo and Redo through the working copy.
#include "editor/edit_history.h"

#include <algorithm>

#include "editor/editor_messages.h"
#include "editor/editor_state.h"
#include "editor/level_edit.h"
#include "editor/level_properties.h"
#include "game/game_context.h"
#include "game/game_file.h"
#include "game/window_layout.h"

namespace merro {

namespace {

WorkingCopyFiles CopyOf(GameContext& program) {
  return {program.files, program.game.WorkingCopyPath, program.game.ScratchPath};
}

// The content put into the record at `LevelPos` as the edits write it: in place when the size
// stays, else by rebuilding the working copy around the new record.
bool PutContent(GameContext& program, EditorState& editor, const LevelContent& content) {
  const int64_t pos = program.run.LevelPos;
  const int64_t oldSize = RecordSizeAt(program.files, pos);
  const std::vector<uint8_t> record = EncodeLevelRecord(content.grid, content.TimeByte);
  if (oldSize == static_cast<int64_t>(record.size())) {
    if (program.files.Write(kGameHandle, pos, record).Failed()) {
      // The record as it was, so that the working copy keeps matching the level shown, as far
      // as the disk lets it.
      WriteLevel(program.files, kGameHandle, pos, program.level.grid, program.game.TimeByte)
          .Ignore();
      ShowWorkingCopyFailure(program.ui, CopyOf(program), editor_text::kWriteFailed);
      return false;
    }
  } else {
    WorkingCopyFiles copy = CopyOf(program);
    if (!RebuildWorkingCopy(program.ui, copy, pos, oldSize, record)) return false;
  }
  program.level.grid = content.grid;
  program.level.gates = GatesOf(content.grid);
  program.game.TimeByte = content.TimeByte;
  Editor& w = editor.window;
  w.Xsize.SetCaption(std::to_string(content.grid.Width()));
  w.Ysize.SetCaption(std::to_string(content.grid.Height()));
  w.Time1.SetCaption(TimeText(content.TimeByte));
  editor.unsavedChanges = true;
  RedrawBoard(program);
  return true;
}

}  // namespace

// --- The history ---

void EditHistory::Record(int level, LevelContent before, LevelContent after) {
  if (before == after) return;
  Steps& steps = levels_[level];
  steps.redo.clear();
  steps.undo.push_back(EditStep{std::move(before), std::move(after)});
  if (steps.undo.size() > kMaxSteps) steps.undo.erase(steps.undo.begin());
}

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
  for (auto& [level, steps] : levels_)
    moved.emplace(level >= number ? level + 1 : level, std::move(steps));
  levels_ = std::move(moved);
}

void EditHistory::LevelDeleted(int number) {
  std::map<int, Steps> moved;
  for (auto& [level, steps] : levels_)
    if (level != number) moved.emplace(level > number ? level - 1 : level, std::move(steps));
  levels_ = std::move(moved);
}

// --- Steps of the level on show ---

LevelContent ShownContent(const GameContext& program) {
  return {program.level.grid, program.game.TimeByte};
}

EditStepScope::EditStepScope(GameContext& program, EditorState& editor)
    : program_(program), editor_(editor) {
  EndStroke(program, editor);
  if (program.game.EditorOpen)
    started_ = OpenStroke{editor.levelShown, program.run.LevelPos, ShownContent(program)};
}

void EditStepScope::Finish() {
  if (!started_) return;
  const OpenStroke started = std::move(*started_);
  started_.reset();
  if (!program_.game.EditorOpen || editor_.levelShown != started.level ||
      program_.run.LevelPos != started.LevelPos)
    return;
  editor_.history.Record(started.level, started.before, ShownContent(program_));
  FollowUndoButtons(program_, editor_);
}

void BeginStroke(GameContext& program, EditorState& editor) {
  EndStroke(program, editor);
  editor.stroke = OpenStroke{editor.levelShown, program.run.LevelPos, ShownContent(program)};
}

void EndStroke(GameContext& program, EditorState& editor) {
  if (!editor.stroke) return;
  const OpenStroke stroke = std::move(*editor.stroke);
  editor.stroke.reset();
  if (!program.game.EditorOpen || editor.levelShown != stroke.level ||
      program.run.LevelPos != stroke.LevelPos)
    return;
  editor.history.Record(stroke.level, stroke.before, ShownContent(program));
  FollowUndoButtons(program, editor);
}

bool EditorEditing(const GameContext& program) {
  return program.game.EditorOpen && program.run.EditState == EditStateValue::Editing &&
         !program.run.LevelActive && program.game.editorWindowEnabled;
}

bool UndoEdit(GameContext& program, EditorState& editor) {
  if (!EditorEditing(program)) return false;
  EndStroke(program, editor);
  const int level = editor.levelShown;
  const EditStep* step = editor.history.NextUndo(level);
  if (!step) return false;
  const BusyPointer busy(program.ui);
  if (!PutContent(program, editor, step->before)) return false;
  editor.history.Undone(level);
  FollowUndoButtons(program, editor);
  return true;
}

bool RedoEdit(GameContext& program, EditorState& editor) {
  if (!EditorEditing(program)) return false;
  EndStroke(program, editor);
  const int level = editor.levelShown;
  const EditStep* step = editor.history.NextRedo(level);
  if (!step) return false;
  const BusyPointer busy(program.ui);
  if (!PutContent(program, editor, step->after)) return false;
  editor.history.Redone(level);
  FollowUndoButtons(program, editor);
  return true;
}

void FollowUndoButtons(GameContext& program, EditorState& editor) {
  const bool open = program.game.EditorOpen;
  editor.window.Undo.SetEnabled(open && editor.history.CanUndo(editor.levelShown));
  editor.window.Redo.SetEnabled(open && editor.history.CanRedo(editor.levelShown));
}

}  // namespace merro
