// `zot play GAME [--level N] CLICK...`: plays clicks on a level without a window and prints the
// outcome and the grid; the game file is only read (play works on the level in memory).
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/zot_commands.h"
#include "engine/click_codec.h"
#include "engine/engine.h"
#include "engine/level_start.h"
#include "engine/null_host.h"
#include "game/game_file.h"
#include "game/level_start.h"
#include "platform/files.h"
#include "platform/number_text.h"

namespace merro {

namespace {

constexpr char kPlayUsage[] = "zot: usage: zot play GAME [--level N] COLUMN,ROW...\n";
constexpr char kCannotOpen[] = "zot: Could not open the file ";
constexpr char kNotAGame[] = "zot: Not a game file: ";
constexpr char kLevelOutOfRange[] = "zot: %s: no level %d in this game (it has %d)\n";
constexpr char kBadClick[] = "zot: A click is written COLUMN,ROW, not: ";
constexpr char kBadLevel[] = "zot: A level number is a whole number from 1, not: ";

constexpr int kExitPlayed = 0;
constexpr int kExitUnplayable = 2;
constexpr int kExitStuck = 3;
constexpr int kExitTimeOver = 4;

const char* OutcomeName(PlayOutcome outcome) {
  switch (outcome) {
    case PlayOutcome::Solved:
      return "solved";
    case PlayOutcome::Stuck:
      return "stuck";
    case PlayOutcome::TimeOver:
      return "time-over";
    case PlayOutcome::Unsolved:
      break;
  }
  return "unsolved";
}

void PrintResult(int number, const Level& level, PlayOutcome outcome) {
  const Grid& grid = level.grid;
  std::printf("level %d\nblocks-left %d\nseconds-left %d\nresult %s\ngrid\n", number,
              level.BlocksLeft, level.SecondsLeft, OutcomeName(outcome));
  for (int r = 0; r < grid.Height(); ++r) {
    std::string line;
    for (int c = 0; c < grid.Width(); ++c) {
      if (c > 0) line += ' ';
      line += std::to_string(grid.At(c, r));
    }
    std::printf("%s\n", line.c_str());
  }
}

}  // namespace

int ZotPlay(const std::vector<std::string>& args) {
  std::optional<std::string> gamePath;
  int level = 1;
  std::vector<ClickCell> clicks;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--level") {
      const auto n = i + 1 < args.size() ? ParseInt(args[i + 1]) : std::nullopt;
      if (!n || *n < 1) {
        std::fprintf(stderr, "%s%s\n", kBadLevel, i + 1 < args.size() ? args[i + 1].c_str() : "");
        return kExitUnplayable;
      }
      level = *n;
      ++i;
    } else if (!gamePath) {
      gamePath = args[i];
    } else if (const auto click = ParseClick(args[i])) {
      clicks.push_back(*click);
    } else {
      std::fprintf(stderr, "%s%s\n", kBadClick, args[i].c_str());
      return kExitUnplayable;
    }
  }
  if (!gamePath) {
    std::fputs(kPlayUsage, stderr);
    return kExitUnplayable;
  }
  size_t next = 0;
  return PlayLevel(*gamePath, level, [&]() -> std::optional<ZotClick> {
    if (next == clicks.size()) return std::nullopt;
    const ClickCell click = clicks[next++];
    return ZotClick{click.column, click.row};
  });
}

int PlayLevel(const std::string& gamePath, int level,
              const std::function<std::optional<ZotClick>()>& nextClick) {
  // Read only: a FIFO or a device is refused at once, and play writes nothing.
  FileTable files;
  if (auto error = files.OpenForReading(kGameHandle, gamePath)) {
    std::fprintf(stderr, "%s%s: %s\n", kCannotOpen, gamePath.c_str(), error->c_str());
    return kExitUnplayable;
  }
  const int count = CountLevels(files, kGameHandle);
  if (count < 1 || files.Length(kGameHandle) < kMinGameFileLength) {
    std::fprintf(stderr, "%s%s: %s\n", kNotAGame, gamePath.c_str(),
                 "it is either damaged or is not a standard ZOT file");
    return kExitUnplayable;
  }
  if (level > count) {
    std::fprintf(stderr, kLevelOutOfRange, gamePath.c_str(), level, count);
    return kExitUnplayable;
  }

  NullEngine play;
  NullHost& host = play.host;
  Engine& engine = play.engine;

  // The level as Start prepares it, without the card and the countdown.
  int64_t pos = kFirstLevelPos;
  for (int i = 1; i < level; ++i) pos = NextRecordPos(files, kGameHandle, pos);
  play.run.LevelPos = pos;
  StartLevelHeadless(engine, play.run, play.level, LoadLevelForPlay(play.level, files, pos));

  if (play.level.BlocksLeft == 0) host.outcome = PlayOutcome::Solved;
  while (host.outcome == PlayOutcome::Unsolved) {
    const std::optional<ZotClick> click = nextClick();
    if (!click) break;
    engine.ClickCell(click->column, click->row);
  }
  PrintResult(level, play.level, host.outcome);
  switch (host.outcome) {
    case PlayOutcome::Stuck:
      return kExitStuck;
    case PlayOutcome::TimeOver:
      return kExitTimeOver;
    default:
      return kExitPlayed;
  }
}

}  // namespace merro
