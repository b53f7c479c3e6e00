// The sub-commands of the command-line tool `zot`. Each takes the arguments after its name and
// returns the exit status.
#pragma once

#include <string>
#include <vector>

namespace merro {

int ZotPlay(const std::vector<std::string>& args);
int ZotInfo(const std::vector<std::string>& args);
int ZotBuild(const std::vector<std::string>& args);
int ZotExport(const std::vector<std::string>& args);

}  // namespace merro
