// The model of the Tool Box `Tool`: the palette of the codes an author can place, its pulsing
// selection frame, and the selected tool code.
#pragma once

#include <cstdint>

#include "platform/board_surface.h"
#include "platform/control.h"
#include "platform/ui.h"

namespace merro {

class ToolBox final : public DialogModel {
 public:
  // The outer size the window is created with; its load fits it to the palette.
  static constexpr int kCreatedWidth = 108;
  static constexpr int kCreatedHeight = 397;
  // The window's border and caption, as the window system draws a fixed tool window; the
  // inner height at creation is then 397 - 2 x 3 - 19 = 372 pixels.
  static constexpr int kBorder = 3;
  static constexpr int kCaption = 19;
  static constexpr int kLeft = 4;
  // The last tiles of the sheet are frames of the zot animation, not placeable codes.
  static constexpr int kAnimationTiles = 9;
  static constexpr int kPulseInterval = 90;  // ms
  static constexpr uint32_t kWhite = 0xFFFFFF;
  static constexpr uint32_t kPulseStep = 0x282828;   // RGB(40, 40, 40)
  static constexpr uint32_t kBackground = 0x000000;  // the main window's, behind the board

  ToolBox() { Reset(); }
  const char* Name() const override { return "Tool"; }

  // As created, before its load.
  void Reset();

  // The window: caption, place, outer size, enabled, visible.
  Control form{"Tool"};
  // The selection frame: place and size inside the palette; its colour in `frameColour`.
  Control Shape1{"Shape1"};
  uint32_t frameColour = kWhite;
  // The pulse timer: enabled while it runs.
  Control Timer1{"Timer1"};

  int toolCount = kTileCount - kAnimationTiles;
  int rows = 0;
  int columns = 0;
  // The cell code that placing writes: 1 to 39, or 0 (erase).
  int toolCode = 1;

  int InnerWidth() const { return form.Width() - 2 * kBorder; }
  int InnerHeight() const { return form.Height() - 2 * kBorder - kCaption; }
  // The code whose tile the palette shows at (column, row): 0 for the squares after the last.
  int CodeAt(int column, int row) const;

  // --- Events ---
  // The load: rows and columns from the inner height, the window fitted to them and centred
  // vertically at the left edge, tool 1 chosen. `screenHeight` in pixels.
  void Load(int screenHeight);
  // A mouse button pressed on the palette at (x, y), in pixels of its inner area.
  void Press(double x, double y);
  void FocusGained();
  void FocusLost();
  // One tick of the pulse timer.
  void Pulse();
};

}  // namespace merro
