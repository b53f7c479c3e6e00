// `zot solve GAME [--level N] [--max-positions P]`: searches a level from its start for a
// shortest solution and prints it as clicks that `zot play` replays; the game file is only read.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "cli/zot_commands.h"
#include "engine/solver/solver.h"
#include "game/game_file.h"
#include "platform/files.h"
#include "platform/number_text.h"

namespace merro {

namespace {

constexpr char kSolveUsage[] = "usage: zot solve GAME [--level N] [--max-positions P]\n";
constexpr char kNotAGame[] = "zot: not a game file: ";
constexpr char kCannotOpen[] = "zot: Could not open the file ";
constexpr char kLevelOutOfRange[] = "zot: %s: no level %d in this game (it has %d)\n";
constexpr char kBadLevel[] = "zot: a level number is a whole number from 1, not: ";
constexpr char kBadLimit[] = "zot: a position limit is a whole number from 1, not: ";
constexpr char kClockIgnored[] =
    "zot: %s: the level has a time limit; the search leaves the clock out and counts moves "
    "only.\n";

constexpr int kExitSolved = 0;
constexpr int kExitUnplayable = 2;
constexpr int kExitUnsolvable = 3;
constexpr int kExitUnknown = 4;

std::optional<int64_t> ParseCount(const std::string& text) {
  const TypedNumber n = ReadWholeNumber(text);
  if (n.kind != TypedNumber::Kind::Whole || n.value < 1) return std::nullopt;
  return n.value;
}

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

int ZotSolve(const std::vector<std::string>& args) {
  std::optional<std::string> gamePath;
  int64_t level = 1;
  SolverLimits limits;
  for (size_t i = 0; i < args.size(); ++i) {
    const bool isLevel = args[i] == "--level";
    if (isLevel || args[i] == "--max-positions") {
      const std::string value = i + 1 < args.size() ? args[i + 1] : "";
      const auto n = ParseCount(value);
      if (!n || (isLevel && *n > kMaxLevelCount)) {
        std::fprintf(stderr, "%s%s\n", isLevel ? kBadLevel : kBadLimit, value.c_str());
        return kExitUnplayable;
      }
      (isLevel ? level : limits.maxPositions) = *n;
      ++i;
    } else if (!gamePath) {
      gamePath = args[i];
    } else {
      std::fputs(kSolveUsage, stderr);
      return kExitUnplayable;
    }
  }
  if (!gamePath) {
    std::fputs(kSolveUsage, stderr);
    return kExitUnplayable;
  }

  FileTable files;
  if (auto error = files.OpenForReading(kGameHandle, *gamePath)) {
    std::fprintf(stderr, "%s%s: %s\n", kCannotOpen, gamePath->c_str(), error->c_str());
    return kExitUnplayable;
  }
  const int count = CountLevels(files, kGameHandle);
  if (count < 1 || files.Length(kGameHandle) < kMinGameFileLength) {
    std::fprintf(stderr, "%s%s\n", kNotAGame, gamePath->c_str());
    return kExitUnplayable;
  }
  if (level > count) {
    std::fprintf(stderr, kLevelOutOfRange, gamePath->c_str(), static_cast<int>(level), count);
    return kExitUnplayable;
  }
  int64_t pos = kFirstLevelPos;
  for (int i = 1; i < level; ++i) pos = NextRecordPos(files, kGameHandle, pos);
  Level loaded;
  // The file is open for reading: visit marks are taken off in memory, not written back.
  const uint8_t timeByte = LoadLevel(files, pos, loaded);
  if (timeByte != 0) std::fprintf(stderr, kClockIgnored, gamePath->c_str());

  const SolverPosition start = LevelStartPosition(loaded.grid, loaded.gates);
  const Solution solution = Solve(start, limits);
  std::printf("level %d\nresult %s\n", static_cast<int>(level), ResultName(solution.result));
  if (solution.result == SolveResult::Solved)
    std::printf("moves %d\n", static_cast<int>(solution.moves.size()));
  std::printf("positions %lld\n", static_cast<long long>(solution.positions));
  if (solution.result == SolveResult::Solved) {
    std::string line = "solution";
    for (const BoardClick& click : solution.clicks)
      line += " " + std::to_string(click.column) + "," + std::to_string(click.row);
    std::printf("%s\n", line.c_str());
  }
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
