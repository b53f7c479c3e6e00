// The click procedure, the single entry of every move, and the clicks the engine issues itself
// after a move: blocks waiting on arrows set going, the moved block selected again.
#include <algorithm>

#include "engine/engine.h"
#include "engine/messages.h"

namespace merro {

namespace {

// Floor division: a pixel left of or above the board lies in a negative cell.
int CellOf(int pixel) {
  return pixel >= 0 ? pixel / kCellPixels : -((-pixel + kCellPixels - 1) / kCellPixels);
}

// The neighbours of a freed cell in the order they are looked at (above, right, below, left),
// and the one-way arrow under a neighbour's block that points at the freed cell.
constexpr int kAroundX[4] = {0, 1, 0, -1};
constexpr int kAroundY[4] = {-1, 0, 1, 0};
constexpr int kArrowTowards[4] = {code::kArrowDown, code::kArrowLeft, code::kArrowUp,
                                  code::kArrowRight};

}  // namespace

void Engine::ClickCell(int column, int row) {
  // Far-off cells (a damaged move line) stay far off without overflowing the pixel position.
  constexpr int kFar = 1 << 20;
  const Cell cell{std::clamp(column, -1, kFar), std::clamp(row, -1, kFar)};
  clickX_ = cell.column * kCellPixels;
  clickY_ = cell.row * kCellPixels;
  RunClick(cell);
}

void Engine::ClickAt(int x, int y) {
  clickX_ = x;
  clickY_ = y;
  RunClick({CellOf(x), CellOf(y)});
}

void Engine::RunClick(Cell cell) {
  // Each click that ran a move leaves a frame for what follows its move. A click issued from a
  // frame runs at the frame's depth + 1 and may leave a frame of its own, so the nesting lives
  // here on the heap, however many blocks set each other going. The stack is the engine's, kept
  // from click to click; this click's frames are those above `base`, so that a click run from
  // the events a move lets run works above them and leaves them as it found them.
  const int baseDepth = clickDepth_;
  if (baseDepth == 0) moveBegun_ = false;
  const size_t base = postMoves_.size();
  Cell start;
  if (ClickSteps(cell, start) && !FinishPlainMove(start)) PushPostMove(start);
  while (postMoves_.size() > base) {
    // Not kept across the calls below that may let a click run (and the stack grow).
    PostMove& top = postMoves_.back();
    clickDepth_ = top.depth;
    if (top.clickIssued) {
      top.clickIssued = false;
      // A move cut off in an issued click ends every click around it at once.
      if (moveState_ == MoveState::CutOff) {
        postMoves_.pop_back();
        continue;
      }
    }
    Cell target;
    if (!NextIssuedClick(postMoves_.back(), target)) {
      postMoves_.pop_back();
      continue;
    }
    postMoves_.back().clickIssued = true;
    clickDepth_ = postMoves_.back().depth + 1;
    clickX_ = target.column * kCellPixels;
    clickY_ = target.row * kCellPixels;
    if (ClickSteps(target, start) && !FinishPlainMove(start)) PushPostMove(start);
  }
  clickDepth_ = baseDepth;
  if (baseDepth == 0 && moveBegun_) {
    moveBegun_ = false;
    if (!quietHost_) host_.MoveFinished();
  }
}

bool Engine::FinishPlainMove(Cell start) {
  if (!openedLocks_.empty() || !level_.carrier.visible) return false;
  if (IsInnerCell(start.column, start.row) && WaitingBlockAround(start)) return false;
  // The frame's phases as NextIssuedClick would go through them: no cell freed with a block
  // waiting by it, no lock, the block there to be selected again at the next depth.
  const int depth = clickDepth_;
  const Cell final = CarrierCell();
  if (IsBlock(level_.grid.AtOrWall(final.column, final.row))) {
    clickDepth_ = depth + 1;
    clickX_ = final.column * kCellPixels;
    clickY_ = final.row * kCellPixels;
    Cell unused;
    ClickSteps(final, unused);  // a block's cell: it is selected, no move runs
    clickDepth_ = depth;
    if (moveState_ == MoveState::CutOff) return true;
  }
  if (level_.BlocksLeft == 0 && depth == 0) host_.LevelSolved();
  return true;
}

void Engine::PushPostMove(Cell start) {
  // Made in place: a frame copied in from the stack was read back as wide words just after
  // being written field by field.
  PostMove& move = postMoves_.emplace_back();
  move.depth = clickDepth_;
  move.start = start;
  move.survived = level_.carrier.visible;
  move.final = CarrierCell();
  move.finalCode = level_.grid.AtOrWall(move.final.column, move.final.row);
}

bool Engine::ClickSteps(Cell cell, Cell& start) {
  const auto [c, r] = cell;
  if (moveState_ == MoveState::CutOff) moveState_ = MoveState::Idle;
  if (moveState_ != MoveState::Idle || !level_.grid.Contains(c, r) || !run_.LevelActive ||
      run_.EditState != EditStateValue::None || HostPaused())
    return false;
  if (clickDepth_ == 0 && HostRecordsMoves()) host_.RecordMove({c, r});

  if (IsBlock(level_.grid.At(c, r))) {
    SelectBlock(c, r);
    return false;
  }
  if (!level_.carrier.visible) {
    Refuse();
    return false;
  }
  const int sc = level_.carrier.Column();
  const int sr = level_.carrier.Row();
  if (c != sc && r == sr) {
    requestedDirection_ = c < sc ? kLeft : kRight;
  } else if (c == sc) {
    requestedDirection_ = r > sr ? kDown : kUp;
  } else {
    Refuse();
    return false;
  }
  // The one place where a move of the player (or of a log played back) begins.
  if (clickDepth_ == 0) {
    ++run_.MovesMade;
    moveBegun_ = true;
    timeAdjustment_ = 0;
    if (!quietHost_) host_.MoveCounted();
  }
  return RunMove({sc, sr}, start);
}

void Engine::Refuse() {
  if (HostSoundOn()) PlaySound(wave::kRefusal, false);
}

bool Engine::NextIssuedClick(PostMove& move, Cell& target) {
  using Phase = PostMove::Phase;
  for (;;) {
    if (move.freedBusy) {
      if (NextClickAroundFreedCell(move, target)) return true;
      move.freedBusy = false;
    }
    // The phases follow one another in this order; each goes on into the next unless it has a
    // freed cell to work on first (tested as plain branches, which the processor foresees far
    // better than a jump through a table of cases).
    if (move.phase == Phase::StartCell) {
      move.phase = Phase::LocksBegin;
      StartFreedCell(move, move.start);
      continue;
    }
    if (move.phase == Phase::LocksBegin) {
      move.phase = Phase::Locks;
      move.lockIndex = static_cast<int>(openedLocks_.size()) - 1;
    }
    if (move.phase == Phase::Locks) {
      // The list is read as it stands now: a block set going empties it after using every
      // cell in it, the cells of this move's locks included.
      if (move.lockIndex >= 0 && move.lockIndex < static_cast<int>(openedLocks_.size())) {
        StartFreedCell(move, openedLocks_[move.lockIndex--]);
        continue;
      }
      openedLocks_.clear();
      move.phase = move.survived ? Phase::Reselect : Phase::Vanished;
    }
    if (move.phase == Phase::Vanished) {
      if (move.vanishedIndex < 4) {
        const int i = move.vanishedIndex++;
        StartFreedCell(move, {move.final.column + kAroundX[i], move.final.row + kAroundY[i]});
        continue;
      }
      move.phase = Phase::Reselect;
    }
    if (move.phase == Phase::Reselect) {
      move.phase = Phase::Done;
      if (move.survived &&
          level_.grid.AtOrWall(move.final.column, move.final.row) == move.finalCode &&
          IsBlock(move.finalCode)) {
        target = move.final;
        return true;
      }
    }
    if (level_.BlocksLeft == 0 && move.depth == 0) host_.LevelSolved();
    return false;
  }
}

void Engine::StartFreedCell(PostMove& move, Cell cell) {
  move.freedBusy = true;
  move.freed = cell;
  move.neighbour = 0;
  move.clickStep = 0;
}

bool Engine::WaitingBlockAround(Cell o) const {
  const int16_t* cell = level_.grid.CellAt(o.column, o.row);
  const ptrdiff_t w = level_.grid.Width();
  const int16_t around[4] = {cell[-w], cell[1], cell[w], cell[-1]};
  for (int n = 0; n < 4; ++n)
    if (IsBlock(around[n]) &&
        RecordByte(o.column + kAroundX[n], o.row + kAroundY[n]) == kArrowTowards[n])
      return true;
  return false;
}

bool Engine::NextClickAroundFreedCell(PostMove& move, Cell& target) {
  const Cell o = move.freed;
  if (!IsInnerCell(o.column, o.row)) return false;
  // The neighbours of an inner cell are inside the grid. Mostly none of them is a block waiting
  // to go there: seen in one look before any is worked on, nothing runs between the looks, so
  // they are the looks that the steps below would take.
  if (move.neighbour == 0 && move.clickStep == 0 && !WaitingBlockAround(o)) return false;
  while (move.neighbour < 4) {
    const int n = move.neighbour;
    const Cell next{o.column + kAroundX[n], o.row + kAroundY[n]};
    switch (move.clickStep) {
      case 0:
        if (IsBlock(level_.grid.At(next.column, next.row)) &&
            RecordByte(next.column, next.row) == kArrowTowards[n]) {
          move.clickStep = 1;
          target = next;  // selects the waiting block
          return true;
        }
        ++move.neighbour;
        break;
      case 1:
        move.clickStep = 2;
        target = o;  // sends it towards the freed cell
        return true;
      default:
        move.clickStep = 0;
        ++move.neighbour;
        break;
    }
  }
  return false;
}

}  // namespace merro
