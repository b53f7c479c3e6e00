// The settings file "Mero.ini": reading the options at start-up and writing them at exit.
#pragma once

#include <cstdint>
#include <string>

namespace merro {

class Program;

inline constexpr char kSettingsFile[] = "Mero.ini";
inline constexpr char kSettingsSection[] = "Options";

// The settings the program reads: its own file, or, before it has written one, a settings file
// that was put into a read-only program directory (the permission keys are set by hand there).
std::string SettingsReadPath(const Program& program);
// Reads every key and applies it to the Options menu, its tags and the speed.
void ReadSettings(Program& program);
// Writes the six options that are kept between runs.
void WriteSettings(Program& program);
// The speed value of the "Speed" text: out of range gives 3000, others round halves to even.
int32_t SpeedValueOf(const std::string& text);

}  // namespace merro
