// The solver: a breadth-first search over moves from a position, run on the engine itself
// without a window, for a shortest solution, the first move of one (the hint), or a proof that
// none exists. The level clock plays no part: a timed level is searched as if it had no limit.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/click_codec.h"
#include "engine/level.h"
#include "engine/level_grid.h"

namespace merro {

// Everything the engine reads while it plays the level from here.
struct SolverPosition {
  Grid layout;    // the level record's cells: what lies under the blocks
  Grid grid;      // the level grid as it stands
  Grid elements;  // the element layer as it stands
  GateTable gates;
};

// The position at the start of a level with this record: the level-start zotting run, on an
// engine of the solver's own, as Start runs it.
SolverPosition LevelStartPosition(const Grid& layout, const GateTable& gates);

// The position of a level in play: its grid, element layer and gate table, with the layout read
// from the level's record (visit marks taken off). Call it between moves, on the engine's own
// thread; the search can then run on another.
SolverPosition CurrentPosition(const Level& level);

// One move: the block at (column, row) sent in a direction, as two clicks.
struct SolverMove {
  int column = 0;
  int row = 0;
  int direction = kNoDirection;
  bool operator==(const SolverMove&) const = default;
};

// The cell whose click gives the block at `move` its direction on this grid: the farthest cell
// that way in its row or column that holds no block (a click on a block would select it).
// Nothing when every such cell holds a block.
// Inline: the search asks it before every move it plays.
inline std::optional<Click> DirectionClick(const Grid& grid, const SolverMove& move) {
  if (move.direction < 0 || move.direction > 3) return std::nullopt;
  const int dx = kStepX[static_cast<size_t>(move.direction)];
  const int dy = kStepY[static_cast<size_t>(move.direction)];
  const int c0 = move.column + dx, r0 = move.row + dy;
  if (!grid.Contains(c0, r0)) return std::nullopt;
  // Looked for from the edge back towards the block: the edge is nearly always wall, so the
  // first cell looked at answers, where a walk out from the block would read the whole line.
  const int toEdge = dx > 0   ? grid.Width() - 1 - c0
                     : dx < 0 ? c0
                     : dy > 0 ? grid.Height() - 1 - r0
                              : r0;
  for (int n = toEdge; n >= 0; --n) {
    const int c = c0 + n * dx, r = r0 + n * dy;
    if (!IsBlock(grid.At(c, r))) return Click{c, r};
  }
  return std::nullopt;
}

struct SolverLimits {
  int64_t maxPositions = 4'000'000;
  int64_t maxBytes = int64_t{1} << 30;  // the search's own storage
  // Threads that expand the positions of a depth side by side; 0 for one per core. The
  // solution found is the same on any number.
  int threads = 0;
  // Compares every position the engine leaves with the one its key gives back (for tests).
  bool checkKeys = false;
};

// Shared with another thread: that thread may ask the search to end and reads how far it got.
struct SolverProgress {
  std::atomic<bool> cancel{false};
  std::atomic<int64_t> positions{0};  // distinct positions seen so far
  std::atomic<int> depth{0};          // moves from the start of the positions now searched
  std::atomic<int64_t> limit{0};      // the most positions the search will see
};

enum class SolveResult {
  Solved,      // a shortest solution was found
  Unsolvable,  // every position reachable from the start was seen: no solution exists
  Unknown,     // a limit on positions or memory was reached first
  Cancelled,   // asked to end from another thread
};

struct Solution {
  SolveResult result = SolveResult::Unknown;
  std::vector<SolverMove> moves;  // when solved: a shortest solution
  std::vector<Click> clicks;      // the same, two clicks per move
  int64_t positions = 0;          // distinct positions seen
  int depth = 0;                  // moves from the start of the last positions searched
  int64_t movesRun = 0;           // moves the engine played
  int64_t bytesUsed = 0;          // the storage of the positions seen
  bool keyMismatch = false;       // with checkKeys: a key did not give its position back
};

// A shortest solution from `start`: the least number of moves that leaves no block. Moves that
// end in the "Stuck" question are not followed.
Solution Solve(const SolverPosition& start, const SolverLimits& limits = {},
               SolverProgress* progress = nullptr);

// The hint from a position: the first move of a shortest solution from there.
struct Hint {
  SolveResult result = SolveResult::Unknown;
  std::optional<SolverMove> move;  // when solved with at least one move
  std::optional<Click> toSelect;   // the block to select
  std::optional<Click> toSend;     // the click that sends it
  int movesLeft = 0;               // the length of that shortest solution
  int64_t positions = 0;
};
Hint FindHint(const SolverPosition& position, const SolverLimits& limits = {},
              SolverProgress* progress = nullptr);

}  // namespace merro
