// The settings file "Mero.ini": reading the options at start-up and writing them at exit.
#pragma once

#include <cstdint>
#include <string>

namespace merro {

class GameContext;

inline constexpr char kSettingsFile[] = "Mero.ini";
inline constexpr char kSettingsSection[] = "Options";

// Reads every key and applies it to the Options menu, its tags and the speed.
void ReadSettings(GameContext& program);
// Writes the six options that are kept between runs.
void WriteSettings(GameContext& program);
// The speed value of the "Speed" text: out of range gives 3000, others round halves to even.
int32_t SpeedValueOf(const std::string& text);

}  // namespace merro
