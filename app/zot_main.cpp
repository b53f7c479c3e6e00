// The command-line tool `zot`: plays, inspects and builds game files without a window.
#include <cstdio>
#include <string>
#include <vector>

#include "app/zot_commands.h"

namespace {

constexpr char kUsage[] =
    "usage: zot play GAME [--level N] COLUMN,ROW...\n"
    "       zot info GAME\n"
    "       zot build LEVELS.txt OUTPUT.zot --password PASSWORD\n"
    "       zot export GAME --password PASSWORD\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string command = argv[1];
  // The argc check above keeps argv + 2 from passing argv + argc. With argc 2 the two are equal
  // and args is empty.
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "play") return merro::ZotPlay(args);
  if (command == "info") return merro::ZotInfo(args);
  if (command == "build") return merro::ZotBuild(args);
  if (command == "export") return merro::ZotExport(args);
  // An unknown command ends like a missing one, with the usage on stderr and status 2.
  std::fputs(kUsage, stderr);
  return 2;
}
