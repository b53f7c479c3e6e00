// Window layout: fitting to the level, widening for the log button bar, the corner elements,
// the minimum height, minimising with the level clock stopped, centring and the layout options.
#include <gtest/gtest.h>

#include "game/centring.h"
#include "game/window_layout.h"
#include "support/program_fixture.h"

namespace merro {
namespace {

// The design window: outer 606 x 404 around a client area of 590 x 346.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 58;

// Sets the outer window size and the client size together, 16 and 58 pixels apart, because the
// window checks expect exactly that difference. The button bar is hidden so that fitted widths
// come from the level alone; a test that wants the bar shows it itself.
class LayoutTest : public ProgramTest {
 protected:
  LayoutTest() {
    mero().window.Resize(606, 404);
    mero().clientWidth = 606 - kFrameWidth;
    mero().clientHeight = 404 - kFrameHeight;
    mero().MM2.SetVisible(false);
  }
  MainWindow& mero() { return p().mero; }
  // A level of this size on show.
  void Level(int columns, int rows) {
    p().level.grid.Resize(columns, rows);
    // A grid size is not enough to be fitted to: a level left in the grid after it was stopped is
    // ignored, so the level is marked active here without being started.
    p().run.LevelActive = true;
  }
  void ExpectClient(int width, int height) {
    EXPECT_EQ(mero().clientWidth, width);
    EXPECT_EQ(mero().clientHeight, height);
    EXPECT_EQ(mero().window.Width(), width + kFrameWidth);
    EXPECT_EQ(mero().window.Height(), height + kFrameHeight);
  }
};

TEST_F(LayoutTest, FitsTheWindowToTheLevelPlusTheBottomStrip) {
  struct Case {
    int columns, rows, clientWidth, clientHeight;
  };
  // A cell is 25 pixels and the bottom strip adds another 25 to the height: 20 x 12 cells give 500
  // by 12 * 25 + 25 = 325. The 180 x 180 case shows that the fitted size is not capped.
  for (const Case& c : {Case{3, 3, 75, 100}, Case{20, 12, 500, 325}, Case{180, 180, 4500, 4525}}) {
    Level(c.columns, c.rows);
    FitToLevel(p());
    ExpectClient(c.clientWidth, c.clientHeight);
  }
  EXPECT_EQ(mero().window.Left(), 0);  // the place is kept
}

TEST_F(LayoutTest, FitKeepsThePlaceAndRestoresAMinimisedWindow) {
  mero().window.Move(40, 30);
  mero().minimised = true;
  Level(4, 5);
  FitToLevel(p());
  EXPECT_FALSE(mero().minimised);
  EXPECT_EQ(mero().window.Left(), 40);
  EXPECT_EQ(mero().window.Top(), 30);
  ExpectClient(100, 150);
}

// The level is active in each case, so it is the size that prevents the fit: one side of 2 cells
// is enough, whatever the other side is. A 3 x 3 level is already fitted to in the tests around
// this one.
TEST_F(LayoutTest, NoLevelMeansNoFit) {
  for (auto [columns, rows] : {std::pair{2, 2}, std::pair{2, 9}, std::pair{9, 2}}) {
    Level(columns, rows);
    FitToLevel(p());
    ExpectClient(590, 346);
  }
}

TEST_F(LayoutTest, ButtonBarWidensASmallWindowTo94Pixels) {
  mero().MM2.SetVisible(true);
  Level(3, 3);
  FitToLevel(p());
  // The level alone would need 75 pixels. The bar is 156 wide and overlaps the client edge by one
  // pixel, so keeping its left edge at 94 takes 94 + 156 - 1 = 249. The height stays 3 * 25 + 25 =
  // 100.
  ExpectClient(249, 100);
  EXPECT_EQ(mero().MM2.Left(), 94);
  EXPECT_EQ(mero().MM2.Top(), 76);

  // A level wide enough needs no widening.
  Level(12, 3);
  FitToLevel(p());
  ExpectClient(300, 100);
  // 300 - 156 + 1 = 145, already to the right of the 94 pixels the bar must leave free.
  EXPECT_EQ(mero().MM2.Left(), 145);
}

TEST_F(LayoutTest, RedrawFitsOnlyWithAutoFit) {
  Level(3, 3);
  mero().Item("Auto_Fit").SetChecked(false);
  RedrawBoard(p());
  ExpectClient(590, 346);
  mero().Item("Auto_Fit").SetChecked(true);
  RedrawBoard(p());
  ExpectClient(75, 100);
}

TEST_F(LayoutTest, ResizeKeepsTheMinimumHeightAndPlacesTheCorners) {
  mero().Label1.Resize(60, 19);
  mero().Mes.Resize(150, 45);
  mero().Mes.SetVisible(true);
  mero().clientWidth = 301;
  mero().clientHeight = 10;
  mero().window.Resize(301 + kFrameWidth, 10 + kFrameHeight);
  MainWindowResized(p());
  // The height of 10 is raised to 27 and the outer height follows, while the width of 301 is left
  // alone. The positions checked below are all worked out from the raised height.
  ExpectClient(301, 27);
  EXPECT_EQ(mero().Label1.Left(), 7);
  EXPECT_EQ(mero().Label1.Top(), 27 - 22);
  EXPECT_EQ(mero().MM2.Width(), 156);
  EXPECT_EQ(mero().MM2.Height(), 25);
  EXPECT_EQ(mero().MM2.Left(), 301 - 156 + 1);
  EXPECT_EQ(mero().MM2.Top(), 27 - 25 + 1);
  EXPECT_EQ(mero().Mes.Left(), 76);  // (301 - 150) / 2 = 75.5, to the even neighbour
  // (27 - 45) / 2 = -9: a caption taller than the client area is still centred and sticks out at
  // the top.
  EXPECT_EQ(mero().Mes.Top(), -9);

  // A hidden "PAUSED" stays where it is.
  mero().Mes.SetVisible(false);
  mero().clientHeight = 200;
  MainWindowResized(p());
  // Had it been visible, it would have moved to about (200 - 45) / 2; the label beside it does
  // follow the new height.
  EXPECT_EQ(mero().Mes.Top(), -9);
  EXPECT_EQ(mero().Label1.Top(), 200 - 22);
}

class MinimiseTest : public LayoutTest {
 protected:
  // Minimises, runs the resize handling, and restores the window at the third wait.
  void MinimiseAndRestore() {
    mero().minimised = true;
    // The resize handling keeps waiting for as long as the window is minimised, so the restore has
    // to come from inside a wait. The state is sampled before the flag is cleared, while the
    // window still counts as minimised.
    ui.atYield[3] = [this] {
      duringWait.timer = mero().Timer1.Enabled();
      duringWait.background = p().backgnd.Visible();
      mero().minimised = false;
    };
    MainWindowResized(p());
  }
  // Both start as true, so the checks for false also fail if the scripted wait never runs.
  struct {
    bool timer = true;
    bool background = true;
  } duringWait;
};

TEST_F(MinimiseTest, TimerStopsWhileMinimisedAndRunsAgainAfterwards) {
  mero().Timer1.SetEnabled(true);
  MinimiseAndRestore();
  EXPECT_EQ(ui.waits, 3);
  EXPECT_FALSE(duringWait.timer);
  EXPECT_FALSE(duringWait.background);
  EXPECT_TRUE(mero().Timer1.Enabled());
  EXPECT_TRUE(p().backgnd.Visible());
}

// The counterpart of the test above: restoring must bring back the earlier state, not simply
// switch the timer and the background on.
TEST_F(MinimiseTest, StoppedTimerAndHiddenBackgroundStaySo) {
  mero().Timer1.SetEnabled(false);
  mero().Item("Sbackg").SetChecked(false);
  p().backgnd.SetVisible(false);
  MinimiseAndRestore();
  EXPECT_FALSE(mero().Timer1.Enabled());
  EXPECT_FALSE(p().backgnd.Visible());
}

// Halves round to the even neighbour, so 209.5 and 210.5 both give 210. A window wider than the
// screen gets a negative position, (1024 - 2000) / 2 = -488, and is not held at the edge.
TEST(Centring, ScreenAndParent) {
  ScriptedUi ui;
  ui.screenWidth = 1024;
  ui.screenHeight = 768;
  EXPECT_EQ(ScreenCentreLeft(ui, 606), 209);
  EXPECT_EQ(ScreenCentreLeft(ui, 605), 210);  // 209.5
  EXPECT_EQ(ScreenCentreLeft(ui, 603), 210);  // 210.5
  EXPECT_EQ(ScreenCentreTop(ui, 203), 282);   // 282.5
  EXPECT_EQ(ScreenCentreLeft(ui, 2000), -488);

  Control label{"label"};
  label.Move(3, 4);
  label.Resize(40, 10);
  CentreInParentX(label, 100);
  EXPECT_EQ(label.Left(), 30);
  EXPECT_EQ(label.Top(), 4);
  CentreInParentY(label, 51);
  EXPECT_EQ(label.Top(), 20);  // 20.5
}

TEST_F(LayoutTest, OptionCommands) {
  Level(3, 3);
  mero().Item("Auto_Fit").SetChecked(true);
  ASSERT_TRUE(p().RunCommand("Auto_Fit"));
  EXPECT_FALSE(mero().Item("Auto_Fit").Checked());
  // Switching the option off leaves the window as it is; switching it on below fits at once,
  // without a separate redraw.
  ExpectClient(590, 346);
  ASSERT_TRUE(p().RunCommand("Auto_Fit"));
  EXPECT_TRUE(mero().Item("Auto_Fit").Checked());
  ExpectClient(75, 100);

  p().backgnd.SetVisible(true);
  mero().Item("Sbackg").SetChecked(true);
  ASSERT_TRUE(p().RunCommand("Sbackg"));
  EXPECT_FALSE(mero().Item("Sbackg").Checked());
  EXPECT_FALSE(p().backgnd.Visible());
  ASSERT_TRUE(p().RunCommand("Sbackg"));
  EXPECT_TRUE(p().backgnd.Visible());

  // The starting state is read rather than assumed, so only the toggle itself is tested.
  const bool onTop = mero().Item("on_top").Checked();
  ASSERT_TRUE(p().RunCommand("on_top"));
  EXPECT_NE(mero().Item("on_top").Checked(), onTop);
}

}  // namespace
}  // namespace merro
