// The values of the running level that the engine and the level run share.
#pragma once

#include <cstdint>

namespace merro {

// What the Level Editor is doing, with the stored values.
enum class EditStateValue : int16_t {
  None = 0,      // not editing
  Editing = -1,  // clicks on the board paint
  NewGame = -2,  // a new game is being made
};

struct RunState {
  int64_t LevelPos = 9;       // 1-based position of the current level's record on handle 1
  bool LevelActive = false;   // from Start until Stop
  bool CardShown = false;     // the level card is open
  bool StartZotting = false;  // the level-start zotting runs
  // The moves of this run: clicks at depth 0 that gave the selected block a direction.
  int MovesMade = 0;
  EditStateValue EditState = EditStateValue::None;
};

}  // namespace merro
