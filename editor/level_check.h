// The Level Editor's "Check": the single-gate check, then the solver on the level shown, its
// report, and the offer to watch a shortest solution played in a test play.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/editor_state.h"
#include "engine/solver/solver.h"
#include "game/search_dialog.h"

namespace merro {

class GameContext;

// The check and the watched solution run as the editor's test play: they start and stop the
// level and click through the engine, so they take the whole game flow.

struct LevelCheckState {
  // An author waits longer for a proof than a player for a hint.
  SolverLimits limits{.maxPositions = 4'000'000, .maxBytes = int64_t{512} << 20};
  // The pause before each move of a watched solution, so that its selection can be seen.
  double watchPauseSeconds = 0.6;
};

// What the check found; nothing when the single-gate check refused or the search was cancelled
// or interrupted.
enum class CheckOutcome { Refused, Solvable, NotSolvable, NoAnswer, Cancelled };

// "Check": searches the level from its start as a test play starts it, in `searching`, and
// reports "Solvable in K moves" (with the question whether to watch it), "Not solvable" or "No
// answer within the limits". A timed level is searched as if it had no limit, and the report
// says so.
CheckOutcome CheckLevel(GameContext& program, EditorState& editor, LevelCheckState& check,
                        SearchDialog& searching);

// The test play of the level shown with `clicks` played through the engine, a move at a time;
// the player's Stop or Start ends the replay.
void WatchSolution(GameContext& program, EditorState& editor, const LevelCheckState& check,
                   const std::vector<Click>& clicks);

}  // namespace merro
