// `zot play GAME [--level N] CLICK...`: plays clicks on a level without a window and prints the
// outcome and the grid; the given game file is never changed (play works on a private copy).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/zot_commands.h"
#include "engine/engine.h"
#include "game/game_file.h"
#include "platform/files.h"

namespace merro {

namespace {

constexpr char kPlayUsage[] = "zot: usage: zot play GAME [--level N] COLUMN,ROW...\n";
constexpr char kNoCopy[] = "zot: %s: could not make a private copy of the game: %s\n";
constexpr char kNotAGame[] = "zot: %s: not a game file\n";
constexpr char kLevelOutOfRange[] = "zot: %s: no level %d in this game (it has %d)\n";
// This text and kBadLevel are prefixes, printed through "%s%s\n" with the refused argument after
// them; the three above are format strings themselves.
constexpr char kBadClick[] = "zot: a click is written COLUMN,ROW, not: ";
constexpr char kBadLevel[] = "zot: a level number is a whole number from 1, not: ";
// The level's time byte counts in these units: a byte of 4 gives 60 seconds.
constexpr int kSecondsPerTimeUnit = 15;

// Covers both solved and unsolved, so a caller that must tell them apart reads the "result" line.
constexpr int kExitPlayed = 0;
constexpr int kExitUnplayable = 2;
constexpr int kExitStuck = 3;
constexpr int kExitTimeOver = 4;

// Unsolved is the starting state and also the result when the clicks run out; any other value ends
// the loop in PlayLevel.
enum class Outcome { Unsolved, Solved, Stuck, TimeOver };

const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Solved:
      return "solved";
    case Outcome::Stuck:
      return "stuck";
    case Outcome::TimeOver:
      return "time-over";
    case Outcome::Unsolved:
      break;
  }
  return "unsolved";
}

// The null front end: nothing is drawn, heard or waited for, and every question that would
// keep the level going is answered so that the level stops.
class PlayHost final : public EngineHost {
 public:
  // Keeps a reference, so the RunState must outlive the host; PlayLevel declares it first.
  explicit PlayHost(RunState& run) : run_(run) {}
  Outcome outcome = Outcome::Unsolved;

  bool Paused() override { return false; }
  bool RecordMoves() override { return false; }
  bool SoundOn() override { return false; }
  void RecordMove(int, int) override {}
  void ProcessEvents() override {}
  void RaiseCard() override {}
  Answer Ask(const std::string&, Buttons, Icon, const std::string&) override {
    // The only question of a move is "Stuck": No, and the level is stopped.
    outcome = Outcome::Stuck;
    run_.LevelActive = false;
    return Answer::No;
  }
  void RestartLevel() override {}
  void LevelSolved() override { outcome = Outcome::Solved; }
  // The count drops before it is tested, so a tick at 1 reaches 0 and ends the level in the same
  // call. The guard keeps it from going below 0.
  void ClockTick() override {
    if (run_.SecondsLeft > 0) --run_.SecondsLeft;
    if (run_.SecondsLeft == 0) {  // "Time Over" answered No
      outcome = Outcome::TimeOver;
      run_.LevelActive = false;
    }
  }

 private:
  RunState& run_;
};

std::optional<int> ParseInt(const std::string& text) {
  // The whole text must match, so "3x", "+3" and an empty string are refused. Nine digits at most
  // keep the value (up to 999999999) within a 32-bit int, which atoi does not check.
  static const std::regex kInt(R"(-?\d{1,9})");
  if (!std::regex_match(text, kInt)) return std::nullopt;
  return std::atoi(text.c_str());
}

std::optional<ZotClick> ParseClick(const std::string& text) {
  // Splits at the first comma: "3,4,5" leaves "4,5" as the row, which ParseInt refuses. Negative
  // numbers pass, as the grid's size is not known here.
  const auto comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const auto column = ParseInt(text.substr(0, comma));
  const auto row = ParseInt(text.substr(comma + 1));
  if (!column || !row) return std::nullopt;
  return ZotClick{*column, *row};
}

