// The move list of a level run: a move's changes kept as the cells it changed.
#include "game/move_list.h"

#include <algorithm>
#include <cassert>

namespace merro {

void MoveList::Clear() {
  records_.clear();
  next_ = 0;
  pending_.reset();
  redoing_ = false;
  replayedAnswers_ = 0;
}

void MoveList::Begin(const Level& level, Click select, Click send, MoveInLog log) {
  Pending pending{MoveRecord{select, send, {}, level.BlocksLeft, 0, 0, log}, level.grid,
                  level.elements};
  pending_ = std::move(pending);
  replayedAnswers_ = 0;
}

bool MoveList::StuckNoOnReplay() {
  if (!pending_ || !redoing_ || next_ >= records_.size()) return false;
  if (replayedAnswers_ >= records_[next_].stuckAnsweredNo) return false;
  ++replayedAnswers_;
  ++pending_->record.stuckAnsweredNo;
  return true;
}

void MoveList::StuckAnsweredNo() {
  if (pending_) ++pending_->record.stuckAnsweredNo;
}

void MoveList::Finish(const Level& level, int timeAdjustment) {
  if (!pending_) return;
  Pending& p = *pending_;
  const auto& before = p.grid.Cells();
  const auto& after = level.grid.Cells();
  const auto& elementsBefore = p.elements.Cells();
  const auto& elementsAfter = level.elements.Cells();
  // A move changes neither the size of the grid nor that of the element layer.
  if (before.size() == after.size() && elementsBefore.size() == elementsAfter.size() &&
      before.size() == elementsBefore.size()) {
    for (size_t i = 0; i < before.size(); ++i)
      if (before[i] != after[i] || elementsBefore[i] != elementsAfter[i])
        p.record.changed.push_back({static_cast<int32_t>(i), before[i], elementsBefore[i]});
  }
  p.record.timeAdjustment = timeAdjustment;
  if (redoing_ && next_ < records_.size()) {
    records_[next_] = std::move(p.record);
  } else {
    records_.resize(next_);
    records_.push_back(std::move(p.record));
  }
  ++next_;
  redoing_ = false;
  pending_.reset();
  replayedAnswers_ = 0;
}

const MoveRecord& MoveList::Undo(Level& level) {
  assert(CanUndo());
  const MoveRecord& record = records_[--next_];
  const int width = level.grid.Width();
  for (const MoveRecord::CellBefore& cell : record.changed) {
    const int c = cell.index % width, r = cell.index / width;
    level.grid.Set(c, r, cell.grid);
    level.elements.Set(c, r, cell.element);
  }
  level.BlocksLeft = record.blocksBefore;
  // The clock is not rewound; only what the move's time tools did is taken back.
  if (level.SecondsLeft > 0 && record.timeAdjustment != 0)
    level.SecondsLeft = std::max(1, level.SecondsLeft - record.timeAdjustment);
  return record;
}

const MoveRecord& MoveList::StartRedo() {
  assert(CanRedo());
  redoing_ = true;
  return records_[next_];
}

}  // namespace merro
