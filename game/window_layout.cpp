// The main window's layout: fitting it to the level, keeping the status elements in their
// corners, minimising, the centring operations and the background window's options.
#include "game/window_layout.h"

#include <cmath>

#include "game/centring.h"
#include "game/game_context.h"
#include "game/startup.h"

namespace merro {

namespace {

constexpr int kMinClientHeight = 27;
constexpr int kBarMinLeft = 94;
constexpr int kTimeLeft = 7;
constexpr int kTimeBottomGap = 3;

void Toggle(Control& item) { item.SetChecked(!item.Checked()); }

// A level is on show while it runs (paused too) and while the editor shows one. After Stop the
// grid still holds the stopped level, but the board is cleared: there is nothing to fit to.
bool LevelShown(const GameContext& program) {
  return program.run.LevelActive || program.game.EditorOpen;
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

void RedrawBoard(GameContext& program) {
  program.engine.DrawBoard();
  FollowGrid(program);
  if (program.mero.Item(MenuId::Auto_Fit).Checked()) FitToLevel(program);
}

void FollowGrid(GameContext& program) {
  const bool shown = program.game.editorGrid && program.game.EditorOpen &&
                     program.run.EditState == EditStateValue::Editing && !program.run.LevelActive;
  const Grid& grid = program.engine.grid;
  program.board.ShowGrid(shown ? grid.Width() : 0, shown ? grid.Height() : 0);
}

void FitToLevel(GameContext& program) {
  const Grid& grid = program.engine.grid;
  // The 2 x 2 placeholder of "no level" is never fitted to.
  if (grid.Width() < 3 || grid.Height() < 3) return;
  if (!LevelShown(program)) return;
  MainWindow& mero = program.mero;
  mero.minimised = false;
  GrowWindow(mero, grid.Width() * kCellPixels - mero.clientWidth,
             grid.Height() * kCellPixels + kCellPixels - mero.clientHeight);
  PlaceStatusControls(mero);
  WidenForButtonBar(program);
}

void WidenForButtonBar(GameContext& program) {
  MainWindow& mero = program.mero;
  PlaceStatusControls(mero);
  if (!mero.MM2.Visible() || mero.MM2.Left() >= kBarMinLeft) return;
  GrowWindow(mero, kBarMinLeft - mero.MM2.Left(), 0);
  PlaceStatusControls(mero);
}

void MainWindowResized(GameContext& program) {
  MainWindow& mero = program.mero;
  if (mero.minimised) {
    WaitWhileMinimised(program);
  } else {
    if (mero.clientHeight < kMinClientHeight)
      GrowWindow(mero, 0, kMinClientHeight - mero.clientHeight);
    PlaceStatusControls(mero);
  }
  StartupOpenIfPending(program);
}

void ToggleAutoFit(GameContext& program) {
  Control& item = program.mero.Item(MenuId::Auto_Fit);
  Toggle(item);
  if (item.Checked()) FitToLevel(program);
}

void ToggleShowBackground(GameContext& program) {
  Control& item = program.mero.Item(MenuId::Sbackg);
  Toggle(item);
  program.backgnd.SetVisible(item.Checked());
}

void ToggleOnTop(GameContext& program) { Toggle(program.mero.Item(MenuId::on_top)); }

}  // namespace merro
