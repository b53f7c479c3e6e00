// The enabled states of the Game, Level and Options menus, the log button bar and the log label.
#pragma once

#include <string>

namespace merro {

class Program;

// Opening a top menu: hides the start hint and applies that menu's rules.
void ApplyMenuRules(Program& program, const std::string& menu);
// Refreshes the log display: the button bar, the status label and the Game menu's states.
void RefreshLogDisplay(Program& program);

}  // namespace merro
