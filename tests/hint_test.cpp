// The Hint command through the scripted platform: the block it selects and the arrow it shows on
// a level half played, the question when no solution is left, the search's limits, its Cancel,
// what a Start or a click does while it runs, and the menu rule.
#include "game/hint.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/solver/solver.h"
#include "game/hint_messages.h"
#include "game/level_text.h"
#include "game/menu_rules.h"
#include "level_run_fixture.h"
#include "support/level_map.h"

namespace merro {
namespace {

// Three rooms that cannot reach each other: one move, then two and two.
const Map kFiveMoves = {
    "###################", "#1...1#2....#3....#", "#.....#.....#.....#",
    "#.....#....2#....3#", "###################",
};
// Sending the left green block right feeds it to the eater: no solution is left after that.
const Map kEaterInTheWay = {
    "#########",
    "#1..x..1#",
    "#.......#",
    "#########",
};
// Every colour once in a wide room: nothing can ever vanish, and the search takes its time.
const Map kWideOpen = {
    "##############", "#1...........#", "#............#", "#.....2......#", "#............#",
    "#...3........#", "#............#", "#.........4..#", "#............#", "#..5.........#",
    "#............#", "#...........1#", "##############",
};

class HintTest : public LevelRunTest {
 protected:
  // Opens a game of the level (and one more, so that solving it goes on) and starts it.
  void Play(const Map& map, int timeByte = 0) {
    OpenForPlay({LevelRecord(RowsOf(map), timeByte), LevelRecord(kTwoLoneBlocks)});
    StartAndCloseCard();
    ASSERT_TRUE(p().run.LevelActive);
  }
  // A click on a cell as the player makes it.
  void ClickAt(int column, int row) {
    p().BoardPress(1, 0, column * kCellPixels, row * kCellPixels);
    p().BoardClick();
  }
  bool AskHint() { return p().RunCommand("Hint"); }
  SearchDialog& Dialog() { return p().hint.searching; }
  const Carrier& Selected() { return p().level.carrier; }
};

TEST_F(HintTest, MarksABlockAndItsDirectionOnALevelHalfPlayedAndFollowingItSolves) {
  Play(kFiveMoves);
  // The first two moves of a shortest solution: three are left.
  const Solution whole = Solve(CurrentPosition(p().level));
  ASSERT_EQ(whole.result, SolveResult::Solved);
  ASSERT_EQ(whole.moves.size(), 5u);
  for (int i = 0; i < 4; ++i) ClickAt(whole.clicks[i].column, whole.clicks[i].row);

  for (int left = 3; left >= 1; --left) {
    SCOPED_TRACE(left);
    ui.busyChanges.clear();
    ui.modelessShown.clear();
    const Grid before = p().level.grid;
    ASSERT_TRUE(AskHint());

    // Nothing moved; the block to move is selected, and the arrow points the way to send it.
    EXPECT_EQ(p().level.grid, before);
    ASSERT_TRUE(Selected().visible);
    const int column = Selected().Column(), row = Selected().Row();
    ASSERT_TRUE(IsBlock(p().level.grid.At(column, row)));
    ASSERT_TRUE(board.arrow);
    const int direction = board.arrow->direction;
    EXPECT_EQ(board.arrow->x, (column + kStepX[direction]) * kCellPixels);
    EXPECT_EQ(board.arrow->y, (row + kStepY[direction]) * kCellPixels);
    EXPECT_EQ(p().engine.moveState(), MoveState::Idle);

    // The search ran with the busy pointer and the Searching dialog, which shows the result.
    EXPECT_EQ(ui.busyChanges, (std::vector<bool>{true, false}));
    EXPECT_EQ(ui.modelessShown, std::vector<std::string>{"Searching"});
    EXPECT_FALSE(Dialog().closed);
    EXPECT_FALSE(Dialog().searching);
    EXPECT_EQ(Dialog().Label1.Caption(),
              hint_text::kMovesLeftPrefix +
                  (left == 1 ? std::string(hint_text::kOneMoveLeft)
                             : std::to_string(left) + hint_text::kMovesLeftSuffix));
    // The result in words; the search's figures were for while it ran.
    EXPECT_FALSE(Dialog().Progress.Visible());
    EXPECT_FALSE(Dialog().Bar.Visible());
    EXPECT_FALSE(Dialog().Elapsed.Visible());
    EXPECT_FALSE(Dialog().Note.Visible()) << "the level has no clock";
    EXPECT_EQ(Dialog().Cancel.Caption(), hint_text::kClose);

    // The player sends the selected block that way: the arrow and the result go.
    const auto send = DirectionClick(p().level.grid, {column, row, direction});
    ASSERT_TRUE(send);
    ClickAt(send->column, send->row);
    EXPECT_FALSE(board.arrow);
    if (left > 1) {
      EXPECT_TRUE(Dialog().closed);
    }
  }
  // The last hint's move solved the level: the next one has started.
  EXPECT_EQ(p().game.LevelNumber, 2);
  EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(HintTest, SelectsItsBlockInsteadOfTheSelectedOneAndSaysTheClockIsLeftOut) {
  // A timed level: the note on the clock is shown with the result.
  Play(kFiveMoves, 4);
  const Hint expected = FindHint(CurrentPosition(p().level));
  ASSERT_TRUE(expected.toSelect);
  // The player has selected another block.
  const Click other =
      expected.toSelect->column == 1 && expected.toSelect->row == 1 ? Click{13, 1} : Click{1, 1};
  ClickAt(other.column, other.row);
  ASSERT_TRUE(Selected().visible);
  ASSERT_TRUE(AskHint());
  ASSERT_TRUE(board.arrow);
  EXPECT_EQ(board.arrow->direction, expected.move->direction);
  EXPECT_TRUE(Dialog().Note.Visible());
  EXPECT_EQ(Dialog().Note.Caption(), hint_text::kClockNote);
  ASSERT_TRUE(Selected().visible);
  EXPECT_EQ((Click{Selected().Column(), Selected().Row()}), *expected.toSelect);
  EXPECT_EQ(Dialog().Label1.Caption().find(hint_text::kMovesLeftPrefix), 0u);
  EXPECT_NE(Dialog().Label1.Caption().find(" 5 moves"), std::string::npos);
}

TEST_F(HintTest, TheArrowStaysUntilTheResultIsClosedOrTheHintAskedAgain) {
  Play(kFiveMoves);
  ASSERT_TRUE(AskHint());
  ASSERT_TRUE(board.arrow);
  const auto first = *board.arrow;
  // Closing the result takes the arrow with it.
  Dialog().PressCancel();
  EXPECT_TRUE(Dialog().closed);
  EXPECT_FALSE(board.arrow);
  // Asked again, the same arrow comes back; asked once more, it is shown once, anew.
  ASSERT_TRUE(AskHint());
  EXPECT_EQ(board.arrow, first);
  const int shown = board.arrowsShown;
  ASSERT_TRUE(AskHint());
  EXPECT_EQ(board.arrowsShown, shown + 1);
  EXPECT_EQ(board.arrow, first);
}

TEST_F(HintTest, WithNoSolutionLeftAsksAndRestartsOnlyOnYes) {
  for (const Answer answer : {Answer::No, Answer::Yes}) {
    SCOPED_TRACE(answer == Answer::Yes ? "yes" : "no");
    ui.messages.clear();
    Play(kEaterInTheWay, 2);
    ClickAt(1, 1);
    ClickAt(6, 1);  // into the eater
    ASSERT_EQ(p().level.BlocksLeft, 1);
    const Grid played = p().level.grid;
    ui.answers = {answer};
    ASSERT_TRUE(AskHint());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0],
              (ShownMessage{std::string(hint_text::kNoSolution) + "\r" + hint_text::kClockNote,
                            Buttons::YesNo, Icon::Question, hint_text::kHintTitle}));
    EXPECT_FALSE(board.arrow);
    EXPECT_TRUE(Dialog().closed);
    if (answer == Answer::Yes) {
      EXPECT_EQ(p().level.BlocksLeft, 2);
      EXPECT_EQ(p().level.grid, GridOf(kEaterInTheWay));
    } else {
      EXPECT_EQ(p().level.BlocksLeft, 1);
      EXPECT_EQ(p().level.grid, played);
    }
    EXPECT_TRUE(p().run.LevelActive);
  }
}

TEST_F(HintTest, SaysSoWhenTheLimitsComeFirst) {
  Play(kWideOpen);
  p().hint.limits.maxPositions = 50;
  ASSERT_TRUE(AskHint());
  EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{hint_text::kNoAnswer});
  EXPECT_EQ(ui.messages[0].icon, Icon::Information);
  EXPECT_FALSE(Selected().visible);
  EXPECT_FALSE(board.arrow);
  EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(HintTest, CancelEndsTheSearchWithNothingShownWhileTheBoardRefusesClicks) {
  Play(kWideOpen);
  bool cancelled = false;
  bool hintEnabledDuringSearch = true;
  std::string progressSeen;
  ui.onProcessEvents = [&] {
    if (cancelled) return;
    // The search is running: a click on a block is refused, the menu treats it as a move.
    ClickAt(1, 1);
    p().MenuOpened("Level");
    hintEnabledDuringSearch = p().mero.Item(MenuId::Hint).Enabled();
    Dialog().ShowProgress();
    progressSeen = Dialog().Progress.Caption();
    Dialog().PressCancel();
    cancelled = true;
  };
  ASSERT_TRUE(AskHint());
  ASSERT_TRUE(cancelled) << "the search ended before the window's events ran";
  EXPECT_FALSE(hintEnabledDuringSearch);
  EXPECT_FALSE(Selected().visible);
  EXPECT_FALSE(board.arrow);
  EXPECT_TRUE(ui.MessageTexts().empty());
  EXPECT_TRUE(Dialog().closed);
  EXPECT_EQ(ui.busyDepth, 0);
  EXPECT_EQ(p().engine.moveState(), MoveState::Idle);
  EXPECT_EQ(progressSeen.find(hint_text::kPositionsSeen), 0u);
  // The board takes clicks again.
  ClickAt(1, 1);
  EXPECT_TRUE(Selected().visible);
}

TEST_F(HintTest, CancelEndsTheWaitAsTheSearchEndsNotAfterAProgressPeriod) {
  Play(kWideOpen);
  // A wait that no event ends sleeps until the search's thread wakes it.
  ui.wakeWait = std::chrono::minutes(1);
  ui.atYield[ui.yields + 1] = [&] { Dialog().PressCancel(); };
  ASSERT_TRUE(AskHint());
  EXPECT_EQ(ui.timeWaited.count(), 0) << "the dialog slept out a progress period after Cancel";
  EXPECT_GE(ui.timedWaits, 1);
  EXPECT_TRUE(ui.MessageTexts().empty());
  EXPECT_TRUE(Dialog().closed);
  EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(HintTest, TheLevelClockRunsOnWhileTheSearchRuns) {
  Play(kWideOpen, 1);
  const int secondsAtStart = p().level.SecondsLeft;
  ASSERT_GT(secondsAtStart, 2);
  bool clockRunning = false;
  int turns = 0;
  ui.onProcessEvents = [&] {
    // The window's clock ticks once a turn here.
    clockRunning = p().mero.Timer1.Enabled();
    if (clockRunning) Timer1Tick(p());
    if (++turns == 2) Dialog().PressCancel();
  };
  ASSERT_TRUE(AskHint());
  EXPECT_TRUE(clockRunning);
  EXPECT_FALSE(Paused());
  EXPECT_LT(p().level.SecondsLeft, secondsAtStart);
  EXPECT_TRUE(Dialog().Note.Visible());
}

TEST_F(HintTest, AStartWhileTheSearchRunsDropsItsResult) {
  Play(kWideOpen);
  // The Start comes with the search's first turn of events; without it the search would run to
  // its limit.
  bool started = false;
  ui.atYield[ui.yields + 1] = [&] {
    StartLevel(p());
    started = true;
  };
  ASSERT_TRUE(AskHint());
  ASSERT_TRUE(started);
  EXPECT_TRUE(ui.MessageTexts().empty());
  EXPECT_FALSE(board.arrow);
  EXPECT_FALSE(Selected().visible);
  EXPECT_TRUE(Dialog().closed);
  EXPECT_TRUE(p().run.LevelActive);
  EXPECT_NE(p().engine.moveState(), MoveState::Waiting);
}

TEST_F(HintTest, TheMenuOffersHintOnlyBetweenMovesOfARunningLevel) {
  const struct {
    bool levelActive;
    MoveState move;
    bool paused;
    bool enabled;
  } kCases[] = {
      {true, MoveState::Idle, false, true},       {true, MoveState::CutOff, false, true},
      {false, MoveState::Idle, false, false},     {true, MoveState::Waiting, false, false},
      {true, MoveState::StopAsked, false, false}, {true, MoveState::Idle, true, false},
  };
  MainWindow mero;
  for (const auto& c : kCases) {
    MenuFacts facts;
    facts.levelActive = c.levelActive;
    facts.move = c.move;
    facts.paused = c.paused;
    ApplyLevelMenuRules(mero, facts);
    EXPECT_EQ(mero.Item(MenuId::Hint).Enabled(), c.enabled)
        << c.levelActive << " " << static_cast<int>(c.move) << " " << c.paused;
  }
  // A command that arrives anyway outside a level does nothing.
  ASSERT_TRUE(AskHint());
  EXPECT_TRUE(ui.modelessShown.empty());
  EXPECT_EQ(ui.busyDepth, 0);
}

}  // namespace
}  // namespace merro
