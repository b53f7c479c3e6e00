// Fit To Level with no level on show: after Stop the grid still holds the stopped level, but
// the window keeps the size the player gave it.
#include <gtest/gtest.h>

#include "game/window_layout.h"
#include "level_run_fixture.h"

namespace merro {
namespace {

constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 58;

class FitWithNoLevel : public LevelRunTest {
 protected:
  FitWithNoLevel() {
    p().mero.MM2.SetVisible(false);
    Resize(590, 346);
  }
  // The player drags the window to a client area of this size.
  void Resize(int clientWidth, int clientHeight) {
    p().mero.window.Resize(clientWidth + kFrameWidth, clientHeight + kFrameHeight);
    p().mero.clientWidth = clientWidth;
    p().mero.clientHeight = clientHeight;
    MainWindowResized(p());
  }
  void ExpectClient(int width, int height) {
    EXPECT_EQ(p().mero.clientWidth, width);
    EXPECT_EQ(p().mero.clientHeight, height);
    EXPECT_EQ(p().mero.window.Width(), width + kFrameWidth);
    EXPECT_EQ(p().mero.window.Height(), height + kFrameHeight);
  }
};

// Start, Stop, resize, Ctrl+F: the stopped 5 x 4 level is not fitted to, with Auto Fit on or
// off; the next Start fits to its level again.
TEST_F(FitWithNoLevel, FitAfterStopDoesNothing) {
  for (const bool autoFit : {true, false}) {
    SCOPED_TRACE(autoFit);
    OpenForPlay({LevelRecord(kTwoLoneBlocks)});
    p().mero.Item("Auto_Fit").SetChecked(autoFit);
    StartAndCloseCard();
    ASSERT_TRUE(p().RunCommand("Fit_level"));
    ExpectClient(125, 125);

    ASSERT_TRUE(p().RunCommand("stopp"));
    ASSERT_EQ(p().level.grid.Width(), 5);  // the stopped level is still in the grid
    Resize(400, 300);
    ASSERT_TRUE(p().RunCommand("Fit_level"));
    ExpectClient(400, 300);
    // Switching Auto Fit on fits at once, but to nothing here.
    p().mero.Item("Auto_Fit").SetChecked(false);
    ASSERT_TRUE(p().RunCommand("Auto_Fit"));
    ExpectClient(400, 300);

    StartAndCloseCard();
    ASSERT_TRUE(p().RunCommand("Fit_level"));
    ExpectClient(125, 125);
    ASSERT_TRUE(p().RunCommand("stopp"));
    Resize(590, 346);
  }
}

// While paused the board is hidden, but the level runs on: it is fitted to. The editor shows
// its level with none running.
TEST_F(FitWithNoLevel, PausedLevelAndEditorLevelAreFittedTo) {
  OpenForPlay({LevelRecord(kTwoLoneBlocks)});
  p().mero.Item("Auto_Fit").SetChecked(false);
  StartAndCloseCard();
  ASSERT_TRUE(p().RunCommand("pause"));
  ASSERT_TRUE(Paused());
  ASSERT_TRUE(p().RunCommand("Fit_level"));
  ExpectClient(125, 125);

  ASSERT_TRUE(p().RunCommand("stopp"));
  Resize(400, 300);
  p().game.EditorOpen = true;
  ASSERT_TRUE(p().RunCommand("Fit_level"));
  ExpectClient(125, 125);
}

}  // namespace
}  // namespace merro
