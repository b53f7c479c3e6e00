// The Speed submenu and the Custom Speed dialog `Cuspeed`.
#pragma once

#include "engine/engine.h"
#include "game/main_window.h"

namespace merro {

class GameContext;

void ChooseAutoSpeed(Engine& engine, MainWindow& mero);
// Entry "40" to "50": index 0 to 10.
void ChooseNumberedSpeed(Engine& engine, MainWindow& mero, int index);
// Shows `SpeedSetting` in the menu (start-up and after the dialog).
void ShowSpeedInMenu(const Engine& engine, MainWindow& mero);
// The dialog pauses a running level for its time and gives the Level Editor's windows back
// the enabled states they had: it works on the whole game flow.
void CustomSpeedCommand(GameContext& program);

}  // namespace merro
