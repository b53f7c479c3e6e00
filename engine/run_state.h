// The values of the running level that the engine and the level run share.
#pragma once

#include <cstdint>

namespace merro {

struct RunState {
  int64_t LevelPos = 9;      // 1-based position of the current level's record on handle 1
  bool LevelActive = false;  // from Start until Stop
  bool CardShown = false;    // the level card is open
  bool StartZotting = false; // the level-start zotting runs
  int BlocksLeft = 0;
  int SecondsLeft = 0;
  int16_t EditState = 0;     // 0 not editing; -1 editing (clicks paint); -2 a new game is made
};

}  // namespace merro