// A directory of its own for the copy, removed with it.
class PrivateDir {
 public:
  PrivateDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zot-play-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place. On failure path_ stays empty, which is
    // how PlayLevel and the destructor learn that there is no directory.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~PrivateDir() {
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing from the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // A second owner of the same path would delete the directory while the first still uses it.
  PrivateDir(const PrivateDir&) = delete;
  PrivateDir& operator=(const PrivateDir&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

void PrintResult(int level, const RunState& run, Outcome outcome, const Grid& grid) {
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

// Arguments are sorted in one pass: "--level" is recognised at any place and the last one wins,
// the first other argument is the game, and the rest must be clicks. A bad argument stops the
// command before the game is touched.
int ZotPlay(const std::vector<std::string>& args) {
  std::optional<std::string> gamePath;
  int level = 1;
  std::vector<ZotClick> clicks;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--level") {
      // A "--level" at the end of the list takes the same path as a malformed number, with nothing
      // after the message's prefix.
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
  // The lambda captures next and clicks by reference, which holds because PlayLevel calls it only
  // before returning.
  return PlayLevel(*gamePath, level, [&]() -> std::optional<ZotClick> {
    if (next == clicks.size()) return std::nullopt;
    return clicks[next++];
  });
}

// Clicks are pulled one at a time and only while the level is unsolved, so the source may produce
// them as play goes on. Every setup failure returns before the first pull.
int PlayLevel(const std::string& gamePath, int level,
              const std::function<std::optional<ZotClick>()>& nextClick) {
  // Declared first and so destroyed last: the directory goes only after the engine and the file
  // table that use it.
  PrivateDir dir;
  const std::string copy = dir.Path() + "/game.zot";
  // Must come before the copy is made, since an empty directory path would turn the target into
  // "/game.zot".
  if (dir.Path().empty()) {
    std::fprintf(stderr, kNoCopy, gamePath.c_str(), "no temporary directory");
    return kExitUnplayable;
  }
  if (auto error = CopyFile(gamePath, copy)) {
    std::fprintf(stderr, kNoCopy, gamePath.c_str(), error->c_str());
    return kExitUnplayable;
  }
  FileTable files;
  if (auto error = files.Open(kGameHandle, copy)) {
    std::fprintf(stderr, kNoCopy, gamePath.c_str(), error->c_str());
    return kExitUnplayable;
  }
  const int count = CountLevels(files, kGameHandle);
  if (count < 1 || files.Length(kGameHandle) < kMinGameFileLength) {
    std::fprintf(stderr, kNotAGame, gamePath.c_str());
    return kExitUnplayable;
  }
  if (level > count) {
    std::fprintf(stderr, kLevelOutOfRange, gamePath.c_str(), level, count);
    return kExitUnplayable;
  }

  RunState run;
  PlayHost host(run);
  NullBoard board;
  SilentSound sound;
  SystemClock clock;
  Engine engine(host, run, files, board, sound, clock, dir.Path() + "/");
  engine.SpeedSetting = 0;

  // The level as Start prepares it, without the card and the countdown.
  int64_t pos = kFirstLevelPos;
  // A record's position is found only by stepping over those before it: level 1 takes no step,
  // level 3 takes two.
  for (int i = 1; i < level; ++i) pos = NextRecordPos(files, kGameHandle, pos);
  run.LevelPos = pos;
  uint8_t timeByte = 0;
  LoadLevel(files, pos, engine.grid, engine.gates, timeByte);
  // Built from the grid, so it has to follow LoadLevel.
  engine.elements = BuildElementLayer(engine.grid);
  engine.ClearMoveMemory();
  engine.HideCarrier();
  run.LevelActive = true;
  // The flag is set only around ZotOnStart, so that the clicks played later run without it.
  run.StartZotting = true;
  engine.ZotOnStart();
  run.StartZotting = false;
  // Counted after ZotOnStart, so the number matches the grid which that step leaves.
  run.BlocksLeft = engine.CountBlocks();
  run.SecondsLeft = timeByte * kSecondsPerTimeUnit;

  // With no blocks left at the start the level counts as solved, the loop is skipped and no click
  // is read.
  if (run.BlocksLeft == 0) host.outcome = Outcome::Solved;
  while (host.outcome == Outcome::Unsolved) {
    const std::optional<ZotClick> click = nextClick();
    if (!click) break;
    // The outcome changes through the host's callbacks, so the loop condition sees a finished
    // level before another click is pulled.
    engine.ClickCell(click->column, click->row);
  }
  PrintResult(level, run, host.outcome, engine.grid);
  switch (host.outcome) {
    case Outcome::Stuck:
      return kExitStuck;
    case Outcome::TimeOver:
      return kExitTimeOver;
    default:
      return kExitPlayed;
  }
}

}  // namespace merro
