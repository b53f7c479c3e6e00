// The sub-commands of the command-line tool `zot`. Each takes the arguments after its name and
// returns the exit status.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/click_codec.h"

namespace merro {

// A click on the board, or the word undo or redo among the clicks.
struct ZotStep {
  enum class Kind { Click, Undo, Redo } kind = Kind::Click;
  Click click;
};

int ZotPlay(const std::vector<std::string>& args);
// What `zot play` does after reading its arguments: prepares the level of the game as Start
// does, feeds it the clicks `nextClick` gives until it gives none or the level is over, prints
// the outcome and the grid and returns the exit status. Undo and redo go through the level's
// move list as the window's Undo Move and Redo Move do. The game file is never changed.
int PlayLevel(const std::string& gamePath, int level,
              const std::function<std::optional<ZotStep>()>& nextClick);
int ZotLog(const std::vector<std::string>& args);
int ZotInfo(const std::vector<std::string>& args);
int ZotBuild(const std::vector<std::string>& args);
int ZotSolve(const std::vector<std::string>& args);
int ZotExport(const std::vector<std::string>& args);

}  // namespace merro
