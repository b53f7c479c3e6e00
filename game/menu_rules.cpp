// The enabled states of the Game, Level and Options menus, computed when a menu opens.
#include "game/menu_rules.h"

#include "game/main_window.h"

namespace merro {

void ApplyGameMenuRules(MainWindow& mero, const MenuFacts& f) {
  const auto set = [&mero](const char* item, bool on) { mero.Item(item).SetEnabled(on); };
  const bool noMove = f.NoMove();

  const bool closeLog = f.loggingFile && noMove;
  set("Select_log", noMove && f.gameOpen);
  set("Close_log", closeLog);
  set("Restore", f.backupHeld && noMove);
  set("Indicat", closeLog && (f.levelActive || f.editorOpen));
  set("Logging", closeLog && f.levelActive);
  const bool play = closeLog && f.levelActive && !f.paused && (f.notIndexed || f.logCount > 0);
  set("Play_moves", play);
  set("Play_one_move", play);
  set("Stop_playing", f.playRunStep > 0);
  set("shift_logs", closeLog);

  const bool g = f.loggingFile && f.levelActive && noMove;
  const bool previous = g && (f.notIndexed || (f.currentLog > 1 && f.logCount > 0));
  const bool next = g && (f.notIndexed || (f.currentLog < f.logCount && f.logCount > 0));
  const bool number = g && (f.notIndexed || f.logCount > 1);
  set("Previous_log", previous);
  set("Next_log", next);
  set("Log_number", number);
  set("GoTo", previous || next || number);
  set("Delete_log", g && (f.notIndexed || f.logCount > 0));
}

void ApplyLevelMenuRules(MainWindow& mero, const MenuFacts& f) {
  const auto set = [&mero](const char* item, bool on) { mero.Item(item).SetEnabled(on); };
  const bool noMove = f.NoMove();

  const bool clear = f.editorOpen && !f.levelActive;
  set("Paste", f.clipboardHoldsLevel && clear);
  set("Clear1", clear);
  set("Cut", clear);
  set("Copy", noMove && f.editorOpen);
  set("Ran_men", clear);
  // Pause and Pass Code may not break into a move that waits for events; otherwise their
  // permissions decide.
  const bool moveWaiting = f.move == MoveState::Waiting;
  set("pause", !moveWaiting && f.pausePermitted);
  set("pass", !moveWaiting && f.passCodePermitted);
  const bool logsOnly = f.loggingFile && (f.levelActive || f.editorOpen) && noMove;
  for (const char* item :
       {"LogsOnly", "LCut", "LCopy", "LPaste", "LClear", "LCopy_Keep", "LPaste_Keep"})
    set(item, logsOnly);
}

void ApplyOptionsMenuRules(MainWindow& mero, const MenuFacts& f) {
  const bool noMove = f.NoMove();
  mero.Item("Auto_Insert").SetEnabled(noMove);
  mero.Item("Auto_Init_Log").SetEnabled(noMove && f.autoInitLogKey);
  mero.Item("Auto_Update").SetEnabled(noMove && f.autoUpdateLogsKey);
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
