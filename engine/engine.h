// The game engine: the click procedure, block motion, every element's action, the level-start
// zotting, drawing of the board and carrier, animation waits and sound effects.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/level_grid.h"
#include "engine/run_state.h"
#include "platform/board_surface.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/ui.h"

namespace merro {

// What the engine asks of the program around it. The game implements it; tests and the
// command-line tool give their own.
class EngineHost {
 public:
  virtual ~EngineHost() = default;
  // Check marks of the menu.
  virtual bool Paused() = 0;
  virtual bool RecordMoves() = 0;
  virtual bool SoundOn() = 0;
  // Called for every accepted click at depth 0 while Record Moves is on.
  virtual void RecordMove(int column, int row) = 0;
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
};

}  // namespace merro

namespace merro {

// The carrier: the picture of the selected block over the board (visible = a block is selected).
struct Carrier {
  bool visible = false;
  int left = 0;  // board pixels
  int top = 0;
  int Column() const { return left / kCellPixels; }
  int Row() const { return top / kCellPixels; }
};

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
  Engine(EngineHost& host, RunState& run, FileTable& files, BoardSurface& board, SoundPlayer& sound,
         Clock& clock, std::string programDir);

  // --- The level and its companions ---
  Grid grid;      // the level grid (2 x 2 and empty before any game)
  Grid elements;  // the element layer
  GateTable gates;

  // --- Move input ---
  int clickX = 0, clickY = 0;  // the click position, board pixels
  MoveState moveState = MoveState::Idle;
  int clickDepth = 0;
  int requestedDirection = kNoDirection;
  int currentDirection = kNoDirection;
  Carrier carrier;

  // No direction, no move running, no click in progress (the main window's load).
  void ResetMoveInput() {
    requestedDirection = kNoDirection;
    currentDirection = kNoDirection;
    moveState = MoveState::Idle;
    clickDepth = 0;
  }

  // The click procedure at the click position: the single entry of every move.
  void Click();
  // A click at (column, row): sets the click position to (25 column, 25 row) and clicks.
  void ClickCell(int column, int row);

  // --- Level start and stop ---
  // Empties the opened-lock list and the cycle table (every start and stop of a level does).
  void ClearMoveMemory();
  // The level-start zotting: removes every group of like blocks that start side by side. A
  // level started or stopped from the events it lets run ends it: the grid is no longer the one
  // it was zotting.
  void ZotOnStart();
  // The number of cells holding a block.
  int CountBlocks() const;
  void HideCarrier();
  // Gives the carrier a visibility (used when the game goes on after a pause).
  void SetCarrierVisible(bool visible);

  // --- Drawing ---
  void DrawCell(int column, int row);
  void RestoreCell(int column, int row);
  // Clears the board and draws every non-zero cell (the drawing of RedrawBoard, without the fit).
  void DrawBoard();

  // --- Speed ---
  // -1 Auto; 0 to 2147482500 the turns of the counting loop per wait unit.
  int32_t SpeedSetting = -1;
  void WaitUnit(Wait kind);

  // --- Sound ---
  // Plays a wave file of the program directory (the Sound option is the caller's to check).
  void PlaySound(const std::string& file, bool wait);
  // Sets the pending sound, only while Sound is on.
  void SetPendingSound(const std::string& file);
  void FlushSoundNoWait();
  void FlushSoundToEnd();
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
  std::optional<PostMove> ClickSteps();
  std::optional<Cell> NextIssuedClick(PostMove& move);
  std::optional<Cell> NextClickAroundFreedCell(PostMove& move);
  void StartFreedCell(PostMove& move, Cell cell);
  void SelectBlock(int column, int row);
  void Refuse();

  // motion.cpp
  std::optional<PostMove> RunMove();
  bool MoveEnds() const;
  void Slide();
  void Arrival();
  bool ArrivalLoop(int& byte);
  bool CycleTest(int a, int b);
  // The "Stuck" question; false when the move is to end (Yes restarts the level).
  bool AskStuckAndGoOn();
  void TakeOffVisitMarks();
  void EndOfMoveTest(int a, int b);
  void RestingBumpTest(int a, int b);
  bool HasNeighbourOfCode(int a, int b, int k) const;
  void ClearCycleTable();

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
  void ShowFrames(const std::vector<Cell>& cells, int firstFrame, int frameStep, Wait kind);
  void MoveCarrierTo(int column, int row);

  // speed.cpp
  bool CounterUsable();
  void WaitMilliseconds(double milliseconds);
  void WaitTickChanges(int changes);
  void WaitStep(Wait kind, bool counterUsable);

  // Cell access: a cell outside the grid is a wall and has no byte in the file.
  Cell CarrierCell() const { return {carrier.Column(), carrier.Row()}; }
  int64_t CellPosition(int column, int row) const;
  int FileByte(int column, int row) const;
  int ElementAt(int column, int row) const;
  bool IsInnerCell(int column, int row) const;

  EngineHost& host_;
  RunState& run_;
  FileTable& files_;
  BoardSurface& board_;
  SoundPlayer& sound_;
  Clock& clock_;
  std::string programDir_;
  std::string pendingSound_;

  bool standsStill_ = false;
  bool moveEndOnly_ = false;
  std::vector<int64_t> visitMarks_;  // file positions of the marked arrows of one chain
  bool cycleTableOff_ = false;       // the player declined to restart in this move
  std::vector<CycleRecord> cycleTable_;
  std::vector<Cell> openedLocks_;
  int startZotColour_ = 0;
  int startsAndStops_ = 0;  // counted by ClearMoveMemory
};

}  // namespace merro
