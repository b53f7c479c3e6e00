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
// A key of our own beside the options of the menu.
constexpr char kEditorGridKey[] = "Editor Grid";

// The options kept between runs, in the order they are written at exit: key, field, item and
// the value when the key is missing.
struct KeptOption {
  const char* key;
  bool Settings::*field;
  MenuId item;
  int32_t defaultValue;
};
constexpr KeptOption kKeptOptions[] = {
    {"Auto Fit", &Settings::AutoFit, MenuId::Auto_Fit, 1},
    {"Sound", &Settings::Sound, MenuId::soun, 1},
    {"On Top", &Settings::OnTop, MenuId::on_top, 1},
    {"Auto Insert", &Settings::AutoInsert, MenuId::Auto_Insert, 0},
    {"Show Background", &Settings::ShowBackground, MenuId::Sbackg, 1},
};

}  // namespace

SettingsState::SettingsState(GameContext& program)
    : SettingsState(program.mero, program.game, program.engine) {}

std::string SettingsReadPath(const GameState& game) {
  const std::string own = game.WritableDir + kSettingsFile;
  const std::string shipped = game.ProgramDir + kSettingsFile;
  return own != shipped && !FileExists(own) && FileExists(shipped) ? shipped : own;
}

int32_t SpeedValueOf(const std::string& text) {
  const double value = LeadingNumber(text).value_or(0.0);
  if (!(value <= kSpeedLimit) || value < -1.0) return kSpeedOutOfRange;
  return static_cast<int32_t>(RoundHalfEven(value));
}

Settings ParseSettings(const IniDocument& file) {
  Settings settings;
  for (const KeptOption& option : kKeptOptions)
    settings.*option.field = file.ReadInt(kSettingsSection, option.key, option.defaultValue) != 0;
  settings.AutoInitLog = file.ReadInt(kSettingsSection, "Auto Init Log", 0);
  settings.AutoUpdateLogs = file.ReadInt(kSettingsSection, "Auto Update Logs", 0);
  settings.ShiftEnabled = file.ReadInt(kSettingsSection, "Shift Enabled", 0);
  settings.Speed = SpeedValueOf(file.ReadString(kSettingsSection, "Speed", "-1", kSpeedBuffer));
  settings.EditorGrid = file.ReadInt(kSettingsSection, kEditorGridKey, 0) != 0;
  return settings;
}

void StoreSettings(const Settings& settings, IniDocument& file) {
  for (const KeptOption& option : kKeptOptions)
    file.Set(kSettingsSection, option.key, settings.*option.field ? "1" : "0");
  file.Set(kSettingsSection, "Speed", std::to_string(settings.Speed));
  // Written once it was switched on, so that a file of a program that never showed the grid
  // stays as it was.
  if (settings.EditorGrid || file.ReadInt(kSettingsSection, kEditorGridKey, 0) != 0)
    file.Set(kSettingsSection, kEditorGridKey, settings.EditorGrid ? "1" : "0");
}

Settings SettingsOf(SettingsState state) {
  Settings settings;
  for (const KeptOption& option : kKeptOptions)
    settings.*option.field = state.mero.Item(option.item).Checked();
  settings.AutoInitLog = state.game.AutoInitLogKey;
  settings.AutoUpdateLogs = state.game.AutoUpdateLogsKey;
  settings.ShiftEnabled = state.game.ShiftEnabledKey;
  settings.Speed = state.engine.Speed();
  settings.EditorGrid = state.game.editorGrid;
  return settings;
}

void ApplySettings(SettingsState state, const Settings& settings) {
  MainWindow& mero = state.mero;
  for (const KeptOption& option : kKeptOptions)
    mero.Item(option.item).SetChecked(settings.*option.field);
  GameState& game = state.game;
  game.AutoInitLogKey = settings.AutoInitLog;
  game.AutoUpdateLogsKey = settings.AutoUpdateLogs;
  game.ShiftEnabledKey = settings.ShiftEnabled;
  mero.autoInitLogsPermitted = settings.AutoInitLog != 0;
  mero.autoUpdateLogsPermitted = settings.AutoUpdateLogs != 0;
  mero.shiftLogsPermitted = settings.ShiftEnabled != 0;
  // Whatever the permissions say, both logging automatisms start switched on.
  mero.Item(MenuId::Auto_Init_Log).SetChecked(true);
  mero.Item(MenuId::Auto_Update).SetChecked(true);
  state.engine.SetSpeed(settings.Speed);
  ShowSpeedInMenu(state.engine, mero);
  game.editorGrid = settings.EditorGrid;
}

void ReadSettings(SettingsState state) {
  // Read once; a file that cannot be read gives the defaults, as a missing one does.
  ApplySettings(state, ParseSettings(IniDocument::Load(SettingsReadPath(state.game))));
}

void WriteSettings(SettingsState state, const ReplaceObserver& observer) {
  // Write errors are not reported: the next start then simply finds the older values.
  const std::string path = state.game.WritableDir + kSettingsFile;
  // The first write outside a read-only program directory starts from the file found there, so
  // that its hand-set keys stay.
  IniDocument file = IniDocument::Load(SettingsReadPath(state.game));
  // A settings file that cannot be read, or that its owner made read-only, keeps its values:
  // the program ran on the defaults, or on values pinned by the owner.
  if (file.source() == IniDocument::Source::Unreadable || !IniFileWritable(path)) return;
  StoreSettings(SettingsOf(state), file);
  // At the end of the run there is no one left to tell; the old file stays whole.
  SaveIniDocument(file, path, observer).Ignore();
}

void RemoveStaleSettingsFiles(const GameState& game) {
  RemoveStaleReplacements(game.WritableDir + kSettingsFile);
}

}  // namespace merro
