// The game engine: the click procedure, block motion, every element's action, the level-start
// zotting, drawing of the board and carrier, animation waits and sound effects.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/click_codec.h"
#include "engine/level.h"
#include "engine/level_grid.h"
#include "engine/run_state.h"
#include "platform/board_surface.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "platform/ui.h"

namespace merro {

// What the engine asks of the program around it. The game implements it; tests and the
// command-line tool give their own.
class EngineHost {
 public:
  EngineHost() = default;
  virtual ~EngineHost() = default;
  // Check marks of the menu.
  virtual bool Paused() = 0;
  virtual bool RecordMoves() = 0;
  virtual bool SoundOn() = 0;
  // Called for every accepted click at depth 0 while Record Moves is on.
  virtual void RecordMove(Click click) = 0;
  // Lets the waiting window events run once (the engine sets the move state -2 around it).
  virtual void ProcessEvents() = 0;
  // Brings the open level card to the front and paints it.
  virtual void RaiseCard() = 0;
  // A modal question (the "Stuck" question).
  virtual Answer Ask(const std::string& text, Buttons buttons, Icon icon,
                     const std::string& title) = 0;
  // StartLevel: the level again (the "Stuck" question answered Yes).
  virtual void RestartLevel() = 0;
  // A click at depth 0 ended with no block left.
  virtual void LevelSolved() = 0;
  // One tick of the level clock, run at once by the time tools.
  virtual void ClockTick() = 0;
  // A click at depth 0 has set the selected block going (RunState::MovesMade counts it).
  virtual void MoveCounted() {}
  // The click that set it going has returned, with everything the move set off done.
  virtual void MoveFinished() {}

  // A quiet host has every check mark off and does nothing when events may run or a move is
  // counted or finished: the engine asks it none of that, so that a move played on it calls it
  // only for what ends a level (a question, a solved level, a clock tick).
  bool Quiet() const { return quiet_; }

 protected:
  explicit EngineHost(bool quiet) : quiet_(quiet) {}

 private:
  bool quiet_ = false;
};

}  // namespace merro

namespace merro {

// Move states of the main window, with their stored values.
enum class MoveState : int16_t {
  Idle = 0,
  StopAsked = -1,  // a Start or a close asked the running move to end
  Waiting = -2,    // inside a move, letting events run
  CutOff = -3,
};

// Frame waits of the animations (the speed table).
enum class Wait { SlidePixel, ZotFrame, EaterFrame, LockFrame, StartZotFrame };

class Engine {
 public:
  // The engine plays on `level`, which stays its owner's: the engine keeps no copy of it.
  Engine(EngineHost& host, RunState& run, Level& level, BoardSurface& board, SoundPlayer& sound,
         Clock& clock, std::string programDir);

  // --- Move input ---
  MoveState moveState() const { return moveState_; }
  // The game flow's changes of the move state: a Start or a close asking a running move to end,
  // a search that lets events run as a move does.
  void SetMoveState(MoveState state) { moveState_ = state; }
  int ClickDepth() const { return clickDepth_; }
  int RequestedDirection() const { return requestedDirection_; }
  int CurrentDirection() const { return currentDirection_; }
  // The last click position, board pixels.
  int ClickX() const { return clickX_; }
  int ClickY() const { return clickY_; }

  // No direction, no move running, no click in progress (the main window's load).
  void ResetMoveInput() {
    requestedDirection_ = kNoDirection;
    currentDirection_ = kNoDirection;
    moveState_ = MoveState::Idle;
    clickDepth_ = 0;
  }

  // The click procedure at a board pixel: the single entry of every move.
  void ClickAt(int x, int y);
  // A click at (column, row): at the pixel (25 column, 25 row).
  void ClickCell(int column, int row);
  void ClickCell(Click click) { ClickCell(click.column, click.row); }
  // The seconds that the time tools of the last move (or the one running) added, less what they
  // took; the clock's own ticks are not counted.
  int MoveTimeAdjustment() const { return timeAdjustment_; }
  // Draws the board as the level now holds it, with the block at `selected` selected (none when
  // empty): a level put back between moves, without a slide.
  void ShowLevelAsItIs(std::optional<Click> selected);

