// The settings file: every key read at the main window's load, six written back at exit.
#include "game/settings.h"

#include <cctype>
#include <cfenv>
#include <cmath>
#include <cstdlib>

#include "game/game_flow_messages.h"
#include "game/program.h"
#include "game/speed_menu.h"
#include "platform/files.h"
#include "platform/ini_file.h"

namespace merro {

namespace {

constexpr double kSpeedLimit = 2147482500.0;
constexpr int32_t kSpeedOutOfRange = 3000;
constexpr size_t kSpeedBuffer = 11;

// An option kept between runs: its key, its menu item and its value when the key is missing.
struct KeptOption {
  const char* key;
  const char* item;
  int32_t defaultValue;
};

// In the order they are written at exit.
constexpr KeptOption kKeptOptions[] = {
    {"Auto Fit", "Auto_Fit", 1},      {"Sound", "soun", 1},
    {"On Top", "on_top", 1},          {"Auto Insert", "Auto_Insert", 0},
    {"Show Background", "Sbackg", 1},
};

// A key that only grants a permission: kept as the value and as the item's "True"/"False" tag.
void ReadPermission(Program& program, const char* key, const char* item, int& value) {
  value = IniReadInt(SettingsReadPath(program), kSettingsSection, key, 0);
  program.mero.Item(item).SetTag(value != 0 ? text::kTrue : text::kFalse);
}

// The leading decimal number of `s` (sign, digits, fraction, exponent), as a reading of a
// typed number does; nothing when `s` does not start with one.
std::optional<double> LeadingNumber(const std::string& s) {
  size_t i = s.find_first_not_of(" \t");
  if (i == std::string::npos) return std::nullopt;
  const size_t start = i;
  if (s[i] == '+' || s[i] == '-') ++i;
  const auto digits = [&] {
    const size_t from = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    return i - from;
  };
  size_t mantissa = digits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    const size_t mark = i++;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() == 0) i = mark;
  }
  return std::strtod(s.substr(start, i - start).c_str(), nullptr);
}

}  // namespace

std::string SettingsReadPath(const Program& program) {
  const std::string own = program.WritableFile(kSettingsFile);
  const std::string shipped = program.DataFile(kSettingsFile);
  return own != shipped && !FileExists(own) && FileExists(shipped) ? shipped : own;
}

int32_t SpeedValueOf(const std::string& text) {
  const double value = LeadingNumber(text).value_or(0.0);
  if (!(value <= kSpeedLimit) || value < -1.0) return kSpeedOutOfRange;
  // Halves go to the even neighbour, as the default rounding mode does.
  std::fesetround(FE_TONEAREST);
  return static_cast<int32_t>(std::nearbyint(value));
}

void ReadSettings(Program& program) {
  const std::string path = SettingsReadPath(program);
  for (const KeptOption& option : kKeptOptions)
    program.mero.Item(option.item)
        .SetChecked(IniReadInt(path, kSettingsSection, option.key, option.defaultValue) != 0);

  GameState& game = program.game;
  ReadPermission(program, "Auto Init Log", "Auto_Init_Log", game.AutoInitLogKey);
  ReadPermission(program, "Auto Update Logs", "Auto_Update", game.AutoUpdateLogsKey);
  ReadPermission(program, "Shift Enabled", "shift_logs", game.ShiftEnabledKey);
  // Whatever the permissions say, both logging automatisms start switched on.
  program.mero.Item("Auto_Init_Log").SetChecked(true);
  program.mero.Item("Auto_Update").SetChecked(true);

  program.engine.SpeedSetting =
      SpeedValueOf(IniReadString(path, kSettingsSection, "Speed", "-1", kSpeedBuffer));
  ShowSpeedInMenu(program);
}

void WriteSettings(Program& program) {
  // Write errors are not reported: the next start then simply finds the older values.
  const std::string path = program.WritableFile(kSettingsFile);
  // The first write outside a read-only program directory starts from the file found there, so
  // that its hand-set keys stay.
  const std::string read = SettingsReadPath(program);
  if (read != path) CopyFile(read, path);
  for (const KeptOption& option : kKeptOptions)
    IniWriteString(path, kSettingsSection, option.key,
                   program.mero.Item(option.item).Checked() ? "1" : "0");
  IniWriteString(path, kSettingsSection, "Speed", std::to_string(program.engine.SpeedSetting));
}

}  // namespace merro
