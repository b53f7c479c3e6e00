// The Speed submenu and the Custom Speed dialog `Cuspeed`.
#pragma once

namespace merro {

class GameContext;

void ChooseAutoSpeed(GameContext& program);
// Entry "40" to "50": index 0 to 10.
void ChooseNumberedSpeed(GameContext& program, int index);
// Shows `SpeedSetting` in the menu (start-up and after the dialog).
void ShowSpeedInMenu(GameContext& program);
void CustomSpeedCommand(GameContext& program);

}  // namespace merro
