// `zot play GAME [--level N] CLICK...`: plays clicks on a level without a window and prints the
// outcome and the grid; the game file is only read (play works on the level in memory).
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/zot_arguments.h"
#include "cli/zot_commands.h"
#include "cli/zot_messages.h"
#include "engine/click_codec.h"
#include "engine/engine.h"
#include "engine/level_start.h"
#include "engine/null_host.h"
#include "game/game_file.h"
#include "game/level_start.h"
#include "game/move_list.h"
#include "platform/files.h"

namespace merro {

namespace {

constexpr char kBadClick[] = "a click is written COLUMN,ROW, not: ";

// Status 0 covers a solved level and one that is merely still unsolved when the steps run out; the
// printed "result" line tells them apart.
constexpr int kExitPlayed = 0;
constexpr int kExitUnplayable = 2;
constexpr int kExitStuck = 3;
constexpr int kExitTimeOver = 4;

// Unsolved leaves the switch for the common return at the end, so there is no default case to hide
// an outcome added later from a compiler that warns of missing cases.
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

// Prints one "name value" pair per line, then the word "grid" and the rows from row 0 down. Cell
// codes are decimal and not padded, so a reader must split a row at its spaces and not count
// characters.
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

// Turns every word after the game file into a step before PlayLevel opens that file, so one badly
// written click refuses the whole command and nothing is played. For "FILE 2,3 undo" the list
// holds a click and an undo.
int ZotPlay(const std::vector<std::string>& args) {
  const ZotArguments read(args, {"--level"});
  const std::vector<std::string>& words = read.Operands(1, kNoLimit);
  const int level = static_cast<int>(read.Count("--level", 1, kMaxLevelCount));
  std::vector<ZotStep> clicks;
  for (size_t i = 1; i < words.size(); ++i) {
    if (words[i] == "undo" || words[i] == "redo") {
      clicks.push_back({words[i] == "undo" ? ZotStep::Kind::Undo : ZotStep::Kind::Redo, {}});
      continue;
    }
    const auto click = ParseClick(words[i]);
    if (!click) throw UsageError(kBadClick + words[i]);
    clicks.push_back({ZotStep::Kind::Click, *click});
  }
  size_t next = 0;
  // The callback holds references to clicks and next, which stay alive because PlayLevel returns
  // before this function does. An empty result marks the end of the steps.
  return PlayLevel(words[0], level, [&]() -> std::optional<ZotStep> {
    if (next == clicks.size()) return std::nullopt;
    return clicks[next++];
  });
}

// Pulls steps from nextClick one at a time until the level has an outcome or no step is left;
// steps after the deciding one are not asked for. A refused file or level number returns before
// anything is printed to standard output.
int PlayLevel(const std::string& gamePath, int level,
              const std::function<std::optional<ZotStep>()>& nextClick) {
  // Read only: a FIFO or a device is refused at once, and play writes nothing.
  FileTable files;
  if (auto error = files.OpenForReading(kGameHandle, gamePath)) {
    return FileFailure(gamePath, *error);
  }
  // These checks come before the level number is compared, so a file that is not a game is
  // reported as such and not as a game that lacks the level.
  const int count = CountLevels(files, kGameHandle);
  if (count < 1 || files.Length(kGameHandle) < kMinGameFileLength) {
    return NotAGame(gamePath);
  }
  if (level > count) {
    return NoSuchLevel(gamePath, level, count);
  }

  NullEngine play;
  NullHost& host = play.host;
  Engine& engine = play.engine;

  // The level as Start prepares it, without the card and the countdown.
  int64_t pos = kFirstLevelPos;
  // A record's position is found only by stepping over the ones before it: level 3 takes two
  // steps. The check above keeps the walk within the counted levels.
  for (int i = 1; i < level; ++i) pos = NextRecordPos(files, kGameHandle, pos);
  play.run.LevelPos = pos;
  StartLevelHeadless(engine, play.run, play.level, LoadLevelForPlay(play.level, files, pos));

  // A level that starts without blocks is solved before any click, so the loop below does not run
  // and no step is taken.
  if (play.level.BlocksLeft == 0) host.outcome = PlayOutcome::Solved;
  MoveList moves;
  // A click between moves that sets the selected block going is a move of the list.
  const auto clickCell = [&](Click click) {
    // Begin comes before the click because it needs the level and the carrier's cell as they are
    // before the move.
    moves.Begin(play.level, {play.level.carrier.Column(), play.level.carrier.Row()}, click);
    const int before = play.run.MovesMade;
    engine.ClickCell(click);
    // Only a click that raised the move count and left the level active is kept for undo. One that
    // just selects a block is abandoned.
    if (play.run.MovesMade != before && play.run.LevelActive)
      moves.Finish(play.level, engine.MoveTimeAdjustment());
    else
      moves.Abandon();
  };
  while (host.outcome == PlayOutcome::Unsolved) {
    const std::optional<ZotStep> click = nextClick();
    if (!click) break;
    if (click->kind == ZotStep::Kind::Undo) {
      // An undo with nothing to take back is skipped and the next step is read; it is not an
      // error.
      if (!moves.CanUndo()) continue;
      const MoveRecord& undone = moves.Undo(play.level);
      // Undo is handed the level but not the run, so the move count is lowered here: after two
      // moves and one undo it is 1.
      --play.run.MovesMade;
      engine.ShowLevelAsItIs(undone.select);
    } else if (click->kind == ZotStep::Kind::Redo) {
      if (!moves.CanRedo()) continue;
      // The record is copied because clickCell calls Begin on the same list while the redo is
      // still being replayed. The selecting click goes straight to the engine; only the sending
      // click passes through clickCell and is recorded as a move.
      const MoveRecord redone = moves.StartRedo();
      engine.ClickCell(redone.select);
      clickCell(redone.send);
    } else {
      clickCell(click->click);
    }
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
