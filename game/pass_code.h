// Pass codes of levels and the game password's scrambler.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"

namespace merro {

// The two multipliers of the pass codes: M1 for the record's position, M2 for the level count.
// Both prime, so a code of a game with another level count rarely lands on a record. M1 is small
// enough that the code of the last record of the largest game (32600 levels of 180 x 180, about
// 1.06e9 bytes) stays below 10^13 and so fits, with its 13 digits, in the dialog's text box.
inline constexpr int64_t kPassCodePosFactor = 7919;      // M1
inline constexpr int64_t kPassCodeCountFactor = 104729;  // M2

// The pass code of the level whose record starts at `pos` in a game of `levelCount` levels.
int64_t PassCodeOf(int64_t pos, int levelCount);

// Scrambles or unscrambles 8 password characters against the game file on handle 1.
std::string ScramblePassword(FileTable& files, int levelCount, const std::string& chars,
                             bool scramble);

}  // namespace merro
