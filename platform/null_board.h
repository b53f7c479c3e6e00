// The board that draws nothing, for the command-line tool and benchmarks of the rules.
#pragma once

#include <cstdint>
#include <string>

#include "platform/board_surface.h"

namespace merro {

// Kept apart from the board's interface so that the engine's own code, which draws on a real
// board, does not see it: a compiler that sees a single final board guesses every call to be to
// it and pays a test for the guess on each call of a slide's per-pixel loop.
class NullBoard final : public BoardSurface {
 public:
  bool LoadTiles(const std::string&) override { return true; }
  bool Shows() const override { return false; }
  void DrawTile(int, int, int) override {}
  void Fill(int, int, int, int) override {}
  void Clear() override {}
  void DrawCells(const int16_t*, int, int) override {}
  void Repaint() override {}
  void CarrierFromBoard(int, int) override {}
  void CarrierFromTile(int) override {}
  void MoveCarrier(int, int) override {}
  void ShowCarrier(bool) override {}
  void RepaintCarrier() override {}
  void PutCarrier(int, int) override {}
  void ShowArrow(int, int, int) override {}
  void HideArrow() override {}
};

}  // namespace merro
