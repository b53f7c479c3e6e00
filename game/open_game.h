// Opening games: Open, Open And Start, and the path helpers of the captions.
#pragma once

#include <string>

namespace merro {

class GameContext;

// Open ("&Open... "): asks for a game file (or takes the start-up file) and opens it for play.
void OpenGame(GameContext& program);
// Open And Start: Open, then StartLevel.
void OpenAndStartGame(GameContext& program);

// No game is open any more (it was removed, locked or damaged meanwhile), so that Start cannot
// play, or end, a game that is not there. Handle 1 is the caller's to close.
void ShowNoGame(GameContext& program);

// The text after the last path separator; the whole text when there is none.
std::string FileTitle(const std::string& path);
// The text before the last path separator; empty when there is none.
std::string DirectoryOf(const std::string& path);

}  // namespace merro
