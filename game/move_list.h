// The moves of one level run, in order, as undo and redo need them: for each move the cells it
// changed as they were before it, the blocks left before it and the seconds its time tools
// added or took, with the two clicks that made it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/click_codec.h"
#include "engine/level.h"

namespace merro {

struct MoveRecord {
  ClickCell select;  // the block the move sent, at its cell before the move
  ClickCell send;    // the click that gave it its direction
  struct CellBefore {
    int32_t index;  // row * width + column
    int16_t grid;
    int16_t element;
  };
  std::vector<CellBefore> changed;  // every cell of the grid or element layer the move changed
  int blocksBefore = 0;
  int timeAdjustment = 0;  // seconds added by time tools, less seconds taken
};

class MoveList {
 public:
  // A level started, stopped, solved or run out of time: no move to undo or redo.
  void Clear();
  bool CanUndo() const { return next_ > 0; }
  bool CanRedo() const { return next_ < records_.size(); }
  size_t Size() const { return next_; }

  // A move begins on `level` between moves: the block at `select` sent by a click at `send`.
  void Begin(const Level& level, ClickCell select, ClickCell send);
  // The move begun has ended as `level` shows. A new move drops the moves that could have been
  // redone; a redone move takes its own place again.
  void Finish(const Level& level, int timeAdjustment);
  // The move begun does not count (it was cut off, or the level was started again meanwhile).
  void Abandon() {
    pending_.reset();
    redoing_ = false;
  }

  // Puts `level` back as it was before the last move and returns that move; the caller redraws.
  const MoveRecord& Undo(Level& level);
  // The move that Redo plays again; the next Finish takes its place.
  const MoveRecord& StartRedo();

 private:
  struct Pending {
    MoveRecord record;
    Grid grid;
    Grid elements;
  };
  std::vector<MoveRecord> records_;
  size_t next_ = 0;  // records_[0, next_) were played, the rest can be redone
  std::optional<Pending> pending_;
  bool redoing_ = false;
};

}  // namespace merro
