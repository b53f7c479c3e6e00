// The settings file "Mero.ini": reading the options at start-up and writing them at exit.
#pragma once

#include <cstdint>
#include <string>

#include "platform/replace_file.h"

namespace merro {

class GameContext;

inline constexpr char kSettingsFile[] = "Mero.ini";
inline constexpr char kSettingsSection[] = "Options";

// Reads every key and applies it to the Options menu, its tags and the speed.
void ReadSettings(GameContext& program);
// Writes the six options that are kept between runs, in one atomic replacement of the file that
// keeps every line the program does not own. A file that cannot be read or is not writable is
// left as it is. `observer` follows the steps of the write (for tests that kill it).
void WriteSettings(GameContext& program, const ReplaceObserver& observer = {});
// Removes what a write killed half-way left beside the settings file.
void RemoveStaleSettingsFiles(const GameContext& program);
// The speed value of the "Speed" text: out of range gives 3000, others round halves to even.
int32_t SpeedValueOf(const std::string& text);

}  // namespace merro
