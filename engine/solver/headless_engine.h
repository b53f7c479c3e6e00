// The engine as the solver runs it: on the null front end, on a level held in memory, with
// every "Stuck" question answered so that the move ends and the level's time left out.
#pragma once

#include "engine/engine.h"
#include "engine/level.h"
#include "engine/null_host.h"
#include "engine/solver/solver.h"

namespace merro {

class HeadlessEngine {
 public:
  HeadlessEngine(const Grid& layout, const GateTable& gates);
  HeadlessEngine(const HeadlessEngine&) = delete;
  HeadlessEngine& operator=(const HeadlessEngine&) = delete;

  // The level start: the element layer built and the level-start zotting run.
  void StartLevel();
  // Puts the engine in a position between two moves.
  void SetPosition(const Grid& grid, const Grid& elements, int blocks);
  // Plays one move as its two clicks. False when it was cut off by the "Stuck" question; the
  // engine is then made ready for the next move.
  bool Play(BoardClick select, BoardClick send);
  bool Solved() const { return null_.host.outcome == PlayOutcome::Solved; }

  const Level& level() const { return null_.level; }

 private:
  Grid layout_;
  GateTable gates_;
  NullEngine null_;
};

}  // namespace merro
