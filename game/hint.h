// The Hint command: the first move of a shortest solution from the position on the board,
// found off the window's thread, shown by selecting the block and an arrow for its direction.
#pragma once

#include <cstdint>

#include "engine/solver/solver.h"
#include "game/search_dialog.h"
#include "platform/board_surface.h"
#include "platform/ui.h"

namespace merro {

class GameContext;

// The Hint searches the position on the board while the level's events run, then selects the
// block as a click does or offers Restart: it takes the whole game flow.

struct HintState {
  SearchDialog searching;
  // Bounds the search so that a hint comes within seconds on this kind of machine.
  SolverLimits limits{.maxPositions = 3'000'000, .maxBytes = int64_t{256} << 20};
};

// Level menu, Hint: searches from the position on the board; when a solution exists selects the
// block to move (as a click on it does) and shows the arrow; when none exists offers Restart.
void HintCommand(GameContext& program, HintState& hint);

// The player has gone on (a click, a new level): the arrow and the result go. The arrow goes too
// when the player closes the result, or asks again.
void ClearHint(BoardSurface& board, Ui& ui, HintState& hint);

}  // namespace merro
