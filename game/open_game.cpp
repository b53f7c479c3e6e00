// PLACEHOLDER: replaced by the foundation work.
#include "game/open_game.h"
namespace merro {
void OpenGame(Program&) {}
void OpenAndStartGame(Program&) {}
std::string FileTitle(const std::string& path) { return path; }
std::string DirectoryOf(const std::string&) { return {}; }
}  // namespace merro
