// The settings file "Mero.ini": reading the options at start-up and writing them at exit.
#pragma once

#include <cstdint>
#include <string>

#include "platform/replace_file.h"

namespace merro {

class Engine;
class GameContext;
class MainWindow;
struct GameState;

inline constexpr char kSettingsFile[] = "Mero.ini";
inline constexpr char kSettingsSection[] = "Options";

class IniDocument;

// The options the settings file keeps, as typed values.
struct Settings {
  bool AutoFit = true;
  bool Sound = true;
  bool OnTop = true;
  bool AutoInsert = false;
  bool ShowBackground = true;
  // Keys that only grant permissions, set by hand; the program never writes them.
  int AutoInitLog = 0;
  int AutoUpdateLogs = 0;
  int ShiftEnabled = 0;
  int32_t Speed = -1;       // -1 Auto, else the turns of the counting loop
  bool EditorGrid = false;  // the Level Editor's "Grid"
};

// What the settings are read into and written from: the Options menu's checks and the logging
// permissions of the main window, the permission keys, the Level Editor's grid and the
// directories of the game flow's state, and the engine's speed.
struct SettingsState {
  // The pieces of the game flow's state, wherever the settings are read or written with all of
  // it.
  SettingsState(GameContext& program);
  SettingsState(MainWindow& mero, GameState& game, Engine& engine)
      : mero(mero), game(game), engine(engine) {}

  MainWindow& mero;
  GameState& game;
  Engine& engine;
};

// The settings a file holds; missing or unreadable keys give the defaults.
Settings ParseSettings(const IniDocument& file);
// Sets the kept options (not the permissions) into a file, in the order they are written.
void StoreSettings(const Settings& settings, IniDocument& file);
// The settings as the program runs with them, and applying them to the menu and the engine.
Settings SettingsOf(SettingsState state);
void ApplySettings(SettingsState state, const Settings& settings);

// The settings the program reads: its own file, or, before it has written one, a settings file
// that was put into a read-only program directory (the permission keys are set by hand there).
std::string SettingsReadPath(const GameState& game);
// Reads every key and applies it to the Options menu, its tags and the speed.
void ReadSettings(SettingsState state);
// Writes the six options that are kept between runs, in one atomic replacement of the file that
// keeps every line the program does not own. A file that cannot be read or is not writable is
// left as it is. `observer` follows the steps of the write (for tests that kill it).
void WriteSettings(SettingsState state, const ReplaceObserver& observer = {});
// Removes what a write killed half-way left beside the settings file.
void RemoveStaleSettingsFiles(const GameState& game);
// The speed value of the "Speed" text: out of range gives 3000, others round halves to even.
int32_t SpeedValueOf(const std::string& text);

}  // namespace merro
