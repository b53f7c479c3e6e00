// The values that describe the open game and the program's run flags.
#pragma once

#include <cstdint>
#include <string>

namespace merro {

// The file dialog's flag bits that the program uses.
inline constexpr int kHideReadOnly = 4;
// A save dialog asks before it replaces a file that is there.
inline constexpr int kOverwritePrompt = 2;
inline constexpr int kFileMustExist = 4096;
inline constexpr char kGameFilter[] = "Merro Zot Game (*.zot)|*.zot|All Files (*.*)|*.*";

// What the start-up opens once the main window has its size, with the stored values.
enum class StartupOpenValue : int16_t {
  Nothing = 0,
  CommandLineGame = -1,  // open and start the game named on the command line
  DefaultGame = -2,      // open "Game.zot"
};

struct GameState {
  std::string ProgramDir;       // the data files; ends in the path separator
  std::string WritableDir;      // the files the program writes: ProgramDir when it is writable
  std::string WorkingCopyPath;  // WritableDir + "T~$emp0.zot"
  std::string ScratchPath;      // WritableDir + "T~$emp2.zot"
  std::string CommandLineGame;  // the argument text, unchanged
  std::string ExecutableDir;    // the program file's directory, when not ProgramDir (installed)

  // The file dialog CMD1: its current file name is the path of the open game.
  std::string GamePath;
  int dialogFlags = 0;
  std::string dialogTitle;

  std::string EditedGamePath;
  bool GameOpen = false;
  bool OpenAndStart = false;
  int LevelNumber = 1;
  int LevelCount = 0;
  uint8_t TimeByte = 0;
  StartupOpenValue StartupOpen = StartupOpenValue::Nothing;
  std::string PasswordText;

  bool EditorOpen = false;
  bool ShuttingDown = false;

  // The dialog guard: which call comes next, and what the first call saved.
  bool suspendOn = false;
  bool suspendWasPaused = false;
  bool suspendEditorEnabled = true;
  bool suspendToolEnabled = true;

  // The enabled states of the Level Editor and Tool Box windows, and the window that was given
  // the focus last ("Mero", "Editor").
  bool editorWindowEnabled = true;
  // The editor's "Grid": lines between the cells while it edits (kept in the settings file).
  bool editorGrid = false;
  bool toolWindowEnabled = true;
  std::string focusedWindow;

  // The record size (C x R + 5) of the level that play last left for the next one; the end of
  // the game steps back by it onto the last level.
  int64_t leftRecordSize = 0;
  // Counts level starts and stops, so that a start can tell that another came meanwhile.
  int levelStartsAndStops = 0;

  // The settings' permission values ("Auto Init Log", "Auto Update Logs", "Shift Enabled").
  int AutoInitLogKey = 0;
  int AutoUpdateLogsKey = 0;
  int ShiftEnabledKey = 0;
};

}  // namespace merro
