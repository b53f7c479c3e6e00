// The Shift dialog and the Shift Logs command.
#include "logging/shift_dialog.h"

#include <string>

#include "game/centring.h"
#include "game/game_flow_messages.h"
#include "logging/log_command_support.h"
#include "logging/log_shift.h"
#include "logging/logging_messages.h"
#include "logging/shift_dialog_messages.h"
#include "platform/number_text.h"

namespace merro {

namespace {

// Centred across the screen, a little above the middle.
void PlaceDialog(LogCommandContext c, ShiftDialog& dialog) {
  const Ui& ui = c.ui;
  dialog.form.Resize(ShiftDialog::kWidth, ShiftDialog::kHeight);
  // The factor 1.25 / 3 is a little under a half: on a screen 1050 pixels high, 900 are left over
  // and the top lands at 375, where true centring would give 450.
  const auto top =
      static_cast<int>(RoundHalfEven((ui.ScreenHeight() - ShiftDialog::kHeight) * 1.25 / 3));
  dialog.form.Move(ScreenCentreLeft(ui, ShiftDialog::kWidth), top);
}

// A level in play wins over an open editor; with neither, the shift is offered from level 1.
int FirstLevelOffered(LogCommandContext c, int editorLevel) {
  if (c.run.LevelActive) return c.game.LevelNumber;
  if (c.game.EditorOpen) return editorLevel;
  return 1;
}

void ApplyShiftOf(LogCommandContext c, LoggingState& logging, const ShiftDialog& dialog) {
  // Renumbering can leave the index on no level; it is built again for the level being played
  // when Auto Initialize Logs asks for it.
  const int reindexLevel =
      c.run.LevelActive && c.mero.Item(MenuId::Auto_Init_Log).Checked() ? c.game.LevelNumber : 0;
  // Declared outside the block so that the busy pointer is gone before any message is shown.
  ShiftOutcome outcome;
  {
    const BusyPointer busy(c.ui);
    // Recording stops when the log being recorded into now belongs to another level.
    outcome = WithRecordingFlag(c.mero, logging, [&] {
      // The boxes are read at each press, so one open dialog can apply several different shifts.
      return ApplyShift(c.files, logging, dialog.levelt.Caption(), dialog.shiftt.Caption(),
                        dialog.highestLevel, reindexLevel);
    });
  }
  if (outcome.message) {
    const LogMessage& m = *outcome.message;
    c.ui.MessageBox(m.text, m.buttons, m.icon, m.title);
  }
  // Checked apart from the message above, so one press can report both.
  if (outcome.renumbered.kind == LogEdit::Kind::FileError)
    ReportLogWriteFailure(c, logging, outcome.renumbered.error);
  c.events.RefreshLogDisplay();
}

void RunShift(LogCommandContext c, LoggingState& logging, int editorLevel) {
  Ui& ui = c.ui;
  if (!c.mero.shiftLogsPermitted) {
    ui.MessageBox(log_text::kShiftDisabled, Buttons::Ok, Icon::None, text::kProgramTitle);
    return;
  }
  if (ui.MessageBox(log_text::kShiftWarning, Buttons::YesNo, Icon::Question, text::kProgramTitle) !=
      Answer::Yes)
    return;

  ShiftDialog dialog;
  {
    const BusyPointer busy(ui);
    // Scanned once, before the dialog is shown; a result of 0 or less ends the command below.
    dialog.highestLevel = HighestLevel(c.files);
  }
  if (dialog.highestLevel <= 0) {
    ui.MessageBox(log_text::NothingToShiftText(logging.LoggingFilePath), Buttons::Ok,
                  Icon::Exclamation, text::kProgramTitle);
    return;
  }
  PlaceDialog(c, dialog);
  dialog.levelt.SetCaption(std::to_string(FirstLevelOffered(c, editorLevel)));
  // The callback holds references to this function's locals, so it may only run while RunModal is
  // on the stack.
  dialog.onApply = [&] { ApplyShiftOf(c, logging, dialog); };
  ui.RunModal(dialog);
}

}  // namespace

// Both boxes start empty. RunShift later fills the level box through SetCaption, which does not
// pass through TextChanged, so Apply stays disabled until the player edits something.
ShiftDialog::ShiftDialog()
    : form("Shift", shift_text::kCaption),
      Label1("Label1", shift_text::kLabel1),
      Label2("Label2", shift_text::kLabel2),
      levelt("levelt"),
      Label3("Label3", shift_text::kLabel3),
      shiftt("shiftt"),
      Apply("Apply", shift_text::kApply),
      Clos("Clos", shift_text::kClose) {
  // Nothing to apply until a box changes.
  Apply.SetEnabled(false);
}

void ShiftDialog::PressApply() {
  // A second press without an edit does nothing; otherwise a shift of 2 pressed twice would move
  // the logs by 4.
  if (!Apply.Enabled()) return;
  if (onApply) onApply();
  Apply.SetEnabled(false);
}

void ShiftLogsCommand(LogCommandContext c, LoggingState& logging, int editorLevel) {
  if (!logging.FileSelected() || MoveRunning(c.engine)) return;
  c.pause.SuspendForDialog();
  // The early returns are kept inside RunShift so that every way out still reaches the second
  // SuspendForDialog call, which pairs with the first.
  RunShift(c, logging, editorLevel);
  c.pause.SuspendForDialog();
}

}  // namespace merro
