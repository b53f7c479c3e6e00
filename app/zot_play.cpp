// PLACEHOLDER: replaced by the engine work.
#include "app/zot_commands.h"
namespace merro {
int ZotPlay(const std::vector<std::string>&) { return 2; }
}  // namespace merro
