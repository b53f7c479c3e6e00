// The Shift dialog and the Shift Logs command.
#include "logging/shift_dialog.h"

#include <string>

#include "game/centring.h"
#include "game/game_context.h"
#include "game/game_flow_messages.h"
#include "logging/log_command_support.h"
#include "logging/log_shift.h"
#include "logging/logging_messages.h"
#include "logging/shift_dialog_messages.h"
#include "platform/number_text.h"

namespace merro {

namespace {

// Centred across the screen, a little above the middle.
void PlaceDialog(const GameContext& program, ShiftDialog& dialog) {
  const Ui& ui = program.ui;
  dialog.form.Resize(ShiftDialog::kWidth, ShiftDialog::kHeight);
  const auto top =
      static_cast<int>(RoundHalfEven((ui.ScreenHeight() - ShiftDialog::kHeight) * 1.25 / 3));
  dialog.form.Move(ScreenCentreLeft(ui, ShiftDialog::kWidth), top);
}

int FirstLevelOffered(const GameContext& program, int editorLevel) {
  if (program.run.LevelActive) return program.game.LevelNumber;
  if (program.game.EditorOpen) return editorLevel;
  return 1;
}

void ApplyShiftOf(GameContext& program, LoggingState& logging, const ShiftDialog& dialog) {
  // Renumbering can leave the index on no level; it is built again for the level being played
  // when Auto Initialize Logs asks for it.
  const int reindexLevel =
      program.run.LevelActive && program.mero.Item(MenuId::Auto_Init_Log).Checked()
          ? program.game.LevelNumber
          : 0;
  ShiftOutcome outcome;
  {
    const BusyPointer busy(program.ui);
    // Recording stops when the log being recorded into now belongs to another level.
    outcome = WithRecordingFlag(program, logging, [&] {
      return ApplyShift(program.files, logging, dialog.levelt.Caption(), dialog.shiftt.Caption(),
                        dialog.highestLevel, reindexLevel);
    });
  }
  if (outcome.message) {
    const LogMessage& m = *outcome.message;
    program.ui.MessageBox(m.text, m.buttons, m.icon, m.title);
  }
  if (outcome.renumbered.kind == LogEdit::Kind::FileError)
    ReportLogWriteFailure(program, logging, outcome.renumbered.error);
  program.events().RefreshLogDisplay();
}

void RunShift(GameContext& program, LoggingState& logging, int editorLevel) {
  Ui& ui = program.ui;
  if (!program.mero.shiftLogsPermitted) {
    ui.MessageBox(log_text::kShiftDisabled, Buttons::Ok, Icon::None, text::kProgramTitle);
    return;
  }
  if (ui.MessageBox(log_text::kShiftWarning, Buttons::YesNo, Icon::Question, text::kProgramTitle) !=
      Answer::Yes)
    return;

  ShiftDialog dialog;
  {
    const BusyPointer busy(ui);
    dialog.highestLevel = HighestLevel(program.files);
  }
  if (dialog.highestLevel <= 0) {
    ui.MessageBox(log_text::NothingToShiftText(logging.LoggingFilePath), Buttons::Ok,
                  Icon::Exclamation, text::kProgramTitle);
    return;
  }
  PlaceDialog(program, dialog);
  dialog.levelt.SetCaption(std::to_string(FirstLevelOffered(program, editorLevel)));
  dialog.onApply = [&] { ApplyShiftOf(program, logging, dialog); };
  ui.RunModal(dialog);
}

}  // namespace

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
  if (!Apply.Enabled()) return;
  if (onApply) onApply();
  Apply.SetEnabled(false);
}

void ShiftLogsCommand(GameContext& program, LoggingState& logging, int editorLevel) {
  if (!logging.FileSelected() || MoveRunning(program)) return;
  SuspendForDialog(program);
  RunShift(program, logging, editorLevel);
  SuspendForDialog(program);
}

}  // namespace merro
