// The level run: Start, Stop, Pause, the level card, the countdown, the next level, the end of
// the game, and the guard that pauses a level around a dialog.
#pragma once

#include <string>

#include "engine/level.h"
#include "game/game_state.h"
#include "game/main_window.h"

namespace merro {

class GameContext;

// The level run's own steps take the whole game flow: a start or a stop loads the level, lays
// out the card, locks and unlocks the Game menu, runs the clock, draws the board and tells the
// subsystems above.

void StartLevel(GameContext& program);
void StopLevel(GameContext& program);
void TogglePause(GameContext& program);
// Called in pairs around a modal dialog: the first call pauses a running level, the second resumes.
void SuspendForDialog(GameContext& program);
// One tick of the level clock (Timer1's tick, and the time tools' immediate tick).
void Timer1Tick(GameContext& program);
// A click at depth 0 left no block: the finishing sound, the next level, or back to the editor.
void LevelSolved(GameContext& program);
// Loads and lays out the level card with its title, without showing it.
void PrepareLevelCard(GameContext& program, const std::string& title);
// Switches Record Moves off: its check mark and the recording indicator.
void StopRecording(MainWindow& mero);
// The card was closed by the player.
void CloseLevelCard(GameContext& program);
// The countdown's label shows the seconds left (a level with a time limit only).
void ShowSecondsLeft(MainWindow& mero, const GameState& game, const Level& level);

}  // namespace merro
