// Opening games: Open, Open And Start, and the path helpers of the captions.
#pragma once

#include <optional>
#include <string>

#include "game/game_state.h"
#include "game/main_window.h"
#include "platform/files.h"

namespace merro {

class GameContext;

// Opening a game for play asks for the file, tells the subsystems above that the game changes,
// reads the game's notes and progress, sets the captions and menus and may start a level: it
// works on the whole game flow.

// Opens the game at `path` as handle 1 for play. Play writes nothing into a game, so a game the
// program may not write is opened for reading; a game inside the program directory is opened for
// reading whenever the program writes elsewhere (an installed game is never written, whoever
// plays it). Returns the system's description of the error when the file cannot be opened.
// Every opening of a game for play, the reopening after the editor included, goes through it.
Failure OpenGameForPlay(FileTable& files, const GameState& game, const std::string& path);

// Open ("&Open... "): asks for a game file (or takes the start-up file) and opens it for play.
void OpenGame(GameContext& program);
// Open And Start: Open, then StartLevel.
void OpenAndStartGame(GameContext& program);

// No game is open any more (it was removed, locked or damaged meanwhile), so that Start cannot
// play, or end, a game that is not there. Handle 1 is the caller's to close.
void ShowNoGame(GameState& game, MainWindow& mero);

// The text after the last path separator; the whole text when there is none.
std::string FileTitle(const std::string& path);
// The text before the last path separator; empty when there is none.
std::string DirectoryOf(const std::string& path);

}  // namespace merro
