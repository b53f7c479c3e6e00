// Pass codes of levels, the game password's scrambler and the Pass Word dialog `Form1`.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"

namespace merro {

class Program;

// The pass code of the level whose record starts at `pos` in a game of `levelCount` levels.
int64_t PassCodeOf(int64_t pos, int levelCount);

// Scrambles or unscrambles 8 password characters against the game file on handle 1.
std::string ScramblePassword(FileTable& files, int levelCount, const std::string& chars, bool scramble);

// The Level menu's Pass Code command.
void PassCodeCommand(Program& program);

}  // namespace merro
