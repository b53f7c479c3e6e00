// Undo and redo of the moves of a level run.
#include "game/move_undo.h"

#include "game/board_cursor.h"
#include "game/game_context.h"
#include "game/level_run.h"
#include "game/window_layout.h"

namespace merro {

namespace {

// Between moves of a level being played.
bool BetweenMoves(const GameContext& program) {
  const MoveState move = program.engine.moveState();
  return program.run.LevelActive && (move == MoveState::Idle || move == MoveState::CutOff) &&
         !program.mero.Item(MenuId::pause).Checked() && program.mero.PlayRunStep == 0;
}

}  // namespace

bool MoveUndoable(const GameContext& program) {
  return BetweenMoves(program) && program.moves.CanUndo();
}

bool MoveRedoable(const GameContext& program) {
  return BetweenMoves(program) && program.moves.CanRedo();
}

void UndoMove(GameContext& program) {
  if (!MoveUndoable(program)) return;
  const MoveRecord& undone = program.moves.Undo(program.level);
  if (program.run.MovesMade > 0) --program.run.MovesMade;
  program.engine.ShowLevelAsItIs(undone.select);
  ShowSecondsLeft(program.mero, program.game, program.level);
  PlaceMoveCounter(program.mero, program.ui, program.run);
  DescribeBoard(program.Keys());
}

void RedoMove(GameContext& program) {
  if (!MoveRedoable(program)) return;
  const MoveRecord redone = program.moves.StartRedo();
  // The block is selected again only when another one is (or none): while recording, the
  // selection's line stayed in the logging file when the move was taken back.
  const Carrier& carrier = program.level.carrier;
  if (!carrier.visible || carrier.Column() != redone.select.column ||
      carrier.Row() != redone.select.row)
    program.engine.ClickCell(redone.select);
  program.engine.ClickCell(redone.send);
  // A click that did not set the block going leaves the list as it was.
  program.moves.Abandon();
}

}  // namespace merro
