// The program: its subsystems wired together, the events of the game flow, the menus' facts.
#include "app/program.h"

#include "editor/author_tools.h"
#include "editor/edit_history.h"
#include "editor/level_editor.h"
#include "game/move_undo.h"
#include "logging/log_display.h"
#include "logging/logging_selection.h"
#include "logging/recording.h"

namespace merro {

// A snapshot by value, worked out afresh on each call; both the menu rules and the log display
// take their facts from here. Nothing is cached, so a caller that changes state must ask again.
MenuFacts Program::Facts() const {
  const MainWindow& m = mero;
  // Designated initialisers must follow the order in which MenuFacts declares its members, so a
  // new fact goes at the matching place in both.
  return {.move = engine.moveState(),
          .levelActive = run.LevelActive,
          .editorOpen = game.EditorOpen,
          .gameOpen = game.GameOpen,
          .paused = m.Item(MenuId::pause).Checked(),
          .pausePermitted = m.pausePermitted,
          .passCodePermitted = m.passCodePermitted,
          .playRunStep = m.PlayRunStep,
          .loggingFile = logging.FileSelected(),
          .backupHeld = !logging.BackupPath.empty(),
          .notIndexed = logging.IndexedLevel != game.LevelNumber,
          .logCount = logging.LogCount,
          .currentLog = logging.CurrentLog,
          .autoInitLogKey = game.AutoInitLogKey != 0,
          .autoUpdateLogsKey = game.AutoUpdateLogsKey != 0,
          .clipboardHoldsLevel = clipboard.HoldsLevel(),
          .editUndoable = EditorEditing(game, run) && editor.history.CanUndo(editor.levelShown),
          .editRedoable = EditorEditing(game, run) && editor.history.CanRedo(editor.levelShown),
          .moveUndoable = MoveUndoable(*this),
          .moveRedoable = MoveRedoable(*this)};
}

// The place is stored before the editing test, because during play BoardClick has no other way to
// learn where the press was.
void Program::BoardPress(int button, int, int x, int y) {
  HideBoardCursor(Keys());
  pressX_ = x;
  pressY_ = y;
  if (run.EditState == EditStateValue::None) return;
  // A stroke, from this press to the release, is one step of the editor's history.
  BeginStroke(*this, editor);
  PlaceTool(*this, editor, button, x, y);
  // The readout names what the press put there.
  if (game.EditorOpen) ShowCellUnderPointer(*this, editor, x, y);
}

void Program::BoardRelease(int) { EndStroke(*this, editor); }

// Without a button only the readout follows the mouse, and the stored press place stays as it was.
void Program::BoardMove(int button, int, int x, int y) {
  if (button == 0) {
    if (game.EditorOpen) ShowCellUnderPointer(*this, editor, x, y);
    return;
  }
  // Leaving here during play keeps the place of the press, so a mouse that slides before the
  // release still clicks where it went down.
  if (run.EditState == EditStateValue::None) return;
  pressX_ = x;
  pressY_ = y;
  PlaceStroke(*this, editor, button, x, y);
  // It follows the stroke too, naming what was painted.
  if (game.EditorOpen) ShowCellUnderPointer(*this, editor, x, y);
}

// Takes no position: pressX_ and pressY_ must be set first, by BoardPress or BoardKeyPressed.
void Program::BoardClick() {
  ClearHint(board, ui, hint);
  engine.ClickAt(pressX_, pressY_);
  DescribeBoard(Keys());
}

// A key that clicks is turned into the top left pixel of the cursor's cell, so column 3 gives 3 *
// kCellPixels, and then takes the mouse's path.
bool Program::BoardKeyPressed(BoardKey key, bool shift) {
  const KeyResult result = PressBoardKey(Keys(), key, shift);
  if (!result.click) return result.used;
  // Both are noted before the click, as it may change them. The cursor follows only if the move
  // count changed and the level is still the same one.
  const int movesBefore = run.MovesMade;
  const int levelBefore = game.LevelNumber;
  pressX_ = result.click->column * kCellPixels;
  pressY_ = result.click->row * kCellPixels;
  BoardClick();
  // After a move the cursor goes with the block, which stays selected.
  if (run.MovesMade != movesBefore && game.LevelNumber == levelBefore)
    CursorFollowsSelection(Keys());
  return true;
}

void Program::MenuOpened(const std::string& menu) { ApplyMenuRules(mero, Facts(), menu); }

MoveInLog Program::WriteMoveLine(Click click) { return AppendMoveLine(*this, logging, click); }

void Program::LevelStarting() {
  ClearHint(board, ui, hint);
  LevelStartLogging(*this, logging);
}

// The merro:: is needed here: inside the class the plain name finds the member function, which
// hides the free one.
void Program::GameChanging() { merro::CloseLoggingFile(*this, logging); }

void Program::RefreshLogDisplay() { merro::RefreshLogDisplay(*this, logging, Facts()); }

// Every field returns to its default, the backup path and log count included.
void Program::ResetLogging() { logging = LoggingState{}; }

void Program::ShuttingDown() { ShutdownLogging(*this, logging); }

}  // namespace merro
