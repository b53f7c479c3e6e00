// Cut, Copy, Paste and Clear of the Level Editor's level with its logs, and the Logs Only
// commands.
#include "clipboard/special_clipboard.h"

#include "clipboard/clipboard_messages.h"
#include "clipboard/level_image.h"
#include "editor/editor_messages.h"
#include "editor/level_edit.h"
#include "editor/level_editor.h"
#include "editor/level_properties.h"
#include "game/game_context.h"
#include "game/game_file.h"
#include "game/game_flow_messages.h"
#include "game/level_run.h"
#include "game/window_layout.h"
#include "logging/level_edit_logs.h"
#include "logging/log_clipboard.h"
#include "logging/log_command_support.h"

namespace merro {

namespace {

// The file operations switch their recording flag off where recording would otherwise go on
// into a log of another level; the check mark of Record Moves follows.
template <class Operation>
LogEdit WithRecordingFlag(ClipboardContext& c, Operation&& operation) {
  c.logging.RecordMoves = RecordMovesOn(c.log.mero);
  const LogEdit edit = operation();
  if (!c.logging.RecordMoves && RecordMovesOn(c.log.mero)) StopRecording(c.log.mero);
  c.logging.RecordMoves = RecordMovesOn(c.log.mero);
  return edit;
}

bool DeleteLogsOf(ClipboardContext& c, int level) {
  return DeleteLogsOfLevel(c.log, c.logging, level);
}

void AppendLogsFor(ClipboardContext& c, int level) {
  const LogEdit edit = WithRecordingFlag(c, [&] {
    return AppendClipboardLogs(c.edited.files, c.logging, c.clipboard.ClipboardLogs, level);
  });
  ReportLogWriteFailure(c.log, c.logging, edit.error);
}

Answer Ask(ClipboardContext& c, const std::string& text, Buttons buttons, Icon icon,
           const std::string& title) {
  return c.edited.ui.MessageBox(text, buttons, icon, title);
}

// A message box inside a SuspendForDialog pair.
Answer AskSuspended(ClipboardContext& c, const std::string& text, Buttons buttons, Icon icon) {
  c.log.pause.SuspendForDialog();
  const Answer answer = Ask(c, text, buttons, icon, text::kProgramTitle);
  c.log.pause.SuspendForDialog();
  return answer;
}

// The Level menu's commands work on the editor's level while no level is being tried.
bool EditorLevelEditable(const EditedLevel& edited) {
  return edited.game.EditorOpen && !edited.run.LevelActive;
}

// The Logs Only commands: a logging file, a level played or edited, no move running.
bool LogsCommandAllowed(const LogCommandContext& log, const LoggingState& logging) {
  return logging.FileSelected() && (log.run.LevelActive || log.game.EditorOpen) &&
         !MoveRunning(log.engine);
}

int LogsLevel(ClipboardContext& c) {
  return c.edited.run.LevelActive ? c.edited.game.LevelNumber : c.editor.levelShown;
}

WorkingCopyFiles CopyOf(const EditedLevel& edited) {
  return {edited.files, edited.game.WorkingCopyPath, edited.game.ScratchPath};
}

// The level changed into `changed`: written into the working copy at `LevelPos`, then taken
// as the level and drawn. When the write fails the message says so and the level stays.
void WriteAndDraw(ClipboardContext& c, Grid changed) {
  EditedLevel& p = c.edited;
  if (WriteLevel(p.files, kGameHandle, p.run.LevelPos, changed, p.game.TimeByte).Failed()) {
    // What part of it went out is taken back as far as the disk lets it.
    WriteLevel(p.files, kGameHandle, p.run.LevelPos, p.level.grid, p.game.TimeByte).Ignore();
    ShowWorkingCopyFailure(p.ui, CopyOf(p), editor_text::kWriteFailed);
    return;
  }
  p.level.grid = std::move(changed);
  p.level.gates = GatesOf(p.level.grid);
  c.editor.unsavedChanges = true;
  RedrawBoard(p.View());
}

// Paste's resize: the size boxes take the clipboard's size and Apply Size's resize and rebuild
// of the working copy run, without its redraw. When the working copy cannot be rebuilt its
// message is shown and the level keeps its size.
void ResizeForPaste(ClipboardContext& c, ImageSize size) {
  EditedLevel& p = c.edited;
  Editor& w = c.editor.window;
  w.Xsize.SetCaption(std::to_string(size.columns));
  w.Ysize.SetCaption(std::to_string(size.rows));
  WorkingCopyFiles copy = CopyOf(p);
  const EditorPosition place{p.run.LevelPos, c.editor.levelShown, c.editor.countShown};
  if (ApplySize(p.ui, copy, place, p.level, p.game.TimeByte, w.Xsize.Caption(),
                w.Ysize.Caption()) == EditOutcome::Done)
    c.editor.unsavedChanges = true;
}

void CopyLevelAndLogs(ClipboardContext& c) {
  c.clipboard.ClipboardLevel = LevelImage(c.edited.level.grid);
  if (LogsFollowEdits(c.log, c.logging))
    CopyLevelLogs(c.edited.files, c.clipboard.ClipboardLogs, c.editor.levelShown, true);
}

}  // namespace

void ClearLevelCells(ClipboardContext c) { ClearCommand(c.edited, c.editor); }

void CopyLevelCommand(ClipboardContext c) {
  if (!c.edited.game.EditorOpen || MoveRunning(c.log.engine)) return;
  const BusyPointer busy(c.edited.ui);
  CopyLevelAndLogs(c);
}

void CutLevelCommand(ClipboardContext c) {
  if (!EditorLevelEditable(c.edited)) return;
  const BusyPointer busy(c.edited.ui);
  CopyLevelAndLogs(c);
  if (LogsFollowEdits(c.log, c.logging)) {
    const bool deleted = DeleteLogsOf(c, c.editor.levelShown);
    if (!deleted && Ask(c, clipboard_text::kCutNoTempFile, Buttons::YesNo, Icon::Question,
                        text::kProgramTitle) != Answer::Yes)
      return;
  }
  ClearLevelCells(c);
}

void ClearLevelCommand(ClipboardContext c) {
  if (!EditorLevelEditable(c.edited)) return;
  const BusyPointer busy(c.edited.ui);
  if (LogsFollowEdits(c.log, c.logging)) {
    const bool deleted = DeleteLogsOf(c, c.editor.levelShown);
    if (!deleted && Ask(c, clipboard_text::kClearNoTempFile, Buttons::YesNo, Icon::Question,
                        text::kProgramTitle) != Answer::Yes)
      return;
  }
  ClearLevelCells(c);
}

void PasteLevelCommand(ClipboardContext c) {
  if (!EditorLevelEditable(c.edited)) return;
  const BusyPointer busy(c.edited.ui);
  if (!c.clipboard.HoldsLevel()) {
    Ask(c, clipboard_text::kNoLevel, Buttons::Ok, Icon::Critical, clipboard_text::kEmptyTitle);
    return;
  }
  if (LogsFollowEdits(c.log, c.logging)) {
    const int level = c.editor.levelShown;
    if (!DeleteLogsOf(c, level) &&
        Ask(c,
            std::string(clipboard_text::kPasteNoTempFileBefore) +
                clipboard_text::kPasteLevelNoTempFile,
            Buttons::YesNo, Icon::Question, text::kProgramTitle) != Answer::Yes)
      return;
    AppendLogsFor(c, level);
    c.log.events.RefreshLogDisplay();
  }

  const ImageSize size = ImageSizeOf(c.clipboard.ClipboardLevel);
  const Grid& grid = c.edited.level.grid;
  if ((size.columns != grid.Width() || size.rows != grid.Height()) &&
      Ask(c, clipboard_text::kDifferentSizes, Buttons::YesNo, Icon::Question,
          clipboard_text::kDifferentSizesTitle) == Answer::Yes)
    ResizeForPaste(c, size);
  Grid pasted = c.edited.level.grid;
  PasteLevelImage(pasted, c.clipboard.ClipboardLevel);
  WriteAndDraw(c, std::move(pasted));
}

void CopyLogs(ClipboardContext c) {
  if (!LogsCommandAllowed(c.log, c.logging)) return;
  const BusyPointer busy(c.edited.ui);
  CopyLevelLogs(c.edited.files, c.clipboard.ClipboardLogs, LogsLevel(c), true);
}

void CopyLogsAndKeep(ClipboardContext c) {
  if (!LogsCommandAllowed(c.log, c.logging)) return;
  const BusyPointer busy(c.edited.ui);
  CopyLevelLogs(c.edited.files, c.clipboard.ClipboardLogs, LogsLevel(c), false);
}

void CutLogs(ClipboardContext c) {
  if (!LogsCommandAllowed(c.log, c.logging)) return;
  const BusyPointer busy(c.edited.ui);
  const int level = LogsLevel(c);
  CopyLevelLogs(c.edited.files, c.clipboard.ClipboardLogs, level, true);
  const bool deleted = DeleteLogsOf(c, level);
  if (!deleted)
    AskSuspended(c, clipboard_text::CutLogsNoTempFile(level), Buttons::Ok, Icon::Exclamation);
}

void PasteLogs(ClipboardContext c) {
  if (!LogsCommandAllowed(c.log, c.logging)) return;
  const BusyPointer busy(c.edited.ui);
  const int level = LogsLevel(c);
  if (DeleteLogsOf(c, level) || AskSuspended(c,
                                             std::string(clipboard_text::kPasteNoTempFileBefore) +
                                                 clipboard_text::kPasteLogsNoTempFile,
                                             Buttons::YesNo, Icon::Question) == Answer::Yes)
    AppendLogsFor(c, level);
  c.log.events.RefreshLogDisplay();
}

void PasteLogsAndKeep(ClipboardContext c) {
  if (!LogsCommandAllowed(c.log, c.logging)) return;
  const BusyPointer busy(c.edited.ui);
  AppendLogsFor(c, LogsLevel(c));
  c.log.events.RefreshLogDisplay();
}

void ClearLogs(ClipboardContext c) {
  if (!LogsCommandAllowed(c.log, c.logging)) return;
  const BusyPointer busy(c.edited.ui);
  const bool deleted = DeleteLogsOf(c, LogsLevel(c));
  if (!deleted)
    AskSuspended(c, clipboard_text::kClearLogsNoTempFile, Buttons::Ok, Icon::Exclamation);
}

}  // namespace merro
