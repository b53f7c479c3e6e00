// `zot solve GAME [--level N] [--max-positions P]`: searches a level from its start for a
// shortest solution and prints it as clicks that `zot play` replays; the game file is only read.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "cli/zot_arguments.h"
#include "cli/zot_commands.h"
#include "cli/zot_messages.h"
#include "engine/solver/solver.h"
#include "game/game_file.h"
#include "platform/files.h"

namespace merro {

namespace {

constexpr char kClockIgnored[] =
    "zot: %s: the level has a time limit; the search leaves the clock out and counts moves "
    "only.\n";

// Statuses 3 and 4 have other meanings here than in `zot play`, where they stand for a stuck level
// and for time over.
constexpr int kExitSolved = 0;
constexpr int kExitUnsolvable = 3;
constexpr int kExitUnknown = 4;

// A cancelled search proves nothing about the level, so it shares the word "unknown" with one that
// ended undecided.
const char* ResultName(SolveResult result) {
  switch (result) {
    case SolveResult::Solved:
      return "solved";
    case SolveResult::Unsolvable:
      return "unsolvable";
    case SolveResult::Unknown:
    case SolveResult::Cancelled:
      break;
  }
  return "unknown";
}

}  // namespace

// Opens the game, steps to the level's record, loads it and searches from its start position.
// Results go to standard output as "name value" lines, while refusals and the clock notice go to
// standard error, so the results can be read by another program.
int ZotSolve(const std::vector<std::string>& args) {
  const ZotArguments read(args, {"--level", "--max-positions"});
  const std::string& gamePath = read.Operands(1, 1)[0];
  const int level = static_cast<int>(read.Count("--level", 1, kMaxLevelCount));
  SolverLimits limits;
  limits.maxPositions = read.Count("--max-positions", limits.maxPositions);

  FileTable files;
  if (auto error = files.OpenForReading(kGameHandle, gamePath))
    return FileFailure(gamePath, *error);
  const int count = CountLevels(files, kGameHandle);
  if (count < 1 || files.Length(kGameHandle) < kMinGameFileLength) return NotAGame(gamePath);
  // Must stay ahead of the walk below, which would otherwise step past the last counted level.
  if (level > count) return NoSuchLevel(gamePath, level, count);
  int64_t pos = kFirstLevelPos;
  for (int i = 1; i < level; ++i) pos = NextRecordPos(files, kGameHandle, pos);
  Level loaded;
  // The file is open for reading: visit marks are taken off in memory, not written back.
  const uint8_t timeByte = LoadLevel(files, pos, loaded);
  // A time limit only causes a notice; the search goes on, so a solution found may still take
  // longer than the clock allows.
  if (timeByte != 0) std::fprintf(stderr, kClockIgnored, gamePath.c_str());

  const SolverPosition start = LevelStartPosition(loaded.grid, loaded.gates);
  const Solution solution = Solve(start, limits);
  std::printf("level %d\nresult %s\n", level, ResultName(solution.result));
  // The "moves" and "solution" lines appear only for a solved level; "positions" is printed for
  // every result.
  if (solution.result == SolveResult::Solved)
    std::printf("moves %d\n", static_cast<int>(solution.moves.size()));
  std::printf("positions %lld\n", static_cast<long long>(solution.positions));
  if (solution.result == SolveResult::Solved) {
    std::string line = "solution";
    // Clicks are kept apart from moves because a move can need one click to select a block and
    // another to send it, so this list can be longer than the number printed as "moves".
    for (const Click& click : solution.clicks) line += " " + FormatClick(click);
    std::printf("%s\n", line.c_str());
  }
  // The default case gives unknown and cancelled searches the same status, in step with
  // ResultName.
  switch (solution.result) {
    case SolveResult::Solved:
      return kExitSolved;
    case SolveResult::Unsolvable:
      return kExitUnsolvable;
    default:
      return kExitUnknown;
  }
}

}  // namespace merro
