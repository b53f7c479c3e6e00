// PLACEHOLDER: replaced by the level-run work.
#include "game/pass_code.h"
namespace merro {
int64_t PassCodeOf(int64_t, int) { return 0; }
std::string ScramblePassword(FileTable&, int, const std::string& chars, bool) { return chars; }
void PassCodeCommand(Program&) {}
}  // namespace merro
