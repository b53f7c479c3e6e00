// Pass codes of levels, the game password's scrambler and the Pass Word dialog `Form1`.
#pragma once

#include <cstdint>
#include <string>

#include "game/password_dialog.h"
#include "platform/files.h"

namespace merro {

class Program;

// The two multipliers of the pass codes.
inline constexpr int64_t kPassCodePosFactor = 1000003;    // M1, a prime
inline constexpr int64_t kPassCodeCountFactor = 2750159;  // M2, a prime

// The pass code of the level whose record starts at `pos` in a game of `levelCount` levels.
int64_t PassCodeOf(int64_t pos, int levelCount);

// Scrambles or unscrambles 8 password characters against the game file on handle 1.
std::string ScramblePassword(FileTable& files, int levelCount, const std::string& chars,
                             bool scramble);

// The Level menu's Pass Code command.
void PassCodeCommand(Program& program);

// Shows the Pass Word dialog modally in `mode`: in pass-code mode it offers the current level's
// code and OK leaves the typed text in PasswordText; in password mode OK accepts only the text
// in PasswordText. Returns whether the dialog was accepted.
bool RunPasswordDialog(Program& program, PasswordDialog::Mode mode);

}  // namespace merro
