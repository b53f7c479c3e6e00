// Playing moves: the current log's clicks handed to the click procedure one at a time, or as a
// run until the log ends or the player stops it.
#pragma once

#include "game/main_window.h"
#include "logging/logging_state.h"

namespace merro {

class GameContext;

// Playing a log clicks through the engine and may start the level again: it takes the whole
// game flow.

// Play One Move: replays the next click of the current log. A faulty move line is reported and
// skipped; at the end of the log a single step asks whether to restart the level.
void PlayOneMove(GameContext& program, LoggingState& logging);
// Play Moves: steps until the log ends, the run is stopped or the level changes.
void PlayMoves(GameContext& program, LoggingState& logging);
// Stop Playing: the run ends when the click being replayed has finished.
void StopPlaying(MainWindow& mero);

}  // namespace merro
