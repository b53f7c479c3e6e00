// Start-up and shutdown: the splash, the main window's load, the start-up open, the close.
#pragma once

namespace merro {

class Program;

// The name of the program file, which the file association starts.
inline constexpr char kProgramName[] = "merrozot";

// The main window's load: program-wide state, tile sheet, sound, settings, what to open. False
// when the tile sheet could not be loaded (the player was told); the program then ends.
bool MainWindowLoad(Program& program);
// The splash's load after the main window has loaded: the gong and the file association.
void SplashStarted(Program& program);
// The splash wait: up to 4 seconds by the time of day, ended early by the main window showing.
void SplashWait(Program& program);
// The splash closes (by time or by click): background and main window shown.
void SplashClose(Program& program);
// The start-up open, run at the end of the main window's resize handling.
void StartupOpenIfPending(Program& program);
// The close request of the main window; false refuses the close.
bool CloseRequest(Program& program);
// The shutdown of the main window: files closed, settings written.
void Shutdown(Program& program);

}  // namespace merro
