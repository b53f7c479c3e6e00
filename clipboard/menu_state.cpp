// PLACEHOLDER: replaced by the foundation work.
#include "clipboard/menu_state.h"
namespace merro {
void ApplyMenuRules(Program&, const std::string&) {}
void RefreshLogDisplay(Program&) {}
}  // namespace merro
