// The log button bar on Qt: shown while a logging file is selected, its buttons follow the Game
// menu's states and run the logging commands, and only the stop button acts during a move.
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

#include "app/program.h"
#include "frontend/main_window_view.h"
#include "game/game_file.h"
#include "game/level_run.h"
#include "game/open_game.h"
#include "logging/logging_file.h"
#include "support/temp_dir.h"
#include "testing/scripted_platform.h"

namespace merro::qt {
namespace {

// Two lone blocks: green at (1, 1), blue at (4, 2).
std::vector<uint8_t> SmallGame() {
  const std::vector<std::vector<int>> rows = {{7, 7, 7, 7, 7, 7},
                                              {7, 1, 0, 0, 0, 7},
                                              {7, 0, 0, 0, 2, 7},
                                              {7, 0, 0, 0, 0, 7},
                                              {7, 7, 7, 7, 7, 7}};
  // Eight zero bytes, then width 6 and height 5, the 30 cells row by row, and the closing 0, 6, 5:
  // 43 bytes in all.
  std::vector<uint8_t> bytes(8, 0);
  bytes.push_back(6);
  bytes.push_back(5);
  for (const auto& row : rows)
    for (int code : row) bytes.push_back(static_cast<uint8_t>(code));
  for (int b : {0, 6, 5}) bytes.push_back(static_cast<uint8_t>(b));
  return bytes;
}

// Members are built in declaration order: the platform parts must stand before the program that is
// given them, and the program before the view. Teardown runs the other way, so the view goes
// first.
class LogBarView : public ::testing::Test {
 protected:
  LogBarView()
      : board(dir.File("mark.bmp")),
        program(Platform{ui, clock, sound, board}, dir.Path()),
        view(program, board) {
    ui.openFiles.push_back(dir.Write("game.zot", SmallGame()));
    OpenGame(program);
    program.mero.window.Resize(300, 200);
    program.mero.Item(MenuId::Auto_Init_Log).SetChecked(true);  // as at every start
  }
  QToolButton& Button(const char* command) {
    auto* button = view.findChild<QToolButton*>(command);
    EXPECT_NE(button, nullptr) << command;
    return *button;
  }
  QWidget& Bar() { return *view.findChild<QWidget*>("MM2"); }
  void SelectAndPlay(const std::string& log) {
    // The file is written and its path queued before Select_log runs, as the constructor does for
    // OpenGame. The level starts only after that, and its card is closed so that moves can be
    // played.
    dir.WriteText("moves.log", log);
    ui.openFiles.push_back(dir.File("moves.log"));
    program.RunCommand("Select_log");
    StartLevel(program);
    CloseLevelCard(program);
  }

  TempDir dir;
  ScriptedUi ui;
  ScriptedClock clock;
  RecordingSound sound;
  QtBoard board;
  Program program;
  MainWindowView view;
};

TEST_F(LogBarView, ShowsWithTheLoggingFileAndItsButtonsFollowTheMenu) {
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  EXPECT_FALSE(Bar().isVisible());
  // The second click names column 3, but the block slides on to column 4, where the wall at column
  // 5 stops it.
  SelectAndPlay(MarkerText(1) + MoveLine({1, 1}) + MoveLine({3, 1}));
  ASSERT_TRUE(Bar().isVisible());
  // In the position below, the right edge falls at clientWidth + 1 and the bottom at clientHeight
  // + 1, one pixel past the client area.
  EXPECT_EQ(Bar().size(), QSize(156, 25));
  // At the bottom-right corner, as the layout places it.
  EXPECT_EQ(Bar().pos(),
            QPoint(program.mero.clientWidth - 156 + 1, program.mero.clientHeight - 25 + 1));
  EXPECT_GE(Bar().x(), 94);
  for (const char* command : {"Previous_log", "Next_log", "Stop_playing"})
    EXPECT_FALSE(Button(command).isEnabled()) << command;  // one log, no run
  for (const char* command : {"Play_moves", "Play_one_move", "Logging"})
    EXPECT_TRUE(Button(command).isEnabled()) << command;
  EXPECT_EQ(Button("Play_moves").accessibleName(), "Play");

  // This plays just the first logged click; Play_moves then carries on from the second.
  Button("Play_one_move").click();
  EXPECT_TRUE(program.level.carrier.visible) << "the first click selected the green block";
  Button("Play_moves").click();
  EXPECT_EQ(program.level.grid.At(4, 1), 1) << "the rest of the log slid it right";

  Button("Logging").click();
  EXPECT_TRUE(program.mero.Item(MenuId::Logging).Checked());

  program.RunCommand("Close_log");
  EXPECT_FALSE(Bar().isVisible());
}

TEST_F(LogBarView, DuringAMoveOnlyTheStopButtonActs) {
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // The last two clicks are for the blue block. They are there to be left unplayed: blue still at
  // (4, 2) afterwards shows that the run ended early.
  SelectAndPlay(MarkerText(1) + MoveLine({1, 1}) + MoveLine({3, 1}) + MoveLine({4, 2}) +
                MoveLine({4, 4}));
  int pressed = 0;
  ui.onProcessEvents = [&] {
    // The count rises only in the Waiting state, and before the clicks below, so they are made
    // once even if a click processes events and comes back here.
    if (program.engine.moveState() != MoveState::Waiting || pressed++ > 0) return;
    EXPECT_TRUE(Button("Stop_playing").isEnabled());
    // The other buttons look at the move state themselves: nothing happens.
    Button("Play_one_move").click();
    Button("Next_log").click();
    // Stop comes last, so the other buttons are tried while the run is still on.
    Button("Stop_playing").click();
  };
  Button("Play_moves").click();
  // Without this, a run that never reached the Waiting state would skip the checks in the callback
  // unnoticed.
  EXPECT_GT(pressed, 0);
  EXPECT_EQ(program.mero.PlayRunStep, 0);
  EXPECT_EQ(program.level.grid.At(4, 1), 1) << "the animated move finished";
  EXPECT_EQ(program.level.grid.At(4, 2), 2) << "the run stopped after it";
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(Button("Stop_playing").isEnabled());
}

}  // namespace
}  // namespace merro::qt
