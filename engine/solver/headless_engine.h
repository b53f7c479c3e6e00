// The engine as the solver runs it: no window, no sound, no waits, a private copy of the level
// record in a nameless file, and every "Stuck" question answered so that the move ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/solver/solver.h"
#include "platform/board_surface.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/sound.h"

namespace merro {

class HeadlessHost final : public EngineHost {
 public:
  explicit HeadlessHost(RunState& run) : run_(run) {}
  bool stuck = false;   // the last move raised the "Stuck" question
  bool solved = false;  // the last move left no block

  bool Paused() override { return false; }
  bool RecordMoves() override { return false; }
  bool SoundOn() override { return false; }
  void RecordMove(int, int) override {}
  void ProcessEvents() override {}
  void RaiseCard() override {}
  Answer Ask(const std::string&, Buttons, Icon, const std::string&) override {
    // The only question of a move: the level is stopped, which ends the move.
    stuck = true;
    run_.LevelActive = false;
    return Answer::No;
  }
  void RestartLevel() override {}
  void LevelSolved() override { solved = true; }
  // The clock is left out of the search: the level's time never runs (SecondsLeft stays 0).
  void ClockTick() override {}

 private:
  RunState& run_;
};

// A board that draws nothing but notes the cells drawn on: every cell whose code a move
// changes is drawn, so these are the only cells where the position after a move can differ
// from the one before it.
class TouchBoard final : public BoardSurface {
 public:
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  const std::vector<int32_t>& Touched() const { return touched_; }
  // The whole board was cleared: any cell may have changed.
  bool TouchedAll() const { return all_; }
  void Forget() {
    touched_.clear();
    all_ = false;
  }

  bool LoadTiles(const std::string&) override { return true; }
  void DrawTile(int, int x, int y) override { Touch(x, y); }
  void Fill(int x, int y, int, int) override { Touch(x, y); }
  void Clear() override { all_ = true; }
  void Repaint() override {}
  void CarrierFromBoard(int, int) override {}
  void CarrierFromTile(int) override {}
  void MoveCarrier(int, int) override {}
  void ShowCarrier(bool) override {}
  void RepaintCarrier() override {}
  void PutCarrier(int x, int y) override { Touch(x, y); }
  void ShowArrow(int, int, int) override {}
  void HideArrow() override {}

 private:
  void Touch(int x, int y) {
    const int c = x / kCellPixels, r = y / kCellPixels;
    if (x < 0 || y < 0 || c >= width_ || r >= height_)
      all_ = true;
    else
      touched_.push_back(r * width_ + c);
  }
  int width_ = 0;
  int height_ = 0;
  std::vector<int32_t> touched_;
  bool all_ = false;
};

class HeadlessEngine {
 public:
  // Writes the layout as the level record of a private file.
  explicit HeadlessEngine(const Grid& layout, const GateTable& gates);
  HeadlessEngine(const HeadlessEngine&) = delete;
  HeadlessEngine& operator=(const HeadlessEngine&) = delete;

  // The system's reason when the private file could not be made.
  const std::optional<std::string>& Error() const { return error_; }

  // The level start: the element layer built and the level-start zotting run.
  void StartLevel();
  // Puts the engine in a position between two moves.
  void SetPosition(const Grid& grid, const Grid& elements, int blocks);
  // The same where the engine's grid and element layer differ from the position only at
  // `cells` (cell indices): only those are copied.
  void SetPositionAt(const Grid& grid, const Grid& elements, int blocks,
                     const std::vector<int32_t>& cells);
  // The cells drawn on since the last SetPosition or SetPositionAt; TouchedAll() when any may
  // have changed.
  const std::vector<int32_t>& Touched() const { return board_.Touched(); }
  bool TouchedAll() const { return board_.TouchedAll(); }
  // Plays one move as its two clicks. False when it was cut off by the "Stuck" question; the
  // engine and its file are then made ready for the next move.
  bool Play(BoardClick select, BoardClick send);
  bool Solved() const { return host_.solved; }

  Engine& Get() { return engine_; }

 private:
  void WriteRecord();

  Grid layout_;
  std::optional<std::string> error_;
  FileTable files_;
  RunState run_;
  HeadlessHost host_{run_};
  TouchBoard board_;
  SilentSound sound_;
  SystemClock clock_;
  Engine engine_;
};

}  // namespace merro