  // --- Level start and stop ---
  // Empties the opened-lock list and the cycle table (every start and stop of a level does).
  void ClearMoveMemory();
  // The level-start zotting: removes every group of like blocks that start side by side. A
  // level started or stopped from the events it lets run ends it: the grid is no longer the one
  // it was zotting.
  void ZotOnStart();
  // The number of cells holding a block.
  int CountBlocks() const;
  void HideCarrier() { SetCarrierVisible(false); }
  // Gives the carrier a visibility (used when the game goes on after a pause).
  void SetCarrierVisible(bool visible) {
    level_.carrier.visible = visible;
    board_.ShowCarrier(visible);
  }

  // --- Drawing ---
  void DrawCell(int column, int row);
  void RestoreCell(int column, int row);
  // Clears the board and draws every non-zero cell (the drawing of RedrawBoard, without the fit).
  void DrawBoard();

  // --- Speed ---
  // -1 Auto; 0 to 2147482500 the turns of the counting loop per wait unit.
  int32_t Speed() const { return speedSetting_; }
  void SetSpeed(int32_t setting) { speedSetting_ = setting; }
  void WaitUnit(Wait kind);

  // --- Sound ---
  // Plays a wave file of the program directory (the Sound option is the caller's to check).
  void PlaySound(const std::string& file, bool wait);
  // Sets the pending sound, only while Sound is on.
  void SetPendingSound(const std::string& file);
  void FlushSoundNoWait() {
    if (!pendingSound_.empty()) PlayPendingSound(false);
  }
  void FlushSoundToEnd() {
    if (!pendingSound_.empty()) PlayPendingSound(true);
  }
  void ClearPendingSound();
  const std::string& PendingSound() const { return pendingSound_; }

 private:
  struct Cell {
    int column = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
  };
  // The part of a click that follows its move: setting waiting blocks going, selecting the block
  // again and the solved test. Kept as data on an explicit stack, because each block set going
  // runs a whole click of its own inside this one.
  struct PostMove {
    enum class Phase { StartCell, LocksBegin, Locks, Vanished, Reselect, Done };
    int depth = 0;
    Cell start;
    bool survived = false;
    Cell final;
    int finalCode = 0;
    Phase phase = Phase::StartCell;
    int lockIndex = 0;       // next entry of the opened-lock list, counting down
    int vanishedIndex = 0;   // next of the four cells around a vanished block
    bool freedBusy = false;  // a freed cell is being worked on
    Cell freed;
    int neighbour = 0;  // 0..3: above, right, below, left of the freed cell
    int clickStep = 0;  // 0 look at the neighbour, 1 give the direction, 2 done with it
    bool clickIssued = false;
  };
  struct CycleRecord {
    int column;
    int row;
    uint32_t seen;  // bit (colour - 1) * 4 + direction
  };

  // click.cpp
  // The click at `cell`, the cell of the click position (clickX_, clickY_).
  void RunClick(Cell cell);
  // Each returns whether there is a move that ran (from `start`, its frame to be made) or a
  // frame to work on (`move`) or a click to issue (`target`).
  bool ClickSteps(Cell cell, Cell& start);
  // The frame of the move that has just run from `start`.
  void PushPostMove(Cell start);
  // What follows the move that has just run from `start`, done at once where it is no more than
  // selecting the block again (mostly so): then there is no frame to make. Returns whether it
  // was so.
  bool FinishPlainMove(Cell start);
  bool NextIssuedClick(PostMove& move, Cell& target);
  bool NextClickAroundFreedCell(PostMove& move, Cell& target);
  // Whether a neighbour of the inner cell `o` holds a block on a one-way arrow pointing at it.
  bool WaitingBlockAround(Cell o) const;
  void StartFreedCell(PostMove& move, Cell cell);
  void SelectBlock(int column, int row);
  void Refuse();

