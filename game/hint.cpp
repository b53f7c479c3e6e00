// The Hint command and how its result is shown.
#include "game/hint.h"

#include "game/game_context.h"
#include "game/hint_messages.h"
#include "game/level_run.h"

namespace merro {

namespace {

// Runs a search for the shortest way to the end and turns its outcome into an arrow, an offer to
// restart or a message. HintCommand takes down the last hint, has SearchOffThread run FindHint on
// the current position, and then acts on the result. The dialog lives in HintState between calls,
// which lets ClearHint take an old result down later. Because the level can change during a wait,
// levelStartsAndStops is noted before each one and compared after it.
std::string MovesLeftText(int movesLeft) {
  // The explicit std::string gives the + a string operand, as two character arrays can't be added.
  // A count of 3 ends in "3 moves to the end from here."
  return hint_text::kMovesLeftPrefix +
         (movesLeft == 1 ? std::string(hint_text::kOneMoveLeft)
                         : std::to_string(movesLeft) + hint_text::kMovesLeftSuffix);
}

// The arrow goes on the cell the block leaves towards, or on the block when that is off the grid.
void ShowDirection(GameContext& program, const SolverMove& move) {
  int column = move.column + kStepX[move.direction];
  int row = move.row + kStepY[move.direction];
  // From column 0 a step of -1 gives column -1, so the arrow falls back to the block's own cell.
  if (!program.level.grid.Contains(column, row)) {
    column = move.column;
    row = move.row;
  }
  program.board.ShowArrow(column * kCellPixels, row * kCellPixels, move.direction);
}

void OfferRestart(GameContext& program, bool clockNote) {
  std::string text = hint_text::kNoSolution;
  if (clockNote) text += std::string("\r") + hint_text::kClockNote;
  const int startsAndStops = program.game.levelStartsAndStops;
  const Answer answer =
      program.ui.MessageBox(text, Buttons::YesNo, Icon::Question, hint_text::kHintTitle);
  // The clock may have ended the level while the question was up.
  if (answer == Answer::Yes && program.game.levelStartsAndStops == startsAndStops &&
      program.run.LevelActive)
    StartLevel(program);
}

}  // namespace

void HintCommand(GameContext& program, HintState& state) {
  // A move cut off is accepted like an idle board; in other states the command does nothing.
  if (!program.run.LevelActive || !(program.engine.moveState() == MoveState::Idle ||
                                    program.engine.moveState() == MoveState::CutOff))
    return;
  ClearHint(program.board, program.ui, state);
  SearchDialog& dialog = state.searching;
  // The dialog outlives this call, so the callback of an earlier solved hint would otherwise still
  // be set during the new search.
  dialog.onClose = nullptr;
  const bool clockNote = program.game.TimeByte != 0;
  const SolverPosition position = CurrentPosition(program.level);
  Hint hint;
  const SolverLimits limits = state.limits;
  const int startsAndStops = program.game.levelStartsAndStops;
  // The search fills `hint` by reference, so it is read only after this call returns.
  const bool kept = SearchOffThread(
      program.ui, program.engine, dialog, hint_text::kHintTitle, hint_text::kSearching, clockNote,
      [&](SolverProgress& progress) { hint = FindHint(position, limits, &progress); },
      [&] {
        // Restarting the same level changes the count too, so the old result is dropped.
        return program.game.levelStartsAndStops == startsAndStops && program.run.LevelActive;
      });

  const auto endWithoutMark = [&] {
    dialog.Finish();
    program.ui.Hide(dialog);
  };
  if (!kept) {
    endWithoutMark();
    return;
  }
  switch (hint.result) {
    case SolveResult::Solved:
      if (!hint.move || !hint.toSelect) break;  // nothing is left to move
      dialog.Finish(MovesLeftText(hint.movesLeft));
      program.engine.ClickCell(*hint.toSelect);
      ShowDirection(program, *hint.move);
      // The arrow is what the result speaks of: closing the result takes it away.
      dialog.onClose = [&program] { program.board.HideArrow(); };
      return;
    case SolveResult::Unsolvable:
      endWithoutMark();
      OfferRestart(program, clockNote);
      return;
    case SolveResult::Unknown: {
      endWithoutMark();
      std::string text = hint_text::kNoAnswer;
      if (clockNote) text += std::string("\r") + hint_text::kClockNote;
      program.ui.MessageBox(text, Buttons::Ok, Icon::Information, hint_text::kHintTitle);
      return;
    }
    case SolveResult::Cancelled:
      break;
  }
  endWithoutMark();
}

void ClearHint(BoardSurface& board, Ui& ui, HintState& hint) {
  board.HideArrow();
  // A dialog whose search is still running stays up; only a finished one that is still open is
  // hidden.
  if (!hint.searching.searching && !hint.searching.closed) ui.Hide(hint.searching);
}

}  // namespace merro
