// The enabled states of the Game, Level and Options menus, computed when a menu opens.
#include "game/menu_rules.h"

#include "game/main_window.h"

namespace merro {

void ApplyGameMenuRules(MainWindow& mero, const MenuFacts& f) {
  const auto set = [&mero](MenuId item, bool on) { mero.Item(item).SetEnabled(on); };
  const bool noMove = f.NoMove();

  const bool closeLog = f.loggingFile && noMove;
  set(MenuId::Select_log, noMove && f.gameOpen);
  set(MenuId::Close_log, closeLog);
  set(MenuId::Restore, f.backupHeld && noMove);
  set(MenuId::Indicat, closeLog && (f.levelActive || f.editorOpen));
  set(MenuId::Logging, closeLog && f.levelActive);
  const bool play = closeLog && f.levelActive && !f.paused && (f.notIndexed || f.logCount > 0);
  set(MenuId::Play_moves, play);
  set(MenuId::Play_one_move, play);
  set(MenuId::Stop_playing, f.playRunStep > 0);
  set(MenuId::shift_logs, closeLog);

  const bool g = f.loggingFile && f.levelActive && noMove;
  const bool previous = g && (f.notIndexed || (f.currentLog > 1 && f.logCount > 0));
  const bool next = g && (f.notIndexed || (f.currentLog < f.logCount && f.logCount > 0));
  const bool number = g && (f.notIndexed || f.logCount > 1);
  set(MenuId::Previous_log, previous);
  set(MenuId::Next_log, next);
  set(MenuId::Log_number, number);
  set(MenuId::GoTo, previous || next || number);
  set(MenuId::Delete_log, g && (f.notIndexed || f.logCount > 0));
}

void ApplyLevelMenuRules(MainWindow& mero, const MenuFacts& f) {
  const auto set = [&mero](MenuId item, bool on) { mero.Item(item).SetEnabled(on); };
  const bool noMove = f.NoMove();

  const bool clear = f.editorOpen && !f.levelActive;
  set(MenuId::Paste, f.clipboardHoldsLevel && clear);
  set(MenuId::Clear1, clear);
  set(MenuId::Cut, clear);
  set(MenuId::Copy, noMove && f.editorOpen);
  set(MenuId::Ran_men, clear);
  // Pause and Pass Code may not break into a move that waits for events; otherwise their
  // permissions decide.
  const bool moveWaiting = f.move == MoveState::Waiting;
  set(MenuId::pause, !moveWaiting && f.pausePermitted);
  set(MenuId::pass, !moveWaiting && f.passCodePermitted);
  // The Levels dialog jumps as a pass code does.
  set(MenuId::Levels, !moveWaiting && f.passCodePermitted);
  // A hint is searched from the board as it stands between moves.
  set(MenuId::Hint, f.levelActive && noMove && !f.paused);
  // Ctrl+Z and Ctrl+Y take back and do again what the state says: the moves of a level on the
  // board (a test play included), else the edits of the editor's level.
  const bool editing = f.editorOpen && !f.levelActive;
  if (editing) {
    mero.Item(MenuId::Undo).SetCaption(kUndoEditCaption);
    mero.Item(MenuId::Redo).SetCaption(kRedoEditCaption);
    set(MenuId::Undo, f.editUndoable);
    set(MenuId::Redo, f.editRedoable);
  } else {
    mero.Item(MenuId::Undo).SetCaption(kUndoMoveCaption);
    mero.Item(MenuId::Redo).SetCaption(kRedoMoveCaption);
    set(MenuId::Undo, f.moveUndoable);
    set(MenuId::Redo, f.moveRedoable);
  }
  const bool logsOnly = f.loggingFile && (f.levelActive || f.editorOpen) && noMove;
  for (MenuId item : {MenuId::LogsOnly, MenuId::LCut, MenuId::LCopy, MenuId::LPaste, MenuId::LClear,
                      MenuId::LCopy_Keep, MenuId::LPaste_Keep})
    set(item, logsOnly);
}

void ApplyOptionsMenuRules(MainWindow& mero, const MenuFacts& f) {
  const bool noMove = f.NoMove();
  mero.Item(MenuId::Auto_Insert).SetEnabled(noMove);
  mero.Item(MenuId::Auto_Init_Log).SetEnabled(noMove && f.autoInitLogKey);
  mero.Item(MenuId::Auto_Update).SetEnabled(noMove && f.autoUpdateLogsKey);
}

void ApplyMenuRules(MainWindow& mero, const MenuFacts& facts, const std::string& menu) {
  mero.StartLabel.SetVisible(false);
  if (menu == "Game") {
    ApplyGameMenuRules(mero, facts);
  } else if (menu == "Level") {
    ApplyLevelMenuRules(mero, facts);
  } else if (menu == "Options") {
    ApplyOptionsMenuRules(mero, facts);
  }
}

}  // namespace merro
