// The Shift dialog `Shift` and the Shift Logs command: the logs of every level from a first
// level on moved to other level numbers by a shift.
#pragma once

#include <functional>

#include "logging/log_command_context.h"
#include "logging/logging_state.h"
#include "platform/control.h"
#include "platform/ui.h"

namespace merro {

class ShiftDialog final : public DialogModel {
 public:
  // Outer size of the dialog, in pixels.
  static constexpr int kWidth = 330;
  static constexpr int kHeight = 150;
  static constexpr int kLevelLength = 5;  // levelt
  static constexpr int kShiftLength = 6;  // shiftt

  ShiftDialog();
  const char* Name() const override { return "Shift"; }

  Control form;  // caption, place and outer size
  Control Label1;
  Control Label2;
  Control levelt;  // caption = the text in the box: the first level to shift
  Control Label3;
  Control shiftt;  // the shift, which may be negative
  Control Apply;   // the default button
  Control Clos;    // the cancel button
  // The view selects the whole text of `levelt` when it opens.
  bool selectLevelText = true;

  // The largest level of any marker of the file, found once when the dialog opened.
  int highestLevel = 0;

  // --- Events, as the view forwards them (it copies a box's text into its model first) ---
  // A change in either box enables Apply.
  void TextChanged() { Apply.SetEnabled(true); }
  // Runs Apply, then disables it; the dialog stays open.
  void PressApply();
  void PressClose() { closed = true; }

  // Apply's work; installed by the Shift Logs command.
  std::function<void()> onApply;
};

// The Game menu's "S&hift Logs...": the settings' permission, the warning, the highest level,
// then the dialog. `editorLevel` is the Level Editor's current level (used while it is open and
// no level is active).
void ShiftLogsCommand(LogCommandContext c, LoggingState& logging, int editorLevel);

}  // namespace merro
