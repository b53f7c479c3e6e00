// The command-line tool `zot`: plays, inspects and builds game files, and lists, replays,
// shifts and deletes the logs of logging files, without a window.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/zot_commands.h"

namespace {

constexpr char kUsage[] =
    "usage: zot play GAME [--level N] COLUMN,ROW...\n"
    "       zot info GAME\n"
    "       zot solve GAME [--level N] [--max-positions P]\n"
    "       zot build LEVELS.txt OUTPUT.zot --password PASSWORD\n"
    "       zot export GAME --password PASSWORD\n"
    "       zot log list LOGFILE\n"
    "       zot log replay GAME LOGFILE --level N [--log K]\n"
    "       zot log shift LOGFILE --from N --by K\n"
    "       zot log delete LOGFILE --level N [--to M] [--log K]\n";

bool AsksForHelp(const std::vector<std::string>& args) {
  for (const std::string& arg : args)
    if (arg == "--help" || arg == "-h") return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> all(argv + 1, argv + argc);
  if (AsksForHelp(all) || (all.size() == 1 && all[0] == "help")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (all.empty()) {
    std::fprintf(stderr, "zot: no command given\n%s", kUsage);
    return 2;
  }
  const std::string& command = all[0];
  const std::vector<std::string> args(all.begin() + 1, all.end());
  if (command == "play") return merro::ZotPlay(args);
  if (command == "info") return merro::ZotInfo(args);
  if (command == "solve") return merro::ZotSolve(args);
  if (command == "build") return merro::ZotBuild(args);
  if (command == "export") return merro::ZotExport(args);
  if (command == "log") return merro::ZotLog(args);
  std::fprintf(stderr, "zot: unknown command: %s\n%s", command.c_str(), kUsage);
  return 2;
}
