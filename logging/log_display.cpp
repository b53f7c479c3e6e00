// The log display that follows the logging file and the log index.
#include "logging/log_display.h"

#include <string>

#include "game/window_layout.h"
#include "logging/logging_messages.h"

namespace merro {

namespace {

std::string LogCounterText(const GameState& game, const LoggingState& logging) {
  if (logging.IndexedLevel != game.LevelNumber) return log_text::kLogNotIndexed;
  if (logging.LogCount > 0)
    return log_text::kLogPrefix + std::to_string(logging.CurrentLog) + log_text::kLogSeparator +
           std::to_string(logging.LogCount);
  return log_text::kNoLogs;
}

}  // namespace

void RefreshLogDisplay(WindowLayout window, const LoggingState& logging, MenuFacts facts) {
  MainWindow& mero = window.mero;
  const bool autoFit = mero.Item(MenuId::Auto_Fit).Checked();
  if (!logging.FileSelected()) {
    mero.Loglabel.SetVisible(false);
    const bool barWasVisible = mero.MM2.Visible();
    mero.MM2.SetVisible(false);
    if (barWasVisible && autoFit) FitToLevel(window);
    return;
  }

  const bool barWasHidden = !mero.MM2.Visible();
  mero.MM2.SetVisible(true);
  if (barWasHidden && autoFit) WidenForButtonBar(mero, window.ui, window.run);

  // The bar is refreshed while moves run too; its buttons check the move state when pressed.
  const bool busy = !facts.NoMove() || facts.playRunStep > 0;
  facts.move = MoveState::Idle;
  ApplyGameMenuRules(mero, facts);

  MainWindow::LogButtons& bar = mero.MM2Buttons;
  bar.record.SetEnabled(mero.Item(MenuId::Logging).Enabled());
  bar.play.SetEnabled(mero.Item(MenuId::Play_moves).Enabled());
  bar.step.SetEnabled(mero.Item(MenuId::Play_one_move).Enabled());
  bar.stop.SetEnabled(mero.Item(MenuId::Stop_playing).Enabled());
  bar.previous.SetEnabled(mero.Item(MenuId::Previous_log).Enabled());
  bar.next.SetEnabled(mero.Item(MenuId::Next_log).Enabled());
  // The menu offers nothing that would break into a move, nor into a Play Moves run, which
  // refreshes the display between its moves while the menu may stay open.
  if (busy) {
    facts.move = MoveState::Waiting;
    ApplyGameMenuRules(mero, facts);
  }

  const bool levelActive = window.run.LevelActive;
  if (levelActive) mero.Loglabel.SetCaption(LogCounterText(window.game, logging));
  mero.Loglabel.SetVisible(levelActive);
}

}  // namespace merro