  // motion.cpp
  // Runs the selected block's move, from the carrier's cell, given in `start`. Returns whether it
  // ran to its end (false when it was cut off).
  bool RunMove(Cell from, Cell& start);
  bool MoveEnds() const;
  // The selected block, at `from` (the carrier's cell), slid in the requested direction.
  // Returns the carrier's cell after it.
  Cell Slide(Cell from);
  Cell SlideOn(Cell from, int direction);
  // The block at `from` moved to `to`: the grid, the cell left and the animation.
  void MoveBlock(Cell from, Cell to);
  // Whether a block of the colour at `at` has its own lock just ahead in the current direction.
  bool OwnLockAhead(Cell at) const;
  // What follows a stop at `at`, the carrier's cell.
  void Arrival(Cell at);
  // The chain of one-way arrows from the carrier's cell; `at` is where it ended.
  bool ArrivalLoop(int& byte, Cell& at);
  bool CycleTest(int a, int b);
  // The "Stuck" question; false when the move is to end (Yes restarts the level).
  bool AskStuckAndGoOn();
  void TakeOffVisitMarks();
  void EndOfMoveTest(int a, int b);
  void RestingBumpTest(int a, int b);
  bool HasNeighbourOfCode(int a, int b, int k) const {
    if (IsInnerCell(a, b)) {
      // Every move ends here, mostly away from the edge: the four cells read without a bounds
      // test each.
      const int16_t* cell = level_.grid.CellAt(a, b);
      const ptrdiff_t w = level_.grid.Width();
      return cell[1] == k || cell[-1] == k || cell[w] == k || cell[-w] == k;
    }
    return level_.grid.AtOrWall(a + 1, b) == k || level_.grid.AtOrWall(a - 1, b) == k ||
           level_.grid.AtOrWall(a, b + 1) == k || level_.grid.AtOrWall(a, b - 1) == k;
  }
  void ClearCycleTable() {
    cycleTable_.clear();
    cycleTableOff_ = false;
  }

  // elements.cpp
  void ElementAction(int byte, int a, int b);
  void GateAction(int byte, int a, int b);
  void TurnBackWithSound();
  void ToolAction(int tool, int a, int b);
  void TimeTool(int tool, int a, int b);
  void BlockEater(int a, int b);
  bool TryOpenLock(int a, int b);
  void ZotInPlay(int a, int b);
  bool ZotGroupFrom(int column, int row);  // false when the level was started or stopped

  // drawing.cpp
  void AnimateSlide(Cell from, Cell to);
  void ShowFrames(std::span<const Cell> cells, int firstFrame, int frameStep, Wait kind);
  void MoveCarrierTo(int column, int row);

  // speed.cpp
  bool CounterUsable();
  void WaitMilliseconds(double milliseconds);
  void WaitTickChanges(int changes);
  void WaitStep(Wait kind, bool counterUsable);

  // sound_effects.cpp
  void PlayPendingSound(bool wait);

  // What the host is asked; a quiet host is not asked.
  bool HostPaused() { return !quietHost_ && host_.Paused(); }
  bool HostRecordsMoves() { return !quietHost_ && host_.RecordMoves(); }
  bool HostSoundOn() { return !quietHost_ && host_.SoundOn(); }
  void LetEventsRun() {
    if (!quietHost_) host_.ProcessEvents();
  }

  // Cell access: a cell outside the grid is a wall and has no byte in the record.
  Cell CarrierCell() const { return {level_.carrier.Column(), level_.carrier.Row()}; }
  int RecordByte(int column, int row) const { return level_.RecordByte(column, row); }
  int ElementAt(int column, int row) const {
    return level_.elements.Contains(column, row) ? level_.elements.At(column, row) : 0;
  }
  bool IsInnerCell(int column, int row) const {
    return column > 0 && row > 0 && column < level_.grid.Width() - 1 &&
           row < level_.grid.Height() - 1;
  }

  EngineHost& host_;
  const bool quietHost_;
  RunState& run_;
  Level& level_;
  BoardSurface& board_;
  SoundPlayer& sound_;
  Clock& clock_;
  std::string programDir_;
  std::string pendingSound_;

  // Move input.
  int clickX_ = 0, clickY_ = 0;
  MoveState moveState_ = MoveState::Idle;
  int clickDepth_ = 0;
  int requestedDirection_ = kNoDirection;
  int currentDirection_ = kNoDirection;
  int32_t speedSetting_ = -1;
  bool moveBegun_ = false;  // the click at depth 0 now running set a block going
  int timeAdjustment_ = 0;

  bool standsStill_ = false;
  bool moveEndOnly_ = false;
  std::vector<Cell> visitMarks_;  // the marked arrows of one chain
  bool cycleTableOff_ = false;    // the player declined to restart in this move
  std::vector<CycleRecord> cycleTable_;
  std::vector<Cell> openedLocks_;
  std::vector<PostMove> postMoves_;  // the frames of the clicks running, see Click
  int startZotColour_ = 0;
  int startsAndStops_ = 0;  // counted by ClearMoveMemory
};

}  // namespace merro
