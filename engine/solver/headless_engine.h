// The engine as the solver runs it: on the null front end, on a level held in memory, with
// every "Stuck" question answered so that the move ends and the level's time left out.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/level.h"
#include "engine/null_host.h"
#include "engine/solver/solver.h"

namespace merro {

// A board that draws nothing but notes the cells drawn on: every cell whose code a move
// changes is drawn, so these are the only cells where the position after a move can differ
// from the one before it. A slide draws on the same cells frame after frame; each is noted
// once, so that what the search copies and scans after a move is the cells, not the frames.
class TouchBoard final : public BoardSurface {
 public:
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    marks_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    mark_ = 1;
  }
  const std::vector<int32_t>& Touched() const { return touched_; }
  // Whether `cell` (a cell index) is among Touched().
  bool WasTouched(int32_t cell) const { return marks_[static_cast<size_t>(cell)] == mark_; }
  // The whole board was cleared: any cell may have changed.
  bool TouchedAll() const { return all_; }
  void Forget() {
    touched_.clear();
    all_ = false;
    if (++mark_ == 0) {
      std::fill(marks_.begin(), marks_.end(), 0);
      mark_ = 1;
    }
  }

  bool LoadTiles(const std::string&) override { return true; }
  bool Shows() const override { return false; }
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
    if (x < 0 || y < 0 || c >= width_ || r >= height_) {
      all_ = true;
      return;
    }
    const int32_t cell = r * width_ + c;
    uint32_t& mark = marks_[static_cast<size_t>(cell)];
    if (mark == mark_) return;
    mark = mark_;
    touched_.push_back(cell);
  }
  int width_ = 0;
  int height_ = 0;
  std::vector<int32_t> touched_;
  std::vector<uint32_t> marks_;  // per cell: mark_ once noted since the last Forget
  uint32_t mark_ = 1;
  bool all_ = false;
};

class HeadlessEngine {
 public:
  HeadlessEngine(const Grid& layout, const GateTable& gates);
  HeadlessEngine(const HeadlessEngine&) = delete;
  HeadlessEngine& operator=(const HeadlessEngine&) = delete;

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
  bool WasTouched(int32_t cell) const { return board_.WasTouched(cell); }
  bool TouchedAll() const { return board_.TouchedAll(); }
  // Plays one move as its two clicks. False when it was cut off by the "Stuck" question; the
  // engine is then made ready for the next move.
  bool Play(Click select, Click send);
  bool Solved() const { return host_.outcome == PlayOutcome::Solved; }

  // The level as the engine left it.
  const Level& level() const { return level_; }

 private:
  void Ready(int blocks);

  Grid layout_;
  GateTable gates_;
  RunState run_;
  Level level_;
  NullHost host_{run_, level_};
  TouchBoard board_;
  SilentSound sound_;
  SystemClock clock_;
  Engine engine_;
};

}  // namespace merro
