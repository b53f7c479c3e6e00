// PLACEHOLDER: replaced by the artwork work.
#include "app/zot_commands.h"
namespace merro {
int ZotBuild(const std::vector<std::string>&) { return 2; }
}  // namespace merro
