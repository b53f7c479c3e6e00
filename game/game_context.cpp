// The game flow's state: its construction and the engine's host.
#include "game/game_context.h"

#include "game/level_run.h"
#include "game/window_layout.h"

namespace merro {

GameContext::GameContext(const Platform& platform, std::string programDir, std::string writableDir)
    : ui(platform.ui),
      clock(platform.clock),
      sound(platform.sound),
      board(platform.board),
      engine(*this, run, level, board, sound, clock, programDir) {
  game.ProgramDir = std::move(programDir);
  game.WritableDir = writableDir.empty() ? game.ProgramDir : std::move(writableDir);
  game.WorkingCopyPath = game.WritableDir + "T~$emp0.zot";
  game.ScratchPath = game.WritableDir + "T~$emp2.zot";
}

void GameContext::ProcessEvents() { ui.ProcessEvents(); }

void GameContext::RaiseCard() {
  if (!card.closed) ui.Raise(card);
}

Answer GameContext::Ask(const std::string& text, Buttons buttons, Icon icon,
                        const std::string& title) {
  // The engine's one question is "Stuck". A move played again gets the answer it was given,
  // and an answer No stays with the move for that.
  if (moves.StuckNoOnReplay()) return Answer::No;
  const Answer answer = ui.MessageBox(text, buttons, icon, title);
  if (answer == Answer::No) moves.StuckAnsweredNo();
  return answer;
}

void GameContext::RestartLevel() { StartLevel(*this); }

void GameContext::LevelSolved() { merro::LevelSolved(*this); }

void GameContext::SuspendForDialog() { merro::SuspendForDialog(*this); }

void GameContext::ClockTick() { Timer1Tick(*this); }

void GameContext::RecordMove(Click click) { recordedLine_ = events_->WriteMoveLine(click); }

void GameContext::MoveCounted() {
  const Click select{level.carrier.Column(), level.carrier.Row()};
  // The click that set the block going was recorded, when Record Moves is still on.
  MoveInLog log;
  if (RecordMoves()) log = recordedLine_;
  moves.Begin(level, select, {engine.ClickX() / kCellPixels, engine.ClickY() / kCellPixels}, log);
  moveStart_ = game.levelStartsAndStops;
  PlaceMoveCounter(mero, ui, run);
  DescribeBoard(Keys());
}

void GameContext::MoveFinished() {
  // A move cut off, or one that ended its level (solved, started again, stopped), is no move of
  // the level run on show.
  if (run.LevelActive && engine.moveState() != MoveState::CutOff &&
      game.levelStartsAndStops == moveStart_)
    moves.Finish(level, engine.MoveTimeAdjustment());
  else
    moves.Abandon();
  // However the move was made (a click, a key, a log played back, Redo), the board is described
  // as the move left it: the blocks it zoted gone, the block where it came to rest.
  DescribeBoard(Keys());
}

}  // namespace merro
