// PLACEHOLDER: replaced by the level-run work.
#include "app/zot_commands.h"
namespace merro {
int ZotInfo(const std::vector<std::string>&) { return 2; }
}  // namespace merro
