// Cut, Copy, Paste and Clear of the Level Editor's level with its logs, and the Logs Only
// commands.
#include "clipboard/special_clipboard.h"

#include "clipboard/clipboard_messages.h"
#include "clipboard/level_image.h"
#include "game/game_context.h"
#include "game/game_file.h"
#include "game/game_flow_messages.h"
#include "game/level_run.h"
#include "game/window_layout.h"
#include "logging/log_clipboard.h"
#include "logging/log_deletion.h"

namespace merro {

namespace {

class BusyPointer {
 public:
  explicit BusyPointer(Ui& ui) : ui_(ui) { ui_.SetBusy(true); }
  ~BusyPointer() { ui_.SetBusy(false); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  Ui& ui_;
};

bool MoveRunning(const GameContext& program) {
  const MoveState move = program.engine.moveState;
  return move != MoveState::Idle && move != MoveState::CutOff;
}

// The file operations switch their recording flag off where recording would otherwise go on
// into a log of another level; the check mark of Record Moves follows.
template <class Operation>
LogEdit WithRecordingFlag(ClipboardContext& c, Operation&& operation) {
  c.logging.RecordMoves = c.program.RecordMoves();
  const LogEdit edit = operation();
  if (!c.logging.RecordMoves && c.program.RecordMoves()) StopRecording(c.program);
  c.logging.RecordMoves = c.program.RecordMoves();
  return edit;
}

bool DeleteLogsOf(ClipboardContext& c, int level) {
  return WithRecordingFlag(
             c, [&] { return DeleteLevelLogs(c.program.files, c.logging, level, level); })
      .Ok();
}

void AppendLogsFor(ClipboardContext& c, int level) {
  WithRecordingFlag(c, [&] {
    return AppendClipboardLogs(c.program.files, c.logging, c.clipboard.ClipboardLogs, level);
  });
}

Answer Ask(ClipboardContext& c, const std::string& text, Buttons buttons, Icon icon,
           const std::string& title) {
  return c.program.ui.MessageBox(text, buttons, icon, title);
}

// A message box inside a SuspendForDialog pair.
Answer AskSuspended(ClipboardContext& c, const std::string& text, Buttons buttons, Icon icon) {
  SuspendForDialog(c.program);
  const Answer answer = Ask(c, text, buttons, icon, text::kProgramTitle);
  SuspendForDialog(c.program);
  return answer;
}

// The Level menu's commands work on the editor's level while no level is being tried.
bool EditorLevelEditable(const GameContext& program) {
  return program.game.EditorOpen && !program.run.LevelActive;
}

// The Logs Only commands: a logging file, a level played or edited, no move running.
bool LogsCommandAllowed(const GameContext& program, const LoggingState& logging) {
  return logging.FileSelected() && (program.run.LevelActive || program.game.EditorOpen) &&
         !MoveRunning(program);
}

int LogsLevel(ClipboardContext& c) {
  return c.program.run.LevelActive ? c.program.game.LevelNumber : c.editor.CurrentLevel();
}

void WriteAndDraw(ClipboardContext c) {
  GameContext& p = c.program;
  WriteLevel(p.files, kGameHandle, p.run.LevelPos, p.engine.grid, p.game.TimeByte);
  c.editor.MarkUnsaved();
  RedrawBoard(p);
}

void CopyLevelAndLogs(ClipboardContext c) {
  c.clipboard.ClipboardLevel = LevelImage(c.program.engine.grid);
  if (LogsFollowEdits(c.program, c.logging))
    CopyLevelLogs(c.program.files, c.clipboard.ClipboardLogs, c.editor.CurrentLevel(), true);
}

}  // namespace

bool LogsFollowEdits(const GameContext& program, const LoggingState& logging) {
  return logging.FileSelected() && program.mero.Item(MenuId::Auto_Update).Checked();
}

void ClearLevelCells(ClipboardContext c) {
  ClearInside(c.program.engine.grid);
  WriteAndDraw(c);
}

void CopyLevel(ClipboardContext c) {
  if (!c.program.game.EditorOpen || MoveRunning(c.program)) return;
  const BusyPointer busy(c.program.ui);
  CopyLevelAndLogs(c);
}

void CutLevel(ClipboardContext c) {
  if (!EditorLevelEditable(c.program)) return;
  const BusyPointer busy(c.program.ui);
  CopyLevelAndLogs(c);
  if (LogsFollowEdits(c.program, c.logging)) {
    const bool deleted = DeleteLogsOf(c, c.editor.CurrentLevel());
    c.program.events().RefreshLogDisplay();
    if (!deleted && Ask(c, clipboard_text::kCutNoTempFile, Buttons::YesNo, Icon::Question,
                        text::kProgramTitle) != Answer::Yes)
      return;
  }
  ClearLevelCells(c);
}

void ClearLevel(ClipboardContext c) {
  if (!EditorLevelEditable(c.program)) return;
  const BusyPointer busy(c.program.ui);
  if (LogsFollowEdits(c.program, c.logging)) {
    const bool deleted = DeleteLogsOf(c, c.editor.CurrentLevel());
    c.program.events().RefreshLogDisplay();
    if (!deleted && Ask(c, clipboard_text::kClearNoTempFile, Buttons::YesNo, Icon::Question,
                        text::kProgramTitle) != Answer::Yes)
      return;
  }
  ClearLevelCells(c);
}

void PasteLevel(ClipboardContext c) {
  if (!EditorLevelEditable(c.program)) return;
  const BusyPointer busy(c.program.ui);
  if (!c.clipboard.HoldsLevel()) {
    Ask(c, clipboard_text::kNoLevel, Buttons::Ok, Icon::Critical, clipboard_text::kEmptyTitle);
    return;
  }
  if (LogsFollowEdits(c.program, c.logging)) {
    const int level = c.editor.CurrentLevel();
    if (!DeleteLogsOf(c, level) &&
        Ask(c,
            std::string(clipboard_text::kPasteNoTempFileBefore) +
                clipboard_text::kPasteLevelNoTempFile,
            Buttons::YesNo, Icon::Question, text::kProgramTitle) != Answer::Yes) {
      c.program.events().RefreshLogDisplay();
      return;
    }
    AppendLogsFor(c, level);
    c.program.events().RefreshLogDisplay();
  }

  const ImageSize size = ImageSizeOf(c.clipboard.ClipboardLevel);
  const Grid& grid = c.program.engine.grid;
  if ((size.columns != grid.Width() || size.rows != grid.Height()) &&
      Ask(c, clipboard_text::kDifferentSizes, Buttons::YesNo, Icon::Question,
          clipboard_text::kDifferentSizesTitle) == Answer::Yes)
    c.editor.ResizeLevel(size.columns, size.rows);
  PasteLevelImage(c.program.engine.grid, c.clipboard.ClipboardLevel);
  WriteAndDraw(c);
}

void CopyLogs(ClipboardContext c) {
  if (!LogsCommandAllowed(c.program, c.logging)) return;
  const BusyPointer busy(c.program.ui);
  CopyLevelLogs(c.program.files, c.clipboard.ClipboardLogs, LogsLevel(c), true);
}

void CopyLogsAndKeep(ClipboardContext c) {
  if (!LogsCommandAllowed(c.program, c.logging)) return;
  const BusyPointer busy(c.program.ui);
  CopyLevelLogs(c.program.files, c.clipboard.ClipboardLogs, LogsLevel(c), false);
}

void CutLogs(ClipboardContext c) {
  if (!LogsCommandAllowed(c.program, c.logging)) return;
  const BusyPointer busy(c.program.ui);
  const int level = LogsLevel(c);
  CopyLevelLogs(c.program.files, c.clipboard.ClipboardLogs, level, true);
  const bool deleted = DeleteLogsOf(c, level);
  c.program.events().RefreshLogDisplay();
  if (!deleted)
    AskSuspended(c, clipboard_text::CutLogsNoTempFile(level), Buttons::Ok, Icon::Exclamation);
}

void PasteLogs(ClipboardContext c) {
  if (!LogsCommandAllowed(c.program, c.logging)) return;
  const BusyPointer busy(c.program.ui);
  const int level = LogsLevel(c);
  if (DeleteLogsOf(c, level) || AskSuspended(c,
                                             std::string(clipboard_text::kPasteNoTempFileBefore) +
                                                 clipboard_text::kPasteLogsNoTempFile,
                                             Buttons::YesNo, Icon::Question) == Answer::Yes)
    AppendLogsFor(c, level);
  c.program.events().RefreshLogDisplay();
}

void PasteLogsAndKeep(ClipboardContext c) {
  if (!LogsCommandAllowed(c.program, c.logging)) return;
  const BusyPointer busy(c.program.ui);
  AppendLogsFor(c, LogsLevel(c));
  c.program.events().RefreshLogDisplay();
}

void ClearLogs(ClipboardContext c) {
  if (!LogsCommandAllowed(c.program, c.logging)) return;
  const BusyPointer busy(c.program.ui);
  const bool deleted = DeleteLogsOf(c, LogsLevel(c));
  c.program.events().RefreshLogDisplay();
  if (!deleted)
    AskSuspended(c, clipboard_text::kClearLogsNoTempFile, Buttons::Ok, Icon::Exclamation);
}

}  // namespace merro
