// PLACEHOLDER: replaced by the engine work.
#include "game/speed_menu.h"
namespace merro {
void ChooseAutoSpeed(Program&) {}
void ChooseNumberedSpeed(Program&, int) {}
void ShowSpeedInMenu(Program&) {}
void CustomSpeedCommand(Program&) {}
}  // namespace merro
