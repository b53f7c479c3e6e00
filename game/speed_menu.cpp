// The Speed submenu and the Custom Speed dialog: choosing Auto, a numbered or a custom speed.
#include "game/speed_menu.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/messages.h"
#include "game/custom_speed_dialog.h"
#include "game/game_context.h"
#include "game/level_run.h"
#include "platform/number_text.h"

namespace merro {

namespace {

constexpr int kEntries = 11;  // "40" to "50"
constexpr int kFirstEntrySpeed = 40;
constexpr int64_t kSpeedBase = 25000;  // setting = 25000 - 500 * speed number
constexpr int64_t kTurnsPerSpeed = 500;
// Gives the setting 25000 + 500 * 4294915 = 2147482500, which still fits int32_t and is also the
// highest value SpeedValueOf accepts.
constexpr double kLowestSpeed = -4294915;
// Gives the setting 0; a speed of 51 would give -500, and a negative setting means Auto.
constexpr double kHighestSpeed = 50;
constexpr int kDialogWidth = 315;
constexpr int kDialogHeight = 98;

MenuId EntryName(int index) { return SpeedEntry(index); }

// The entry ticked last.
int LastEntry(const MainWindow& mero) {
  // An index outside the submenu falls back to 6, the entry for speed 46.
  const int index = mero.lastSpeedEntry;
  return index >= 0 && index < kEntries ? index : 6;
}

Control& Auto(MainWindow& mero) { return mero.Item(MenuId::autospeed); }
Control& Custom(MainWindow& mero) { return mero.Item(MenuId::Cust); }

// The speed number the player sees; Auto shows as the fastest.
int64_t SpeedNumber(int32_t setting) {
  if (setting < 0) return (kSpeedBase + 1) / kTurnsPerSpeed;
  // Integer division drops the fraction, so settings between two steps share a number: 3000 gives
  // 44, 3100 gives 43.
  return (kSpeedBase - setting) / kTurnsPerSpeed;
}

// Bad input shows a message and returns with the dialog still open and the speed unchanged; empty
// text keeps the current speed and closes.
void PressOk(Ui& ui, Engine& engine, MainWindow& mero, CustomSpeedDialog& dialog) {
  const std::string& text = dialog.Text1.Caption();
  if (!text.empty()) {
    const auto number = ParseDecimal(text);
    if (!number) {
      ui.MessageBox(text::kBadSpeed, Buttons::Ok, Icon::Exclamation, text::kBadSpeedTitle);
      return;
    }
    // Fractions go down, also below zero: 45.7 becomes 45 and -0.5 becomes -1.
    const double speed = std::floor(*number);
    if (!(speed >= kLowestSpeed && speed <= kHighestSpeed)) {
      ui.MessageBox(text::kSpeedLimits, Buttons::Ok, Icon::Exclamation, text::kSpeedLimitsTitle);
      return;
    }
    engine.SetSpeed(
        static_cast<int32_t>(kSpeedBase - kTurnsPerSpeed * static_cast<int64_t>(speed)));
  }
  ShowSpeedInMenu(engine, mero);
  dialog.closed = true;
}

void PlaceDialog(const Ui& ui, CustomSpeedDialog& dialog) {
  dialog.form.Resize(kDialogWidth, kDialogHeight);
  const int left = (ui.ScreenWidth() - kDialogWidth) / 2;
  // Puts the dialog above the middle: a screen height of 1080 gives 1.25 * 982 = 1227.5, rounded
  // to 1228, then 409 after integer division by 3.
  const auto top = static_cast<int>(std::lround(1.25 * (ui.ScreenHeight() - kDialogHeight)) / 3);
  dialog.form.Move(left, top);
}

}  // namespace

void ChooseAutoSpeed(Engine& engine, MainWindow& mero) {
  engine.SetSpeed(-1);
  Auto(mero).SetChecked(true);
  Custom(mero).SetChecked(false);
  mero.Item(EntryName(LastEntry(mero))).SetChecked(false);
}

void ChooseNumberedSpeed(Engine& engine, MainWindow& mero, int index) {
  if (index < 0 || index >= kEntries) return;
  // The same scale as kSpeedBase, counted from speed 40: index 0 gives 5000, index 4 gives 3000
  // and index 10 gives 0.
  engine.SetSpeed(static_cast<int32_t>(5000 - kTurnsPerSpeed * index));
  // The old tick goes before the new one is set, or choosing the same entry again would leave it
  // unticked; lastSpeedEntry must still hold the old index here.
  mero.Item(EntryName(LastEntry(mero))).SetChecked(false);
  Auto(mero).SetChecked(false);
  Custom(mero).SetChecked(false);
  mero.Item(EntryName(index)).SetChecked(true);
  mero.lastSpeedEntry = index;
}

// Derives the ticks from the engine's speed alone, so it has to run after SetSpeed. Setting 3000
// is speed 44 and ticks entry 4; setting 20000 is speed 10 and ticks Custom.
void ShowSpeedInMenu(const Engine& engine, MainWindow& mero) {
  mero.Item(EntryName(LastEntry(mero))).SetChecked(false);
  if (engine.Speed() < 0) {
    Custom(mero).SetChecked(false);
    Auto(mero).SetChecked(true);
    return;
  }
  Auto(mero).SetChecked(false);
  const int64_t s = SpeedNumber(engine.Speed());
  const bool numbered = s >= kFirstEntrySpeed && s < kFirstEntrySpeed + kEntries;
  Custom(mero).SetChecked(!numbered);
  if (numbered) {
    const int index = static_cast<int>(s - kFirstEntrySpeed);
    mero.lastSpeedEntry = index;
    mero.Item(EntryName(index)).SetChecked(true);
  }
}

void CustomSpeedCommand(GameContext& program) {
  if (program.engine.moveState() == MoveState::Waiting) {
    program.ui.Beep();
    return;
  }
  // Remembered because TogglePause only flips the state: a level the player had already paused
  // must not be resumed by the dialog.
  const bool wasPaused = program.mero.Item(MenuId::pause).Checked();
  if (program.run.LevelActive && !wasPaused) TogglePause(program);

  CustomSpeedDialog dialog;
  dialog.Text1.SetCaption(std::to_string(SpeedNumber(program.engine.Speed())));
  dialog.selectAll = true;
  PlaceDialog(program.ui, dialog);
  // Capturing the local dialog by reference works because RunModal is called while this function
  // is still running.
  dialog.onOk = [&program, &dialog] { PressOk(program.ui, program.engine, program.mero, dialog); };
  dialog.onCancel = [&dialog] { dialog.closed = true; };

  // Whatever the dialog's time does to the Level Editor and Tool Box windows, they get back the
  // enabled states they had before it.
  const bool editorOpen = program.game.EditorOpen;
  const bool editorEnabled = program.game.editorWindowEnabled;
  const bool toolEnabled = program.game.toolWindowEnabled;
  program.ui.RunModal(dialog);
  // Restored only if the editor was open before the dialog and still is; otherwise the saved
  // states do not apply.
  if (editorOpen && program.game.EditorOpen) {
    program.game.editorWindowEnabled = editorEnabled;
    program.game.toolWindowEnabled = toolEnabled;
    program.events().EditorWindowsChanged();
  }
  // LevelActive is read again, since the level may have ended while the dialog was up.
  if (!wasPaused && program.run.LevelActive) TogglePause(program);
}

}  // namespace merro
