// The level run: Start, Stop, Pause, the level card, the countdown, the next level, the end of
// the game, and the guard that pauses a level around a dialog.
#pragma once

#include <string>

namespace merro {

class Program;

void StartLevel(Program& program);
void StopLevel(Program& program);
void TogglePause(Program& program);
// Called in pairs around a modal dialog: the first call pauses a running level, the second resumes.
void SuspendForDialog(Program& program);
// One tick of the level clock (Timer1's tick, and the time tools' immediate tick).
void Timer1Tick(Program& program);
// A click at depth 0 left no block: the finishing sound, the next level, or back to the editor.
void LevelSolved(Program& program);
// Loads and lays out the level card with its title, without showing it.
void PrepareLevelCard(Program& program, const std::string& title);
// The card was closed by the player.
void CloseLevelCard(Program& program);

}  // namespace merro
