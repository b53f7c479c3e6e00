// The log display: the log button bar, the log counter and the Game menu's logging states.
#pragma once

#include "game/menu_rules.h"
#include "game/window_layout.h"
#include "logging/logging_state.h"

namespace merro {

// Shows or hides the bar and the label after the logging file, the log index or the run
// changed. `facts` are the program's, as a menu opening would see them.
void RefreshLogDisplay(WindowLayout window, const LoggingState& logging, MenuFacts facts);

}  // namespace merro
