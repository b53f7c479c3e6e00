// The Levels dialog: its rows from the game's notes and the player's bests, and its Start.
#include "game/levels_dialog.h"

#include "game/game_context.h"
#include "game/game_file.h"
#include "game/level_run.h"
#include "game/pass_code_command.h"

namespace merro {

namespace {

// Builds a table of the open game's levels, one row per level number, from the player's notes and
// bests, and lets the player pick one to start. LevelsCommand fills the dialog, runs it modally
// with the level suspended, then reads back its started flag and selection. The chosen level
// number is turned into a record position in the game file, and the jump is made from there.
constexpr char kTitle[] = "Levels";
constexpr char kStart[] = "Start";
constexpr char kClose[] = "Close";
constexpr char kSolvedMark[] = "\u2713";

std::string Number(const std::optional<int>& value) {
  return value ? std::to_string(*value) : std::string();
}

// "1:05": minutes and seconds.
std::string Duration(const std::optional<int>& seconds) {
  if (!seconds) return {};
  // Minutes are not split into hours: 3700 seconds gives "61:40".
  const int s = *seconds % 60;
  return std::to_string(*seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

}  // namespace

const std::vector<std::string>& LevelsDialog::Headings() {
  static const std::vector<std::string> headings = {"Level",      "Name", "Solved",
                                                    "Best moves", "Par",  "Best time"};
  return headings;
}

std::vector<std::string> LevelsDialog::Cells(const Row& row) {
  return {std::to_string(row.level), row.name,        row.solved ? kSolvedMark : "",
          Number(row.bestMoves),     Number(row.par), Duration(row.bestSeconds)};
}

void LevelsDialog::Select(int index) {
  // An index outside the rows becomes -1, which also disables Start, so an empty table is handled
  // too.
  selected = index >= 0 && index < static_cast<int>(rows.size()) ? index : -1;
  Start.SetEnabled(selected >= 0 && rows[static_cast<size_t>(selected)].startable);
}

void LevelsDialog::PressStart() {
  if (!Start.Enabled()) return;
  started = true;
  closed = true;
}

void LevelsDialog::PressClose() { closed = true; }

void FillLevelsDialog(const PlayerProgress& progress, const GameState& game, LevelsDialog& dialog) {
  dialog.form.SetCaption(kTitle);
  dialog.Start.SetCaption(kStart);
  dialog.Close.SetCaption(kClose);
  dialog.rows.clear();
  dialog.started = false;
  dialog.closed = false;
  const int firstUnsolved = progress.FirstUnsolved();
  for (int level = 1; level <= game.LevelCount; ++level) {
    LevelsDialog::Row row;
    row.level = level;
    const LevelNote* note = progress.NoteOf(level);
    if (note) {
      row.name = note->name;
      row.par = note->par;
    }
    if (const LevelBest* best = progress.BestOf(level)) {
      row.solved = true;
      row.bestMoves = best->moves;
      row.bestSeconds = best->seconds;
    }
    // A level can be started once it has a best, or when it is the first unsolved one.
    row.startable = row.solved || level == firstUnsolved;
    dialog.rows.push_back(row);
  }
  // Level numbers count from 1 and rows from 0; the rows must be filled first, since Select checks
  // against them.
  dialog.Select(game.LevelNumber - 1);
}

void LevelsCommand(GameContext& program) {
  if (!program.game.GameOpen || program.game.EditorOpen) return;
  LevelsDialog dialog;
  FillLevelsDialog(program.progress, program.game, dialog);
  SuspendForDialog(program);
  program.ui.RunModal(dialog);
  // Resumes before the early returns below, so closing without a choice still completes the pair.
  SuspendForDialog(program);
  if (!dialog.started || dialog.selected < 0) return;
  const int level = dialog.rows[static_cast<size_t>(dialog.selected)].level;
  int64_t pos = kFirstLevelPos;
  // Positions are found by stepping from record to record: level 3 takes two steps from the first.
  for (int n = 1; n < level; ++n) pos = NextRecordPos(program.files, kGameHandle, pos);
  if (pos >= program.files.Length(kGameHandle)) return;
  JumpToLevel(program, pos, level);
}

}  // namespace merro
