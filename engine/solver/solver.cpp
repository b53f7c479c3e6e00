// The breadth-first search over moves: each position decoded from its key, every move of every
// block played on the headless engine, each new position stored once with the way it came.
#include "engine/solver/solver.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/solver/headless_engine.h"
#include "engine/solver/position_key.h"
#include "engine/solver/position_store.h"

namespace merro {

namespace {

// How a move is stored: the block's cell index and the direction.
uint32_t PackMove(int index, int direction) { return static_cast<uint32_t>(index) * 4 + direction; }

SolverMove UnpackMove(uint32_t packed, int width) {
  const int index = static_cast<int>(packed / 4);
  return {index % width, index / width, static_cast<int>(packed % 4)};
}

// The moves from the start to the stored position `index`, with their clicks.
void TraceBack(const PositionStore& store, const PositionKey& key, uint32_t index,
               Solution& solution) {
  std::vector<uint32_t> path;
  for (uint32_t at = index; store.Parent(at) != PositionStore::kNone; at = store.Parent(at))
    path.push_back(at);
  std::reverse(path.begin(), path.end());
  Grid grid, elements;
  for (const uint32_t at : path) {
    const SolverMove move = UnpackMove(store.Move(at), key.Width());
    key.Decode(store.Key(store.Parent(at)), grid, elements);
    solution.moves.push_back(move);
    solution.clicks.push_back({move.column, move.row});
    solution.clicks.push_back(*DirectionClick(grid, move));
  }
}

void Report(SolverProgress* progress, const PositionStore& store, int depth) {
  if (!progress) return;
  progress->positions.store(static_cast<int64_t>(store.Size()), std::memory_order_relaxed);
  progress->depth.store(depth, std::memory_order_relaxed);
}

}  // namespace

SolverPosition LevelStartPosition(const Grid& layout, const GateTable& gates) {
  HeadlessEngine headless(layout, gates);
  headless.StartLevel();
  return {layout, headless.level().grid, headless.level().elements, gates};
}

SolverPosition CurrentPosition(const Level& level) {
  const Grid& grid = level.grid;
  SolverPosition position{Grid(grid.Width(), grid.Height()), grid, level.elements, level.gates};
  for (int r = 0; r < grid.Height(); ++r)
    for (int c = 0; c < grid.Width(); ++c) {
      int byte = level.RecordByte(c, r);
      if (byte >= code::kVisitMark) byte -= code::kVisitMark;
      position.layout.Set(c, r, byte);
    }
  return position;
}

std::optional<BoardClick> DirectionClick(const Grid& grid, const SolverMove& move) {
  if (move.direction < 0 || move.direction > 3) return std::nullopt;
  const int dx = kStepX[move.direction], dy = kStepY[move.direction];
  std::optional<BoardClick> farthest;
  for (int c = move.column + dx, r = move.row + dy; grid.Contains(c, r); c += dx, r += dy)
    if (!IsBlock(grid.At(c, r))) farthest = BoardClick{c, r};
  return farthest;
}

Solution Solve(const SolverPosition& start, const SolverLimits& limits, SolverProgress* progress) {
  Solution solution;
  // Positions are numbered in 32 bits.
  const int64_t maxPositions = std::min<int64_t>(limits.maxPositions, PositionStore::kNone - 1);
  const PositionKey key(start);
  PositionStore store(key.Bytes());
  std::vector<uint8_t> candidate(key.Bytes());
  auto finish = [&](SolveResult result, int depth) {
    solution.result = result;
    solution.positions = static_cast<int64_t>(store.Size());
    solution.depth = depth;
    solution.bytesUsed = store.BytesUsed();
    Report(progress, store, depth);
    return solution;
  };

  HeadlessEngine headless(start.layout, start.gates);
  if (!key.Encode(start.grid, start.elements, candidate.data()))
    return finish(SolveResult::Unknown, 0);
  store.Add(candidate.data(), PositionStore::kNone, 0);
  Grid grid, elements;
  if (key.Decode(store.Key(0), grid, elements) == 0) return finish(SolveResult::Solved, 0);

  Grid checkGrid, checkElements;
  std::vector<int> blockCells;
  int depth = 0;
  size_t depthEnd = 1;  // the first position one move deeper
  for (uint32_t at = 0; at < store.Size(); ++at) {
    if (at == depthEnd) {
      ++depth;
      depthEnd = store.Size();
    }
    if (progress) {
      if (progress->cancel.load(std::memory_order_relaxed))
        return finish(SolveResult::Cancelled, depth);
      Report(progress, store, depth);
    }
    const int blocks = key.Decode(store.Key(at), grid, elements);
    blockCells.clear();
    const auto& cells = grid.Cells();
    for (size_t i = 0; i < cells.size(); ++i)
      if (IsBlock(cells[i])) blockCells.push_back(static_cast<int>(i));

    for (const int index : blockCells) {
      for (int d = 0; d < 4; ++d) {
        const SolverMove move{index % grid.Width(), index / grid.Width(), d};
        const auto send = DirectionClick(grid, move);
        if (!send) continue;
        headless.SetPosition(grid, elements, blocks);
        ++solution.movesRun;
        if (!headless.Play({move.column, move.row}, *send)) continue;  // "Stuck": not followed
        const Level& played = headless.level();
        if (!key.Encode(played.grid, played.elements, candidate.data())) continue;
        if (limits.checkKeys) {
          key.Decode(candidate.data(), checkGrid, checkElements);
          if (!(checkGrid == played.grid) || !(checkElements == played.elements)) {
            solution.keyMismatch = true;
            return finish(SolveResult::Unknown, depth);
          }
        }
        const bool mayAdd = static_cast<int64_t>(store.Size()) < maxPositions &&
                            store.BytesAfterGrowth() <= limits.maxBytes;
        const auto added = store.Add(candidate.data(), at, PackMove(index, d), mayAdd);
        if (added.index == PositionStore::kNone) return finish(SolveResult::Unknown, depth);
        if (added.fresh && headless.Solved()) {
          TraceBack(store, key, added.index, solution);
          return finish(SolveResult::Solved, depth + 1);
        }
      }
    }
  }
  return finish(SolveResult::Unsolvable, depth);
}

Hint FindHint(const SolverPosition& position, const SolverLimits& limits,
              SolverProgress* progress) {
  const Solution solution = Solve(position, limits, progress);
  Hint hint;
  hint.result = solution.result;
  hint.positions = solution.positions;
  hint.movesLeft = static_cast<int>(solution.moves.size());
  if (solution.result == SolveResult::Solved && !solution.moves.empty()) {
    hint.move = solution.moves.front();
    hint.toSelect = solution.clicks[0];
    hint.toSend = solution.clicks[1];
  }
  return hint;
}

}  // namespace merro
