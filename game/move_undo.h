// Level > Undo Move and Redo Move: the level as it was before its last move, and that move
// played again.
#pragma once

namespace merro {

class GameContext;

// Whether a move can be taken back, or played again, now: a level active, not paused, no move
// running, no log playing, and a move in the list.
bool MoveUndoable(const GameContext& program);
bool MoveRedoable(const GameContext& program);

// Puts the level back as it was before the last move: the grid and its elements, the blocks
// left, the block that moved selected at its old cell, and the seconds its time tools added or
// took taken back (the clock itself is not rewound). The board is redrawn at once.
void UndoMove(GameContext& program);
// Plays the move undone last again, as a move: its slide, sounds and time tools.
void RedoMove(GameContext& program);

}  // namespace merro
