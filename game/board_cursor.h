// Play without the mouse: a cursor frame over the board's cells that the arrow keys move, and
// the keys that click at it or send the selected block; and the board's description for
// screen readers, which follows the cursor and the moves.
#pragma once

#include <optional>
#include <string>

#include "engine/click_codec.h"
#include "engine/level.h"
#include "engine/run_state.h"
#include "game/game_state.h"
#include "platform/control.h"

namespace merro {

struct BoardCursor {
  int column = 0;
  int row = 0;
  bool placed = false;  // put on the level's first block since the level started
  bool shown = false;   // drawn: a key was used since the last mouse click
};

// What keyboard play and the board's description work on: the cursor, the level on show, its
// run and number, and the main window's board control, which carries the description.
struct KeyboardPlay {
  BoardCursor& cursor;
  const Level& level;
  const RunState& run;
  const GameState& game;
  Control& board;
  bool paused = false;  // the board hidden under "PAUSED": no keys, no cursor frame
};

enum class BoardKey { Up, Right, Down, Left, Click };

// A key of the board: the first shows the cursor where it stands (on the first block in reading
// order when the level has just started); an arrow moves it one cell, within the level; Click
// answers the cell to click at, as a mouse click there would. With `shift`, an arrow sends the
// selected block that way, the first key too: the cell to click is answered, the farthest cell
// that way in the block's row or column that holds no block. Nothing to click otherwise. False
// when the key is not the board's (no level is being played).
struct KeyResult {
  bool used = false;
  std::optional<Click> click;
};
KeyResult PressBoardKey(KeyboardPlay play, BoardKey key, bool shift);

// After a click the keys gave: the cursor follows the block when it was the selected block
// that moved.
void CursorFollowsSelection(KeyboardPlay play);

// A mouse press on the board: the cursor is hidden until the next key.
void HideBoardCursor(KeyboardPlay play);
// A level starts: the cursor goes back onto its first block, hidden.
void ResetBoardCursor(KeyboardPlay play);

// The board's accessible name ("Board") and description ("Level 3, 4 blocks left, cursor at
// column 2 row 5, green block"), put in the main window's board control.
void DescribeBoard(KeyboardPlay play);
std::string CellDescription(int code);

}  // namespace merro
