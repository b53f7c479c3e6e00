// The move driver, the slide, the arrival at each stop with its chain of one-way arrows, the
// two cycle detections and the end-of-move test.
#include <algorithm>

#include "engine/engine.h"
#include "engine/messages.h"

namespace merro {

namespace {

// The lock a block of code k opens by being pushed against it.
int OwnLock(int k) { return k + code::kFirstLock - code::kFirstBlock; }

}  // namespace

bool Engine::MoveEnds() const { return !run_.LevelActive || moveState_ == MoveState::StopAsked; }

bool Engine::OwnLockAhead(Cell at) const {
  const int d = currentDirection_;
  return d >= 0 && level_.grid.AtOrWall(at.column + kStepX[d], at.row + kStepY[d]) ==
                       OwnLock(level_.grid.AtOrWall(at.column, at.row));
}

bool Engine::RunMove(Cell from, Cell& start) {
  start = from;
  // The carrier's cell, given on from each step that knows it rather than worked out again from
  // its pixels.
  Cell now = from;
  for (;;) {
    const Cell before = now;
    now = Slide(before);
    const bool moved = !(now == before);
    // A block that did not move goes on only to open its own lock just ahead.
    if (!moved && !OwnLockAhead(now)) break;
    standsStill_ = !moved;
    Arrival(now);
    if (MoveEnds()) {
      moveState_ = MoveState::CutOff;
      return false;
    }
    if (!level_.carrier.visible) break;
    requestedDirection_ = currentDirection_;
    now = CarrierCell();  // an element may have moved it
  }
  if (level_.carrier.visible) {
    moveEndOnly_ = true;
    Arrival(now);
    moveEndOnly_ = false;
    if (MoveEnds()) {
      moveState_ = MoveState::CutOff;
      return false;
    }
  }
  return true;
}

Engine::Cell Engine::Slide(Cell from) {
  const int d = requestedDirection_;
  if (d == kNoDirection) return from;
  // Every move ends with a slide against what stopped it: seen here in one look.
  const int ahead = level_.grid.AtOrWall(from.column + kStepX[d], from.row + kStepY[d]);
  if (ahead != code::kEmpty && !IsEnterable(ahead)) {
    currentDirection_ = d;
    requestedDirection_ = kNoDirection;
    return from;
  }
  return SlideOn(from, d);
}

[[gnu::noinline]] Engine::Cell Engine::SlideOn(Cell from, int d) {
  Cell to = from;
  if (level_.grid.Contains(from.column, from.row)) {
    // The edge of the grid stops the run as a wall would.
    const int run = level_.grid.EmptyRun(from.column, from.row, d);
    to.column += kStepX[d] * run;
    to.row += kStepY[d] * run;
  } else {
    while (level_.grid.AtOrWall(to.column + kStepX[d], to.row + kStepY[d]) == code::kEmpty) {
      to.column += kStepX[d];
      to.row += kStepY[d];
    }
  }
  if (IsEnterable(level_.grid.AtOrWall(to.column + kStepX[d], to.row + kStepY[d]))) {
    to.column += kStepX[d];
    to.row += kStepY[d];
  }
  if (!(to == from)) MoveBlock(from, to);
  currentDirection_ = d;
  requestedDirection_ = kNoDirection;
  return to;
}

void Engine::MoveBlock(Cell from, Cell to) {
  FlushSoundNoWait();
  level_.grid.Set(to.column, to.row, level_.grid.At(from.column, from.row));
  RestoreCell(from.column, from.row);
  AnimateSlide(from, to);
}

void Engine::Arrival(Cell at) {
  if (!moveEndOnly_) {
    if (!standsStill_) {
      int byte = 0;
      if (!ArrivalLoop(byte, at)) return;
      const auto [a, b] = at;
      if (byte >= code::kFirstGate && byte <= code::kBackArrow) {
        if (CycleTest(a, b)) ElementAction(byte, a, b);
        return;
      }
      const int element = ElementAt(a, b);
      if (IsTool(element)) {
        ToolAction(element, a, b);
        return;
      }
    }
    standsStill_ = false;
    // Mostly there is no lock ahead to open: looked at here before the opening is tried.
    if (OwnLockAhead(at) && TryOpenLock(at.column, at.row)) return;
  }
  EndOfMoveTest(at.column, at.row);
}

bool Engine::ArrivalLoop(int& byte, Cell& at) {
  visitMarks_.clear();
  bool asked = false;
  bool lastArrowMoved = false;
  for (;;) {
    moveState_ = MoveState::Waiting;
    LetEventsRun();
    if (run_.CardShown) host_.RaiseCard();
    if (MoveEnds()) return false;
    moveState_ = MoveState::Idle;

    const Cell here = CarrierCell();
    at = here;
    byte = RecordByte(here.column, here.row);
    if (IsOneWayArrow(byte)) {
      SetPendingSound(wave::kMetal);
      requestedDirection_ = byte - code::kArrowUp;
      const Cell now = Slide(here);
      // The mark goes on after the slide, so the cell left was restored from the plain byte.
      if (uint8_t* cell = level_.RecordCell(here.column, here.row)) {
        *cell = static_cast<uint8_t>(byte + code::kVisitMark);
        visitMarks_.push_back(here);
      }
      lastArrowMoved = !(now == here);
      continue;
    }
    if (!visitMarks_.empty()) TakeOffVisitMarks();
    if (byte < code::kVisitMark || !lastArrowMoved) return true;
    // Back on an arrow passed earlier in this chain: the block runs in a ring of arrows.
    if (!asked) {
      if (!AskStuckAndGoOn()) return false;
      asked = true;
    }
  }
}

void Engine::TakeOffVisitMarks() {
  for (const Cell cell : visitMarks_) {
    uint8_t* marked = level_.RecordCell(cell.column, cell.row);
    if (marked && *marked >= code::kVisitMark)
      *marked = static_cast<uint8_t>(*marked - code::kVisitMark);
  }
  visitMarks_.clear();
}

bool Engine::CycleTest(int a, int b) {
  if (cycleTableOff_) return true;
  const int k = level_.grid.AtOrWall(a, b);
  const int d = currentDirection_;
  if (!IsBlock(k) || d < 0) return true;
  auto record = std::find_if(cycleTable_.begin(), cycleTable_.end(),
                             [&](const CycleRecord& r) { return r.column == a && r.row == b; });
  if (record == cycleTable_.end()) {
    cycleTable_.push_back({a, b, 0});
    record = cycleTable_.end() - 1;
  }
  const uint32_t bit = uint32_t{1} << ((k - code::kFirstBlock) * 4 + d);
  if ((record->seen & bit) == 0) {
    record->seen |= bit;
    return true;
  }
  // Here before with the same colour and direction: the block would circle for ever.
  if (!AskStuckAndGoOn()) return false;
  cycleTableOff_ = true;
  return true;
}

bool Engine::AskStuckAndGoOn() {
  // The move waits for the answer as it waits for events: the countdown may run out meanwhile,
  // and the Start or Stop that follows must end this move, not leave it on a new level.
  moveState_ = MoveState::Waiting;
  const Answer answer =
      host_.Ask(text::kStuckQuestion, Buttons::YesNo, Icon::Question, text::kStuckTitle);
  if (MoveEnds()) return false;
  if (answer == Answer::Yes) {
    host_.RestartLevel();
    return false;
  }
  moveState_ = MoveState::Idle;
  return true;
}

void Engine::EndOfMoveTest(int a, int b) {
  ClearCycleTable();
  const int k = level_.grid.AtOrWall(a, b);
  if (IsBlock(k) && HasNeighbourOfCode(a, b, k)) {
    ZotInPlay(a, b);
    return;
  }
  const auto under = [&] {
    const int byte = RecordByte(a, b);
    return byte >= code::kVisitMark ? byte - code::kVisitMark : byte;
  };
  const bool bump = !moveEndOnly_ && !IsOneWayArrow(under()) && HostSoundOn();
  if (bump) {
    FlushSoundToEnd();
    PlaySound(wave::kBump, false);
  } else {
    FlushSoundNoWait();
  }
}

void Engine::RestingBumpTest(int a, int b) {
  const int d = currentDirection_;
  if (d < 0) return;
  const int k = level_.grid.AtOrWall(a, b);
  const int ahead = level_.grid.AtOrWall(a + kStepX[d], b + kStepY[d]);
  const bool obstacle = (ahead >= code::kFirstBlock && ahead <= code::kLastWall) ||
                        (IsLock(ahead) && ahead != OwnLock(k));
  if (obstacle && !HasNeighbourOfCode(a, b, k) && HostSoundOn()) PlaySound(wave::kBump, false);
}

}  // namespace merro
