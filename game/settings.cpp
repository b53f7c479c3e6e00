// The settings file: every key read at the main window's load, six written back at exit.
#include "game/settings.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "game/game_context.h"
#include "game/game_flow_messages.h"
#include "game/speed_menu.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/number_text.h"

namespace merro {

namespace {

constexpr double kSpeedLimit = 2147482500.0;
constexpr int32_t kSpeedOutOfRange = 3000;
constexpr size_t kSpeedBuffer = 11;

// An option kept between runs: its key, its menu item and its value when the key is missing.
struct KeptOption {
  const char* key;
  MenuId item;
  int32_t defaultValue;
};

// In the order they are written at exit.
constexpr KeptOption kKeptOptions[] = {
    {"Auto Fit", MenuId::Auto_Fit, 1},      {"Sound", MenuId::soun, 1},
    {"On Top", MenuId::on_top, 1},          {"Auto Insert", MenuId::Auto_Insert, 0},
    {"Show Background", MenuId::Sbackg, 1},
};

// The settings the program reads: its own file, or, before it has written one, a settings file
// that was put into a read-only program directory (the permission keys are set by hand there).
std::string SettingsPath(const GameContext& program) {
  const std::string own = program.WritableFile(kSettingsFile);
  const std::string shipped = program.DataFile(kSettingsFile);
  return own != shipped && !FileExists(own) && FileExists(shipped) ? shipped : own;
}

// A key that only grants a permission: kept as the value and as the item's permission.
void ReadPermission(const IniDocument& settings, const char* key, bool& permitted, int& value) {
  value = settings.ReadInt(kSettingsSection, key, 0);
  permitted = value != 0;
}

}  // namespace

int32_t SpeedValueOf(const std::string& text) {
  const double value = LeadingNumber(text).value_or(0.0);
  if (!(value <= kSpeedLimit) || value < -1.0) return kSpeedOutOfRange;
  return static_cast<int32_t>(RoundHalfEven(value));
}

void ReadSettings(GameContext& program) {
  // Read once; a file that cannot be read gives the defaults, as a missing one does.
  const IniDocument settings = IniDocument::Load(SettingsPath(program));
  for (const KeptOption& option : kKeptOptions)
    program.mero.Item(option.item)
        .SetChecked(settings.ReadInt(kSettingsSection, option.key, option.defaultValue) != 0);

  GameState& game = program.game;
  MainWindow& mero = program.mero;
  ReadPermission(settings, "Auto Init Log", mero.autoInitLogsPermitted, game.AutoInitLogKey);
  ReadPermission(settings, "Auto Update Logs", mero.autoUpdateLogsPermitted,
                 game.AutoUpdateLogsKey);
  ReadPermission(settings, "Shift Enabled", mero.shiftLogsPermitted, game.ShiftEnabledKey);
  // Whatever the permissions say, both logging automatisms start switched on.
  program.mero.Item(MenuId::Auto_Init_Log).SetChecked(true);
  program.mero.Item(MenuId::Auto_Update).SetChecked(true);

  program.engine.SpeedSetting =
      SpeedValueOf(settings.ReadString(kSettingsSection, "Speed", "-1", kSpeedBuffer));
  ShowSpeedInMenu(program);
}

void WriteSettings(GameContext& program, const ReplaceObserver& observer) {
  // Write errors are not reported: the next start then simply finds the older values.
  const std::string path = program.WritableFile(kSettingsFile);
  // The first write outside a read-only program directory starts from the file found there, so
  // that its hand-set keys stay.
  const std::string read = SettingsPath(program);
  IniDocument settings = IniDocument::Load(read);
  // A settings file that cannot be read, or that its owner made read-only, keeps its values:
  // the program ran on the defaults, or on values pinned by the owner.
  if (settings.source() == IniDocument::Source::Unreadable || !IniFileWritable(path)) return;
  for (const KeptOption& option : kKeptOptions)
    settings.Set(kSettingsSection, option.key,
                 program.mero.Item(option.item).Checked() ? "1" : "0");
  settings.Set(kSettingsSection, "Speed", std::to_string(program.engine.SpeedSetting));
  SaveIniDocument(settings, path, observer);
}

void RemoveStaleSettingsFiles(const GameContext& program) {
  RemoveStaleReplacements(program.WritableFile(kSettingsFile));
}

}  // namespace merro
