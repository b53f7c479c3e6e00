// PLACEHOLDER: replaced by the foundation work.
#include "game/settings.h"
namespace merro {
void ReadSettings(Program&) {}
void WriteSettings(Program&) {}
int32_t SpeedValueOf(const std::string&) { return -1; }
}  // namespace merro
