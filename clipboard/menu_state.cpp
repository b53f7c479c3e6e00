// The enabled states of the Game, Level and Options menus, computed when a menu opens, and the
// log display (button bar and log counter) that follows the logging file and the log index.
#include "clipboard/menu_state.h"

#include <cstdlib>

#include "engine/engine.h"
#include "game/game_flow_messages.h"
#include "game/program.h"
#include "game/window_layout.h"

namespace merro {

namespace {

// The states the rules are made of.
struct MenuFacts {
  bool noMove;       // the move state is idle or cut off
  bool moveWaiting;  // a move is letting events run
  bool loggingFile;  // a logging file is selected
  bool levelActive;
  bool editorOpen;
  bool gameOpen;
  bool paused;
  bool notIndexed;  // the log index belongs to another level than the current one
  int logCount;
  int currentLog;
};

MenuFacts FactsOf(const Program& program) {
  const GameState& game = program.game;
  const int16_t move = program.engine.moveState;
  return {.noMove = move == kMoveIdle || move == kMoveCutOff,
          .moveWaiting = move == kMoveWaiting,
          .loggingFile = !game.LoggingFilePath.empty(),
          .levelActive = program.run.LevelActive,
          .editorOpen = game.EditorOpen,
          .gameOpen = game.GameOpen,
          .paused = program.mero.Item("pause").Checked(),
          .notIndexed = game.IndexedLevel != game.LevelNumber,
          .logCount = game.LogCount,
          .currentLog = game.CurrentLog};
}

// Play Moves keeps its run's step count in its tag.
int PlayRunStep(const Program& program) {
  return std::atoi(program.mero.Item("Play_moves").Tag().c_str());
}

// Nothing can be on the special clipboard until the clipboard commands exist, so it reads as
// empty.
bool ClipboardHoldsLevel(const Program&) { return false; }

void ApplyGameRules(Program& program) {
  const MenuFacts f = FactsOf(program);
  MainWindow& mero = program.mero;
  const auto set = [&mero](const char* item, bool on) { mero.Item(item).SetEnabled(on); };

  const bool closeLog = f.loggingFile && f.noMove;
  set("Select_log", f.noMove && f.gameOpen);
  set("Close_log", closeLog);
  set("Restore", !program.game.BackupPath.empty() && f.noMove);
  set("Indicat", closeLog && (f.levelActive || f.editorOpen));
  set("Logging", closeLog && f.levelActive);
  const bool play = closeLog && f.levelActive && !f.paused && (f.notIndexed || f.logCount > 0);
  set("Play_moves", play);
  set("Play_one_move", play);
  set("Stop_playing", PlayRunStep(program) > 0);
  set("shift_logs", closeLog);

  const bool g = f.loggingFile && f.levelActive && f.noMove;
  const bool previous = g && (f.notIndexed || (f.currentLog > 1 && f.logCount > 0));
  const bool next = g && (f.notIndexed || (f.currentLog < f.logCount && f.logCount > 0));
  const bool number = g && (f.notIndexed || f.logCount > 1);
  set("Previous_log", previous);
  set("Next_log", next);
  set("Log_number", number);
  set("GoTo", previous || next || number);
  set("Delete_log", g && (f.notIndexed || f.logCount > 0));
}

void ApplyLevelRules(Program& program) {
  const MenuFacts f = FactsOf(program);
  MainWindow& mero = program.mero;
  const auto set = [&mero](const char* item, bool on) { mero.Item(item).SetEnabled(on); };

  const bool clear = f.editorOpen && !f.levelActive;
  set("Paste", ClipboardHoldsLevel(program) && clear);
  set("Clear1", clear);
  set("Cut", clear);
  set("Copy", f.noMove && f.editorOpen);
  set("Ran_men", clear);
  // Pause and Pass Code may not break into a move that waits for events; otherwise their
  // permission tags decide.
  set("pause", !f.moveWaiting && mero.Item("pause").Tag() == text::kTrue);
  set("pass", !f.moveWaiting && mero.Item("pass").Tag() == text::kTrue);
  const bool logsOnly = f.loggingFile && (f.levelActive || f.editorOpen) && f.noMove;
  for (const char* item :
       {"LogsOnly", "LCut", "LCopy", "LPaste", "LClear", "LCopy_Keep", "LPaste_Keep"})
    set(item, logsOnly);
}

void ApplyOptionsRules(Program& program) {
  const MenuFacts f = FactsOf(program);
  MainWindow& mero = program.mero;
  mero.Item("Auto_Insert").SetEnabled(f.noMove);
  mero.Item("Auto_Init_Log").SetEnabled(f.noMove && program.game.AutoInitLogKey != 0);
  mero.Item("Auto_Update").SetEnabled(f.noMove && program.game.AutoUpdateLogsKey != 0);
}

std::string LogCounterText(const GameState& game) {
  if (game.IndexedLevel != game.LevelNumber) return text::kLogNotIndexed;
  if (game.LogCount > 0)
    return text::kLogPrefix + std::to_string(game.CurrentLog) + text::kLogSeparator +
           std::to_string(game.LogCount);
  return text::kNoLogs;
}

}  // namespace

void ApplyMenuRules(Program& program, const std::string& menu) {
  program.mero.StartLabel.SetVisible(false);
  if (menu == "Game") {
    ApplyGameRules(program);
  } else if (menu == "Level") {
    ApplyLevelRules(program);
  } else if (menu == "Options") {
    ApplyOptionsRules(program);
  }
  // The Help menu's items are always enabled.
}

void RefreshLogDisplay(Program& program) {
  MainWindow& mero = program.mero;
  const bool autoFit = mero.Item("Auto_Fit").Checked();
  if (program.game.LoggingFilePath.empty()) {
    mero.Loglabel.SetVisible(false);
    const bool barWasVisible = mero.MM2.Visible();
    mero.MM2.SetVisible(false);
    if (barWasVisible && autoFit) FitToLevel(program);
    return;
  }

  const bool barWasHidden = !mero.MM2.Visible();
  mero.MM2.SetVisible(true);
  if (barWasHidden && autoFit) WidenForButtonBar(program);

  // The bar is refreshed while moves run too; its buttons check the move state when pressed.
  const int16_t moveState = program.engine.moveState;
  program.engine.moveState = kMoveIdle;
  ApplyGameRules(program);
  program.engine.moveState = moveState;

  MainWindow::LogButtons& bar = mero.MM2Buttons;
  bar.record.SetEnabled(mero.Item("Logging").Enabled());
  bar.play.SetEnabled(mero.Item("Play_moves").Enabled());
  bar.step.SetEnabled(mero.Item("Play_one_move").Enabled());
  bar.stop.SetEnabled(mero.Item("Stop_playing").Enabled());
  bar.previous.SetEnabled(mero.Item("Previous_log").Enabled());
  bar.next.SetEnabled(mero.Item("Next_log").Enabled());

  const bool levelActive = program.run.LevelActive;
  if (levelActive) mero.Loglabel.SetCaption(LogCounterText(program.game));
  mero.Loglabel.SetVisible(levelActive);
}

}  // namespace merro
