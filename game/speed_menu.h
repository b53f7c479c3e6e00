// The Speed submenu and the Custom Speed dialog `Cuspeed`.
#pragma once

namespace merro {

class Program;

void ChooseAutoSpeed(Program& program);
// Entry "40" to "50": index 0 to 10.
void ChooseNumberedSpeed(Program& program, int index);
// Shows `SpeedSetting` in the menu (start-up and after the dialog).
void ShowSpeedInMenu(Program& program);
void CustomSpeedCommand(Program& program);

}  // namespace merro
