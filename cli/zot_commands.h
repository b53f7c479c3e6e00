// The sub-commands of the command-line tool `zot`. Each takes the arguments after its name and
// returns the exit status.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace merro {

struct ZotClick {
  int column;
  int row;
};

int ZotPlay(const std::vector<std::string>& args);
// What `zot play` does after reading its arguments: prepares the level of the game as Start
// does, feeds it the clicks `nextClick` gives until it gives none or the level is over, prints
// the outcome and the grid and returns the exit status. The game file is never changed.
int PlayLevel(const std::string& gamePath, int level,
              const std::function<std::optional<ZotClick>()>& nextClick);
int ZotLog(const std::vector<std::string>& args);
int ZotInfo(const std::vector<std::string>& args);
int ZotBuild(const std::vector<std::string>& args);
int ZotSolve(const std::vector<std::string>& args);
int ZotExport(const std::vector<std::string>& args);

}  // namespace merro
