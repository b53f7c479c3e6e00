// The moves of one level run, in order, as undo and redo need them: for each move the cells it
// changed as they were before it, the blocks left before it and the seconds its time tools
// added or took, with the two clicks that made it, the "Stuck" answers given during it and
// where it lies in the logging file.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/click_codec.h"
#include "engine/level.h"

namespace merro {

// Where a move lies in the logging file, as the logging layer told it. The game only keeps it
// with the move, for the logging layer to take the move back there too.
struct MoveInLog {
  // Recorded: the stretch of click lines at the end of the file that its line went into (0: not
  // recorded), and where the line of the click that set the block going begins.
  struct Recorded {
    uint64_t stretch = 0;
    int64_t at = 0;
    bool operator==(const Recorded&) const = default;
  };
  // Played from a log: the layout of the file then (0: not played), the start of the log it
  // was played from, where its line begins and where the next one does.
  struct Played {
    uint64_t layout = 0;
    int64_t log = 0;
    int64_t at = 0;
    int64_t end = 0;
    bool operator==(const Played&) const = default;
  };
  Recorded recorded;
  Played played;
  bool operator==(const MoveInLog&) const = default;
};

struct MoveRecord {
  Click select;  // the block the move sent, at its cell before the move
  Click send;    // the click that gave it its direction
  struct CellBefore {
    int32_t index;  // row * width + column
    int16_t grid;
    int16_t element;
  };
  std::vector<CellBefore> changed;  // every cell of the grid or element layer the move changed
  int blocksBefore = 0;
  int timeAdjustment = 0;   // seconds added by time tools, less seconds taken
  int stuckAnsweredNo = 0;  // "Stuck" questions answered No during the move (Yes ends it)
  MoveInLog log;
};

class MoveList {
 public:
  // A level started, stopped, solved or run out of time: no move to undo or redo.
  void Clear();
  bool CanUndo() const { return next_ > 0; }
  bool CanRedo() const { return next_ < records_.size(); }
  size_t Size() const { return next_; }

  // A move begins on `level` between moves: the block at `select` sent by a click at `send`,
  // whose line went into the logging file as `log` says.
  void Begin(const Level& level, Click select, Click send, MoveInLog log = {});
  // The "Stuck" question of the move begun: true while a move is played again that was given
  // the answer No then, so that it gets No again without being asked; otherwise false, and the
  // player is asked.
  bool StuckNoOnReplay();
  // The player answered the question No: the move goes on and remembers the answer.
  void StuckAnsweredNo();
  // The move begun has ended as `level` shows. A new move drops the moves that could have been
  // redone; a redone move takes its own place again.
  void Finish(const Level& level, int timeAdjustment);
  // The move begun does not count (it was cut off, or the level was started again meanwhile).
  void Abandon() {
    pending_.reset();
    redoing_ = false;
    replayedAnswers_ = 0;
  }

  // Puts `level` back as it was before the last move and returns that move; the caller redraws.
  const MoveRecord& Undo(Level& level);
  // The move that Redo plays again; the next Finish takes its place.
  const MoveRecord& StartRedo();
  // The move played last (CanUndo), and the one Redo would play (CanRedo).
  const MoveRecord& Last() const { return records_[next_ - 1]; }
  const MoveRecord& Next() const { return records_[next_]; }
  // The logging layer's note that the move played last was played from a log.
  void SetLastPlayed(const MoveInLog::Played& played) { records_[next_ - 1].log.played = played; }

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
  int replayedAnswers_ = 0;  // the answers of the move being redone given back so far
};

}  // namespace merro
