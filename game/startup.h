// Start-up and shutdown: the splash, the main window's load, the start-up open, the close.
#pragma once

namespace merro {

class GameContext;

// Start-up and shutdown set up or take down every part of the game flow: they take all of it.

// The name of the program file, which the file association starts.
inline constexpr char kProgramName[] = "merrozot";

// The main window's load: program-wide state, tile sheet, sound, settings, what to open. False
// when the tile sheet could not be loaded (the player was told); the program then ends.
bool MainWindowLoad(GameContext& program);
// The splash's load after the main window has loaded: the gong and the file association.
void SplashStarted(GameContext& program);
// The splash wait: up to 4 seconds by the time of day, ended early by the main window showing.
void SplashWait(GameContext& program);
// The splash closes (by time or by click): background and main window shown.
void SplashClose(GameContext& program);
// The start-up open, run at the end of the main window's resize handling.
void StartupOpenIfPending(GameContext& program);
// The close request of the main window; false refuses the close.
bool CloseRequest(GameContext& program);
// The shutdown of the main window: files closed, settings written.
void Shutdown(GameContext& program);

}  // namespace merro
