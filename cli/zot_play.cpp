// `zot play GAME [--level N] CLICK...`: plays clicks on a level without a window and prints the
// outcome and the grid; the given game file is never changed (play works on a private copy).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/zot_arguments.h"
#include "cli/zot_commands.h"
#include "cli/zot_messages.h"
#include "engine/click_codec.h"
#include "engine/engine.h"
#include "game/game_file.h"
#include "game/level_start.h"
#include "game/null_host.h"
#include "platform/files.h"

namespace merro {

namespace {

constexpr char kNoCopy[] = "zot: Could not make a private copy of the game: ";
constexpr char kBadClick[] = "a click is written COLUMN,ROW, not: ";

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

// A directory of its own for the copy, removed with it. `Error()` says why there is none.
class PrivateDir {
 public:
  PrivateDir() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
      // TMPDIR names a missing path or a file: say which, rather than fall back on a guess.
      const char* tmpdir = std::getenv("TMPDIR");
      error_ =
          std::string("the temporary directory ") + (tmpdir ? tmpdir : "") + ": " + error.message();
      return;
    }
    std::string pattern = (base / "zot-play-XXXXXX").string();
    if (mkdtemp(pattern.data()))
      path_ = pattern;
    else
      error_ = pattern + ": " + std::strerror(errno);
  }
  ~PrivateDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  PrivateDir(const PrivateDir&) = delete;
  PrivateDir& operator=(const PrivateDir&) = delete;
  const std::string& Path() const { return path_; }
  const std::string& Error() const { return error_; }

 private:
  std::string path_;
  std::string error_;
};

void PrintResult(int level, const RunState& run, PlayOutcome outcome, const Grid& grid) {
  std::printf("level %d\nblocks-left %d\nseconds-left %d\nresult %s\ngrid\n", level, run.BlocksLeft,
              run.SecondsLeft, OutcomeName(outcome));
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
  const ZotArguments read(args, {"--level"});
  const std::vector<std::string>& words = read.Operands(1, kNoLimit);
  const int level = static_cast<int>(read.Count("--level", 1, kMaxLevelCount));
  std::vector<ClickCell> clicks;
  for (size_t i = 1; i < words.size(); ++i) {
    const auto click = ParseClick(words[i]);
    if (!click) throw UsageError(kBadClick + words[i]);
    clicks.push_back(*click);
  }
  size_t next = 0;
  return PlayLevel(words[0], level, [&]() -> std::optional<ZotClick> {
    if (next == clicks.size()) return std::nullopt;
    const ClickCell click = clicks[next++];
    return ZotClick{click.column, click.row};
  });
}

int PlayLevel(const std::string& gamePath, int level,
              const std::function<std::optional<ZotClick>()>& nextClick) {
  // The game itself is looked at first, so that a FIFO or a device is refused at once.
  {
    FileTable game;
    if (auto error = game.OpenForReading(kGameHandle, gamePath)) {
      return FileFailure(gamePath, *error);
    }
  }
  PrivateDir dir;
  if (dir.Path().empty()) {
    std::fprintf(stderr, "%s%s\n", kNoCopy, dir.Error().c_str());
    return kExitUnplayable;
  }
  const std::string copy = dir.Path() + "/game.zot";
  if (auto error = CopyFile(gamePath, copy)) {
    std::fprintf(stderr, "%s%s to %s: %s\n", kNoCopy, gamePath.c_str(), copy.c_str(),
                 error->c_str());
    return kExitUnplayable;
  }
  FileTable files;
  if (auto error = files.Open(kGameHandle, copy)) {
    std::fprintf(stderr, "%s%s: %s\n", kNoCopy, copy.c_str(), error->c_str());
    return kExitUnplayable;
  }
  const int count = CountLevels(files, kGameHandle);
  if (count < 1 || files.Length(kGameHandle) < kMinGameFileLength) {
    return NotAGame(gamePath);
  }
  if (level > count) {
    return NoSuchLevel(gamePath, level, count);
  }

  NullEngine play(files, dir.Path() + "/");
  RunState& run = play.run;
  NullHost& host = play.host;
  Engine& engine = play.engine;

  // The level as Start prepares it, without the card and the countdown.
  int64_t pos = kFirstLevelPos;
  for (int i = 1; i < level; ++i) pos = NextRecordPos(files, kGameHandle, pos);
  StartLevelHeadless(engine, run, files, pos);

  if (run.BlocksLeft == 0) host.outcome = PlayOutcome::Solved;
  while (host.outcome == PlayOutcome::Unsolved) {
    const std::optional<ZotClick> click = nextClick();
    if (!click) break;
    engine.ClickCell(click->column, click->row);
  }
  PrintResult(level, run, host.outcome, engine.grid);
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
