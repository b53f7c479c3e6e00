// The Level Editor's solvability check and the replay of its solution.
#include "editor/level_check.h"

#include <string>

#include "editor/level_check_messages.h"
#include "editor/level_editor.h"
#include "editor/single_gate.h"
#include "game/game_context.h"
#include "game/hint_messages.h"
#include "game/level_run.h"
#include "platform/clock.h"

namespace merro {

namespace {

// Finds out whether the level being edited can be solved, and offers to play the solution.
// CheckLevel refuses outside editing or during play, checks the single gates, then searches a copy
// of the grid with the editor's windows disabled and turns the result into a message and an
// outcome. On Yes, WatchSolution starts the level and passes the solution's clicks to the engine
// in pairs, with pauses. Both remember levelStartsAndStops, so that a change in it drops the
// search result or ends the replay.
std::string WithClockNote(std::string text, bool clockNote) {
  if (clockNote) text += std::string("\r") + hint_text::kClockNote;
  return text;
}

std::string SolvableText(size_t moves) {
  return level_check_text::kSolvablePrefix + std::to_string(moves) +
         (moves == 1 ? level_check_text::kOneMove : level_check_text::kMoves);
}

// Lets the window's events run for a while, asleep between them; false when the play ended
// meanwhile.
bool PauseWhilePlaying(GameContext& program, double seconds, int startsAndStops) {
  // LevelActive alone would miss a play that ended and was followed by another during the pause.
  const auto playing = [&] {
    return program.run.LevelActive && program.game.levelStartsAndStops == startsAndStops;
  };
  const double start = program.clock.SecondsOfDay();
  for (;;) {
    if (!playing()) return false;
    double elapsed = program.clock.SecondsOfDay() - start;
    // A start at 86399.5 read again at 0.5 gives -86399; adding a day makes it 1 second.
    if (elapsed < 0) elapsed += kSecondsPerDay;  // past midnight
    if (elapsed >= seconds) return true;
    WaitForEventsFor(program.ui, seconds - elapsed);
  }
}

}  // namespace

CheckOutcome CheckLevel(GameContext& program, EditorState& editor, LevelCheckState& check,
                        SearchDialog& searching) {
  GameState& game = program.game;
  if (!game.EditorOpen || program.run.EditState != EditStateValue::Editing ||
      program.run.LevelActive)
    return CheckOutcome::Refused;
  const std::optional<int> single = CheckSingleGates(
      program.ui, program.level.grid, editor.window.level1.Caption(), GateCheckFor::Check);
  if (single) {
    editor.singleGateColour = *single;
    return CheckOutcome::Refused;
  }

  // These copies describe the level being searched; the second lambda below compares the live
  // state with them.
  const Grid layout = program.level.grid;
  const int64_t levelPos = program.run.LevelPos;
  const int startsAndStops = game.levelStartsAndStops;
  const bool clockNote = game.TimeByte != 0;
  const SolverLimits limits = check.limits;
  Solution solution;

  // The editor's windows wait with the search; what is on the board must stay as searched.
  const bool editorWasEnabled = game.editorWindowEnabled;
  // The earlier states are saved so that a window already disabled before the check is not enabled
  // after it.
  const bool toolWasEnabled = game.toolWindowEnabled;
  game.editorWindowEnabled = false;
  game.toolWindowEnabled = false;
  FollowEditorWindows(program, editor);
  // Both lambdas refer to locals of this function, so the work must be over before this call
  // returns.
  const bool kept = SearchOffThread(
      program.ui, program.engine, searching, level_check_text::kCheck, level_check_text::kSearching,
      clockNote,
      [&](SolverProgress& progress) {
        solution = Solve(LevelStartPosition(layout, GatesOf(layout)), limits, &progress);
      },
      [&] {
        // Once one of these differs, the answer would be about a level no longer on the board.
        return game.EditorOpen && program.run.EditState == EditStateValue::Editing &&
               program.run.LevelPos == levelPos && game.levelStartsAndStops == startsAndStops &&
               program.level.grid == layout;
      });
  searching.Finish();
  program.ui.Hide(searching);
  // If the editor was closed during the search, its window flags are left alone.
  if (game.EditorOpen) {
    game.editorWindowEnabled = editorWasEnabled;
    game.toolWindowEnabled = toolWasEnabled;
    FollowEditorWindows(program, editor);
  }
  // A solution found for a board that has since changed is dropped here, before any message.
  if (!kept || solution.result == SolveResult::Cancelled) return CheckOutcome::Cancelled;

  Ui& ui = program.ui;
  switch (solution.result) {
    case SolveResult::Solved: {
      // A level without blocks is solved as it starts: there is nothing to watch.
      if (solution.moves.empty()) {
        ui.MessageBox(WithClockNote(SolvableText(0), clockNote), Buttons::Ok, Icon::Information,
                      level_check_text::kCheck);
        return CheckOutcome::Solvable;
      }
      const std::string text = WithClockNote(SolvableText(solution.moves.size()), clockNote) +
                               "\r\r" + level_check_text::kWatchQuestion;
      if (ui.MessageBox(text, Buttons::YesNo, Icon::Information, level_check_text::kCheck) ==
          Answer::Yes)
        WatchSolution(program, editor, check, solution.clicks);
      // The outcome is the same whether the replay was declined, cut short or watched to its end.
      return CheckOutcome::Solvable;
    }
    case SolveResult::Unsolvable:
      ui.MessageBox(WithClockNote(level_check_text::kNotSolvable, clockNote), Buttons::Ok,
                    Icon::Exclamation, level_check_text::kCheck);
      return CheckOutcome::NotSolvable;
    case SolveResult::Unknown:
      ui.MessageBox(WithClockNote(level_check_text::kNoAnswer, clockNote), Buttons::Ok,
                    Icon::Information, level_check_text::kCheck);
      return CheckOutcome::NoAnswer;
    // Already handled by the return before the switch.
    case SolveResult::Cancelled:
      break;
  }
  return CheckOutcome::Cancelled;
}

void WatchSolution(GameContext& program, EditorState& editor, const LevelCheckState& check,
                   const std::vector<Click>& clicks) {
  PlayLevel(program, editor);
  if (!program.run.LevelActive) return;
  // Read after PlayLevel, so that only starts and stops after this one end the replay.
  const int startsAndStops = program.game.levelStartsAndStops;
  // The replay is what the author asked for: the card need not wait for its OK.
  if (program.run.CardShown) CloseLevelCard(program);
  // Four clicks give two rounds, i = 0 and 2. Testing i + 1 skips an unpaired last click and also
  // handles an empty list, where size() - 1 would wrap round.
  for (size_t i = 0; i + 1 < clicks.size(); i += 2) {
    if (!PauseWhilePlaying(program, check.watchPauseSeconds, startsAndStops)) return;
    program.engine.ClickCell(clicks[i]);
    // A full pause comes before each pair and half of one between its two clicks: 1 second, then
    // 0.5.
    if (!PauseWhilePlaying(program, check.watchPauseSeconds / 2, startsAndStops)) return;
    program.engine.ClickCell(clicks[i + 1]);
  }
}

}  // namespace merro
