// The Tool Box's rules: its rows and columns, the palette order, choosing a tool and the pulse.
#include "editor/tool_box.h"

#include <cmath>

#include "editor/editor_messages.h"

namespace merro {

// Keeps the palette's layout, the chosen tool and the pulsing frame around it. Reset comes first,
// since Load derives rows and columns from the tool count and created size it sets; Load then
// selects the first tool through Press.
void ToolBox::Reset() {
  form.SetCaption(editor_text::kToolBoxCaption);
  form.Resize(kCreatedWidth, kCreatedHeight);
  form.SetEnabled(true);
  form.SetVisible(false);
  Shape1.SetVisible(false);
  frameColour = kWhite;
  Timer1.SetEnabled(false);
  toolCount = kTileCount - kAnimationTiles;
  rows = 0;
  columns = 0;
  toolCode = 1;
}

// Codes run down each column: with 10 rows, column 2, row 3 is 2 * 10 + 3 + 1 = 24. Before Load,
// rows is 0 and so is the result.
int ToolBox::CodeAt(int column, int row) const {
  if (rows <= 0 || column < 0 || row < 0 || row >= rows) return 0;
  const int code = column * rows + row + 1;
  return code <= toolCount ? code : 0;
}

void ToolBox::Load(int screenHeight) {
  // Halves round up: the inner height divided by the square size, to the nearest row.
  rows = static_cast<int>(std::floor(InnerHeight() / static_cast<double>(kCellPixels) + 0.5));
  if (rows < 1) rows = 1;
  // Rounds up so that a partly filled last column still gets its place: 45 tools in 10 rows need 5
  // columns.
  columns = (toolCount + rows - 1) / rows;
  form.Resize(columns * kCellPixels + 2 * kBorder, rows * kCellPixels + 2 * kBorder + kCaption);
  form.Move(kLeft, (screenHeight - form.Height()) / 2);
  Timer1.SetEnabled(true);
  Press(0, 0);
}

void ToolBox::Press(double x, double y) {
  const int column = static_cast<int>(std::lround(x)) / kCellPixels;
  const int row = static_cast<int>(std::lround(y)) / kCellPixels;
  Shape1.Resize(kCellPixels - 1, kCellPixels - 1);
  Shape1.Move(kCellPixels * column + 1, kCellPixels * row + 1);
  Shape1.SetVisible(true);
  const int index = column * (InnerHeight() / kCellPixels) + row + 1;
  // A press beyond the last tool selects 0, though the frame still moves there.
  toolCode = index >= 1 && index <= toolCount ? index : 0;
}

void ToolBox::FocusGained() { Timer1.SetEnabled(true); }

void ToolBox::FocusLost() {
  // Back to white, so the frame does not rest on a colour from mid-pulse.
  frameColour = kWhite;
  Timer1.SetEnabled(false);
}

void ToolBox::Pulse() {
  const uint32_t next = frameColour + kPulseStep;
  // Past white the cycle restarts at one step, not at 0.
  frameColour = next > kWhite ? kPulseStep : next;
}

}  // namespace merro
