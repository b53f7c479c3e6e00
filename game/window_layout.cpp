// The main window's layout: fitting it to the level, keeping the status elements in their
// corners, minimising, the centring operations and the background window's options.
#include "game/window_layout.h"

#include <algorithm>
#include <cmath>

#include "game/centring.h"
#include "game/game_context.h"
#include "game/level_run_messages.h"
#include "game/startup.h"

namespace merro {

namespace {

constexpr int kMinClientHeight = 27;
constexpr int kBarMinLeft = 94;
constexpr int kTimeLeft = 7;
constexpr int kTimeBottomGap = 3;
constexpr int kMovesGap = 12;  // between the widest time caption and the move counter
constexpr char kMovesPrefix[] = "Moves  ";
constexpr char kPausedText[] = "PAUSED";
const Font kMessageFont{"Arial", 29.25, true, false};

void Toggle(Control& item) { item.SetChecked(!item.Checked()); }

// A level is on show while it runs (paused too) and while the editor shows one. After Stop the
// grid still holds the stopped level, but the board is cleared: there is nothing to fit to.
bool LevelShown(const WindowLayout& window) {
  return window.run.LevelActive || window.game.EditorOpen;
}

// The client area changes by (dw, dh): the outer frame grows by as much. The model's client
// size follows at once, so that the layout can be read before the view reports the real one.
void GrowWindow(MainWindow& mero, int dw, int dh) {
  if (dw == 0 && dh == 0) return;
  mero.clientWidth += dw;
  mero.clientHeight += dh;
  mero.window.Resize(mero.window.Width() + dw, mero.window.Height() + dh);
}

// Label1 at the bottom-left, MM2 at the bottom-right, "PAUSED" in the middle.
void PlaceStatusControls(MainWindow& mero) {
  mero.Label1.Move(kTimeLeft, mero.clientHeight - (mero.Label1.Height() + kTimeBottomGap));
  mero.MM2.Resize(kButtonBarWidth, kButtonBarHeight);
  mero.MM2.Move(mero.clientWidth - kButtonBarWidth + 1, mero.clientHeight - kButtonBarHeight + 1);
  if (mero.Mes.Visible()) {
    CentreInParentX(mero.Mes, mero.clientWidth);
    CentreInParentY(mero.Mes, mero.clientHeight);
  }
}

// Minimised: everything of the program out of sight and the level clock stopped until the
// window comes back.
void WaitWhileMinimised(GameContext& program) {
  MainWindow& mero = program.mero;
  program.backgnd.SetVisible(false);
  program.events().MainWindowMinimised(true);
  const bool timerWasRunning = mero.Timer1.Enabled();
  mero.Timer1.SetEnabled(false);
  while (mero.minimised) program.ui.WaitForEvents();
  // The view sends the background behind every window and brings the main window to the front
  // when they become visible.
  if (mero.Item(MenuId::Sbackg).Checked()) program.backgnd.SetVisible(true);
  program.events().MainWindowMinimised(false);
  mero.Timer1.SetEnabled(timerWasRunning);
}

}  // namespace

WindowLayout::WindowLayout(GameContext& program)
    : WindowLayout(program.mero, program.ui, program.run, program.game, program.level.grid) {}

BoardView::BoardView(GameContext& program)
    : engine(program.engine), board(program.board), window(program) {}

void PlaceMoveCounter(MainWindow& mero, Ui& ui, const RunState& run) {
  Control& moves = mero.Moves;
  moves.SetCaption(kMovesPrefix + std::to_string(run.MovesMade));
  const TextExtent size = ui.MeasureText(moves.Caption(), kStatusFont);
  moves.Resize(size.width, size.height);
  // The time caption is widest at the start ("Time  UNLIMITED", "Time  1:15") or as the
  // countdown shows two digits of minutes; the counter stays clear of both, so that it does
  // not move as the clock runs.
  const int timeWidth =
      std::max(ui.MeasureText(mero.Label1.Caption(), kStatusFont).width,
               ui.MeasureText(std::string(run_text::kTickPrefix) + " 00:00", kStatusFont).width);
  const int left = kTimeLeft + timeWidth + kMovesGap;
  const int top = mero.clientHeight - (size.height + kTimeBottomGap);
  moves.Move(left, top);
  const int right = mero.MM2.Visible() ? mero.MM2.Left() : mero.clientWidth;
  bool room = left + size.width <= right;
  const Control& mes = mero.Mes;
  if (mes.Visible())
    room = room && (left + size.width <= mes.Left() || left >= mes.Left() + mes.Width() ||
                    top + size.height <= mes.Top() || top >= mes.Top() + mes.Height());
  moves.SetVisible(room && run.LevelActive && mero.Label1.Visible());
}

void ShowBoardMessage(MainWindow& mero, Ui& ui, const RunState& run, const std::string& text) {
  Control& mes = mero.Mes;
  // Each line of the text is measured; the label is as wide as the widest.
  auto measure = [&](const Font& font) {
    TextExtent all;
    size_t start = 0;
    for (;;) {
      const size_t end = text.find('\n', start);
      const TextExtent line = ui.MeasureText(text.substr(start, end - start), font);
      all.width = std::max(all.width, line.width);
      all.height += line.height;
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return all;
  };
  TextExtent size = measure(kMessageFont);
  mero.mesSmallFont = size.width > mero.clientWidth;
  if (mero.mesSmallFont) size = measure(kStatusFont);
  mes.SetCaption(text);
  mes.Resize(size.width, size.height);
  CentreInParentX(mes, mero.clientWidth);
  CentreInParentY(mes, mero.clientHeight);
  mes.SetVisible(true);
  PlaceMoveCounter(mero, ui, run);
  if (mero.PaintNow) mero.PaintNow();
}

void HideBoardMessage(MainWindow& mero) {
  mero.Mes.SetVisible(false);
  mero.mesSmallFont = false;
  mero.Mes.SetCaption(kPausedText);
}

void RedrawBoard(BoardView view) {
  view.engine.DrawBoard();
  const WindowLayout& window = view.window;
  FollowGrid(view.board, window.game, window.run, window.grid);
  if (window.mero.Item(MenuId::Auto_Fit).Checked()) FitToLevel(window);
}

void FollowGrid(BoardSurface& board, const GameState& game, const RunState& run, const Grid& grid) {
  const bool shown = game.editorGrid && game.EditorOpen &&
                     run.EditState == EditStateValue::Editing && !run.LevelActive;
  board.ShowGrid(shown ? grid.Width() : 0, shown ? grid.Height() : 0);
}

void FitToLevel(WindowLayout window) {
  const Grid& grid = window.grid;
  // The 2 x 2 placeholder of "no level" is never fitted to.
  if (grid.Width() < 3 || grid.Height() < 3) return;
  if (!LevelShown(window)) return;
  MainWindow& mero = window.mero;
  mero.minimised = false;
  GrowWindow(mero, grid.Width() * kCellPixels - mero.clientWidth,
             grid.Height() * kCellPixels + kCellPixels - mero.clientHeight);
  PlaceStatusControls(mero);
  WidenForButtonBar(mero, window.ui, window.run);
}

void WidenForButtonBar(MainWindow& mero, Ui& ui, const RunState& run) {
  PlaceStatusControls(mero);
  if (!mero.MM2.Visible() || mero.MM2.Left() >= kBarMinLeft) {
    PlaceMoveCounter(mero, ui, run);
    return;
  }
  GrowWindow(mero, kBarMinLeft - mero.MM2.Left(), 0);
  PlaceStatusControls(mero);
  PlaceMoveCounter(mero, ui, run);
}

void MainWindowResized(GameContext& program) {
  MainWindow& mero = program.mero;
  if (mero.minimised) {
    WaitWhileMinimised(program);
  } else {
    if (mero.clientHeight < kMinClientHeight)
      GrowWindow(mero, 0, kMinClientHeight - mero.clientHeight);
    PlaceStatusControls(mero);
    PlaceMoveCounter(mero, program.ui, program.run);
  }
  StartupOpenIfPending(program);
}

void ToggleAutoFit(WindowLayout window) {
  Control& item = window.mero.Item(MenuId::Auto_Fit);
  Toggle(item);
  if (item.Checked()) FitToLevel(window);
}

void ToggleShowBackground(MainWindow& mero, Control& backgnd) {
  Control& item = mero.Item(MenuId::Sbackg);
  Toggle(item);
  backgnd.SetVisible(item.Checked());
}

void ToggleOnTop(MainWindow& mero) { Toggle(mero.Item(MenuId::on_top)); }

}  // namespace merro
