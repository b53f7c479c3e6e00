// The board cursor of keyboard play and the board's description for screen readers.
#include "game/board_cursor.h"

#include <array>
#include <map>

#include "engine/solver/solver.h"

namespace merro {

namespace {

// Turns board keys into cursor moves or a cell to click, and puts the board's state into words.
// PressBoardKey does not play the click but answers its cell; once it is played,
// CursorFollowsSelection brings the cursor to the selected block. KeyboardPlay goes by value but
// holds the cursor by reference, so changes reach the caller's cursor. Functions that change the
// cursor end with DescribeBoard, which puts name, text and cursor cell into the board control.
constexpr char kBoardName[] = "Board";

// Indexed by a code less the first code of its kind, so the order must match the codes: block code
// 3 is index 2, "yellow".
constexpr std::array<const char*, kColours> kColourNames = {"green", "blue", "yellow", "violet",
                                                            "brown"};

// The first block from the top row down, each row from the left; the top-left cell without one.
Click FirstBlock(const Grid& grid) {
  for (int r = 0; r < grid.Height(); ++r)
    for (int c = 0; c < grid.Width(); ++c)
      if (IsBlock(grid.At(c, r))) return {c, r};
  return {0, 0};
}

bool KeysPlay(const KeyboardPlay& play) {
  const RunState& run = play.run;
  return run.LevelActive && run.EditState == EditStateValue::None && !run.CardShown && !play.paused;
}

int DirectionOf(BoardKey key) {
  switch (key) {
    case BoardKey::Up:
      return kUp;
    case BoardKey::Right:
      return kRight;
    case BoardKey::Down:
      return kDown;
    case BoardKey::Left:
      return kLeft;
    case BoardKey::Click:
      break;
  }
  return kNoDirection;
}

}  // namespace

std::string CellDescription(int code) {
  const auto colour = [](int first, int c) {
    return std::string(kColourNames[static_cast<size_t>(c - first)]);
  };
  if (IsBlock(code)) return colour(1, code) + " block";
  if (IsLock(code)) return colour(code::kFirstLock, code) + " lock";
  if (IsGate(code)) return colour(code::kFirstGate, code) + " gate";
  if (IsPasser(code)) return colour(code::kFirstPasser, code) + " passer";
  if (IsChanger(code)) return "changer to " + colour(code::kFirstChanger, code);
  static const std::map<int, const char*> kNames = {{0, "floor"},
                                                    {6, "steel wall"},
                                                    {7, "brick wall"},
                                                    {8, "grate wall"},
                                                    {9, "arrow up"},
                                                    {10, "arrow right"},
                                                    {11, "arrow down"},
                                                    {12, "arrow left"},
                                                    {33, "vertical pass arrow"},
                                                    {34, "horizontal pass arrow"},
                                                    {35, "back arrow"},
                                                    {36, "time bonus"},
                                                    {37, "time penalty"},
                                                    {38, "block eater"},
                                                    {39, "wall maker"}};
  // A code that no test above and no entry here covers is read out as its number.
  const auto it = kNames.find(code);
  return it != kNames.end() ? it->second : "cell " + std::to_string(code);
}

KeyResult PressBoardKey(KeyboardPlay play, BoardKey key, bool shift) {
  // Refused before anything changes: the cursor is neither placed nor shown.
  if (!KeysPlay(play)) return {};
  BoardCursor& cursor = play.cursor;
  const Grid& grid = play.level.grid;
  // Placed at the first key rather than in ResetBoardCursor, so the grid is searched as it stands
  // then.
  if (!cursor.placed) {
    const Click first = FirstBlock(grid);
    cursor.column = first.column;
    cursor.row = first.row;
    cursor.placed = true;
  }
  KeyResult result{true, std::nullopt};
  const Carrier& carrier = play.level.carrier;
  // Kept before `shown` is set, since the branches below depend on what the player saw before this
  // key.
  const bool wasShown = cursor.shown;
  cursor.shown = true;
  // Shift with Click counts as a plain Click. Shift with an arrow but no selected block shows the
  // cursor without moving it.
  if (shift && key != BoardKey::Click) {
    // Sending the selected block needs no cursor: it goes at once, even when the block was
    // selected with the mouse and the cursor was out of sight, which now shows on the block.
    if (carrier.visible) {
      if (!wasShown) {
        cursor.column = carrier.Column();
        cursor.row = carrier.Row();
      }
      const SolverMove move{carrier.Column(), carrier.Row(), DirectionOf(key)};
      // Without a cell to click, `used` stays true and `click` empty.
      if (auto cell = DirectionClick(grid, move)) result.click = Click{cell->column, cell->row};
    }
  } else if (!wasShown) {
    // Otherwise the first key only shows where the cursor is, so that nothing is clicked at a
    // place the player has not seen.
  } else if (key == BoardKey::Click) {
    result.click = Click{cursor.column, cursor.row};
  } else {
    // Indexed by direction, so kUp, kRight, kDown and kLeft must be 0 to 3 in this order;
    // kNoDirection does not get here, as Click is taken above.
    static constexpr int kStepX[4] = {0, 1, 0, -1};
    static constexpr int kStepY[4] = {-1, 0, 1, 0};
    const int d = DirectionOf(key);
    const int c = cursor.column + kStepX[d], r = cursor.row + kStepY[d];
    // At an edge the cursor stays: Left from column 0 gives -1, which is outside the grid.
    if (grid.Contains(c, r)) {
      cursor.column = c;
      cursor.row = r;
    }
  }
  DescribeBoard(play);
  return result;
}

void CursorFollowsSelection(KeyboardPlay play) {
  const Carrier& carrier = play.level.carrier;
  if (carrier.visible) {
    play.cursor.column = carrier.Column();
    play.cursor.row = carrier.Row();
  }
  DescribeBoard(play);
}

void HideBoardCursor(KeyboardPlay play) {
  // A cursor already hidden needs no new description. Hiding keeps the cell and `placed`, so the
  // next key shows the cursor where it was.
  if (!play.cursor.shown) return;
  play.cursor.shown = false;
  DescribeBoard(play);
}

void ResetBoardCursor(KeyboardPlay play) {
  // This clears `placed` too, which makes the next key look for the new level's first block.
  play.cursor = {};
  DescribeBoard(play);
}

void DescribeBoard(KeyboardPlay play) {
  Control& board = play.board;
  board.SetCaption(kBoardName);
  const BoardCursor& cursor = play.cursor;
  if (!play.run.LevelActive) {
    board.SetTag({});
    board.Move(-1, -1);
    return;
  }
  const Grid& grid = play.level.grid;
  const Carrier& carrier = play.level.carrier;
  const int blocks = play.level.BlocksLeft;
  std::string text = "Level " + std::to_string(play.game.LevelNumber) + ", " +
                     std::to_string(blocks) + (blocks == 1 ? " block left" : " blocks left");
  const auto at = [](int column, int row) {
    return "column " + std::to_string(column + 1) + " row " + std::to_string(row + 1);
  };
  if (play.paused) text += ", paused";
  // A pause hides only the frame: `shown` is untouched, so the cursor comes back in its cell
  // afterwards.
  const bool cursorShown = cursor.shown && !play.paused;
  const bool selectedAtCursor =
      carrier.visible && carrier.Column() == cursor.column && carrier.Row() == cursor.row;
  if (cursorShown) {
    text += ", cursor at " + at(cursor.column, cursor.row) + ", " +
            CellDescription(grid.AtOrWall(cursor.column, cursor.row));
    if (selectedAtCursor) text += ", selected";
  }
  // The selected block gets its own place only when the cursor's cell has not told of it: "green
  // block, selected, 7 moves" against "floor, selected green block at column 2 row 5, 7 moves".
  if (carrier.visible && !(cursorShown && selectedAtCursor))
    text += ", selected " + CellDescription(grid.AtOrWall(carrier.Column(), carrier.Row())) +
            " at " + at(carrier.Column(), carrier.Row());
  text +=
      ", " + std::to_string(play.run.MovesMade) + (play.run.MovesMade == 1 ? " move" : " moves");
  board.SetTag(text);
  // The cursor's cell for the view; (-1, -1) while it is hidden.
  if (cursorShown)
    board.Move(cursor.column, cursor.row);
  else
    board.Move(-1, -1);
}

}  // namespace merro
