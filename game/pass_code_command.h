// The Pass Word dialog `Form1`: the Level menu's Pass Code command and the game password asked
// by Edit.
#pragma once

#include <cstdint>

#include "engine/run_state.h"
#include "game/game_state.h"
#include "game/password_dialog.h"
#include "platform/ui.h"

namespace merro {

class GameContext;

// The Pass Code command and its jump start the chosen level: they take the whole game flow.

// The Level menu's Pass Code command.
void PassCodeCommand(GameContext& program);

// A correct pass code's jump: Record Moves off, the level whose record starts at `pos` (level
// `number`) made current and started.
void JumpToLevel(GameContext& program, int64_t pos, int number);

// Shows the Pass Word dialog modally in `mode`: in pass-code mode it offers the current level's
// code and OK leaves the typed text in PasswordText; in password mode OK accepts only the text
// in PasswordText. Returns whether the dialog was accepted.
bool RunPasswordDialog(Ui& ui, GameState& game, const RunState& run, PasswordDialog::Mode mode);

}  // namespace merro
