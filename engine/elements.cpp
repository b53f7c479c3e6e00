// What each element does to a block on it or pushed against it, how blocks vanish in play, and
// the zotting of like blocks that start side by side.
#include <algorithm>

#include "engine/engine.h"
#include "engine/messages.h"

namespace merro {

namespace {

constexpr int kSecondsBonus = 31;    // with the tick that follows: 30 seconds more
constexpr int kSecondsPenalty = 29;  // with the tick that follows: 30 seconds less
constexpr int kEveryFrame = 1;
constexpr int kEverySecondFrame = 2;

}  // namespace

void Engine::ElementAction(int byte, int a, int b) {
  const int k = level_.grid.AtOrWall(a, b);
  const int d = currentDirection_;
  if (IsGate(byte)) {
    GateAction(byte, a, b);
  } else if (IsPasser(byte)) {
    if (byte - code::kFirstPasser + 1 == k)
      RestingBumpTest(a, b);
    else
      TurnBackWithSound();
  } else if (IsChanger(byte)) {
    const int colour = byte - code::kFirstChanger + 1;
    SetPendingSound(wave::kChanger);
    level_.grid.Set(a, b, colour);
    board_.CarrierFromTile(colour - 1);
    board_.DrawTile(colour - 1, a * kCellPixels, b * kCellPixels);
    board_.Repaint();
    board_.RepaintCarrier();
  } else if (byte == code::kVerticalPass) {
    if (d == kLeft || d == kRight)
      TurnBackWithSound();
    else
      RestingBumpTest(a, b);
  } else if (byte == code::kHorizontalPass) {
    if (d == kUp || d == kDown)
      TurnBackWithSound();
    else
      RestingBumpTest(a, b);
  } else if (byte == code::kBackArrow) {
    TurnBackWithSound();
  }
}

void Engine::TurnBackWithSound() {
  currentDirection_ = TurnBack(currentDirection_);
  SetPendingSound(wave::kMetal);
}

void Engine::GateAction(int byte, int a, int b) {
  const int g = byte - code::kFirstGate + 1;
  const int k = level_.grid.AtOrWall(a, b);
  const GatePlace partner = level_.gates.Partner(g, a, b);
  // An empty slot reads as a wall, so a gate without a partner is passed over.
  const bool partnerFree = level_.grid.AtOrWall(partner.column, partner.row) == byte;
  if (!partnerFree || k != g) {
    RestingBumpTest(a, b);
    return;
  }
  SetPendingSound(wave::kGate);
  board_.DrawTile(byte - 1, a * kCellPixels, b * kCellPixels);
  level_.grid.Set(a, b, byte);
  MoveCarrierTo(partner.column, partner.row);
  level_.grid.Set(partner.column, partner.row, k);
  board_.PutCarrier(level_.carrier.left, level_.carrier.top);
  board_.Repaint();
  board_.RepaintCarrier();
}

void Engine::ToolAction(int tool, int a, int b) {
  switch (tool) {
    case code::kTimeBonus:
    case code::kTimePenalty:
      TimeTool(tool, a, b);
      break;
    case code::kBlockEater:
      BlockEater(a, b);
      break;
    case code::kWallMaker:
      ClearCycleTable();
      SetPendingSound(wave::kWallMaker);
      level_.elements.Set(a, b, code::kMadeWall);
      break;
    default:
      break;
  }
}

void Engine::TimeTool(int tool, int a, int b) {
  SetPendingSound(tool == code::kTimeBonus ? wave::kTimeBonus : wave::kTimePenalty);
  level_.elements.Set(a, b, code::kEmpty);
  if (level_.SecondsLeft == 0) return;  // no time limit
  const int before = level_.SecondsLeft;
  if (tool == code::kTimeBonus)
    level_.SecondsLeft += kSecondsBonus;
  else
    level_.SecondsLeft = std::max(1, level_.SecondsLeft - kSecondsPenalty);
  timeAdjustment_ += level_.SecondsLeft - before;
  moveState_ = MoveState::Waiting;
  host_.ClockTick();
  if (run_.LevelActive && moveState_ != MoveState::StopAsked) moveState_ = MoveState::Idle;
}

void Engine::BlockEater(int a, int b) {
  level_.elements.Set(a, b, code::kEmpty);
  level_.grid.Set(a, b, code::kEmpty);
  --level_.BlocksLeft;
  ClearCycleTable();
  HideCarrier();
  if (HostSoundOn()) PlaySound(wave::kZot, false);
  const Cell eaten[] = {{a, b}};
  ShowFrames(eaten, code::kFirstFrame, kEveryFrame, Wait::EaterFrame);
  board_.Fill(a * kCellPixels, b * kCellPixels, kCellPixels, kCellPixels);
  board_.Repaint();
}

bool Engine::TryOpenLock(int a, int b) {
  const int d = currentDirection_;
  if (d < 0) return false;
  const int k = level_.grid.AtOrWall(a, b);
  const int lc = a + kStepX[d];
  const int lr = b + kStepY[d];
  if (!IsBlock(k) || level_.grid.AtOrWall(lc, lr) != k + code::kFirstLock - code::kFirstBlock)
    return false;
  level_.grid.Set(lc, lr, code::kEmpty);
  if (level_.elements.Contains(lc, lr)) level_.elements.Set(lc, lr, code::kEmpty);
  openedLocks_.push_back({lc, lr});
  if (HostSoundOn()) {
    FlushSoundToEnd();
    PlaySound(wave::kZot, false);
  }
  const Cell lock[] = {{lc, lr}};
  ShowFrames(lock, code::kFirstFrame, kEverySecondFrame, Wait::LockFrame);
  board_.Fill(lc * kCellPixels, lr * kCellPixels, kCellPixels, kCellPixels);
  board_.Repaint();
  return true;
}

void Engine::ZotInPlay(int a, int b) {
  const int k = level_.grid.AtOrWall(a, b);
  HideCarrier();
  if (HostSoundOn()) {
    FlushSoundToEnd();
    PlaySound(wave::kZot, false);
  }
  // The like neighbours and the block's own cell, which comes last; on the stack, as there are
  // five at most.
  Cell cells[5];
  size_t count = 0;
  for (const Cell n : {Cell{a + 1, b}, Cell{a - 1, b}, Cell{a, b + 1}, Cell{a, b - 1}})
    if (level_.grid.AtOrWall(n.column, n.row) == k) cells[count++] = n;
  cells[count++] = {a, b};
  const std::span<const Cell> zotted(cells, count);
  ShowFrames(zotted, code::kFirstFrame, kEveryFrame, Wait::ZotFrame);
  for (const Cell& cell : zotted) {
    RestoreCell(cell.column, cell.row);
    --level_.BlocksLeft;
  }
  board_.Repaint();
}

void Engine::ZotOnStart() {
  for (int r = 0; r < level_.grid.Height(); ++r) {
    for (int c = 0; c < level_.grid.Width(); ++c) {
      const int k = level_.grid.At(c, r);
      if (IsBlock(k) && HasNeighbourOfCode(c, r, k)) {
        startZotColour_ = k;
        if (!ZotGroupFrom(c, r)) return;
      }
    }
  }
  // Every play sets its own waiting, so the sound control needs no resetting here.
}

bool Engine::ZotGroupFrom(int column, int row) {
  const int level = startsAndStops_;
  // Depth first over the group, with the visits on the heap: a group may fill the whole level.
  struct Visit {
    Cell cell;
    int next;  // the next neighbour to visit: 0 right, 1 left, 2 above, 3 below; 4 none left
  };
  constexpr int kNextX[4] = {1, -1, 0, 0};
  constexpr int kNextY[4] = {0, 0, -1, 1};
  std::vector<Visit> stack;
  auto enter = [&](Cell cell) {
    int next = 4;
    if (level_.grid.AtOrWall(cell.column, cell.row) == startZotColour_) {
      PlaySound(wave::kZot, false);  // also with Sound off
      ShowFrames({&cell, 1}, code::kFirstFrame, kEverySecondFrame, Wait::StartZotFrame);
      RestoreCell(cell.column, cell.row);
      next = 0;
    }
    stack.push_back({cell, next});
  };
  enter({column, row});
  while (!stack.empty()) {
    Visit& top = stack.back();
    if (top.next < 4) {
      const int i = top.next++;
      enter({top.cell.column + kNextX[i], top.cell.row + kNextY[i]});
      continue;
    }
    stack.pop_back();
    LetEventsRun();
    if (startsAndStops_ != level) return false;
  }
  return true;
}

}  // namespace merro
