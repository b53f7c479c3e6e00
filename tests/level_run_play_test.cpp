// A level in play: the countdown and its end, pausing, the dialog guard, solving a level and
// the end of the game with its password.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/level_run_messages.h"
#include "level_run_fixture.h"

namespace merro {
namespace {

using Countdown = LevelRunTest;

// The tests call the tick handler themselves, so each call stands for one second and no real time
// passes. The second argument of LevelRecord is the time byte in units of fifteen seconds: 1 gives
// 15 seconds, 4 gives 60, and 0 means no time limit.
TEST_F(Countdown, TicksFromTheFullTimeAndWarnsFromTenSecondsOn) {
  OpenForPlay({LevelRecord(kTwoLoneBlocks, 1)});
  StartAndCloseCard();
  EXPECT_EQ(p().mero.Label1.Caption(), "Time  0:15");

  Timer1Tick(p());
  EXPECT_EQ(p().level.SecondsLeft, 14);
  EXPECT_EQ(p().mero.Label1.Caption(), "Time  0:14");
  EXPECT_TRUE(sound.played.empty());

  // Four more ticks take 14 down to 10. Those to 13, 12 and 11 stay silent, so the one sound
  // belongs to 10 itself: the warning range includes its upper end.
  for (int i = 0; i < 4; ++i) Timer1Tick(p());
  EXPECT_EQ(p().mero.Label1.Caption(), "Time  0:10");
  ASSERT_EQ(sound.played.size(), 1u);
  EXPECT_EQ(sound.played[0], (PlayedSound{"clock.wav", false}));

  Timer1Tick(p());
  // Seconds carry no leading zero in the caption.
  EXPECT_EQ(p().mero.Label1.Caption(), "Time  0:9");
  EXPECT_EQ(sound.played.size(), 2u);

  // The tick to 8 is still within the warning range, but with this item unchecked it adds no
  // sound. The countdown itself goes on.
  p().mero.Item("soun").SetChecked(false);
  Timer1Tick(p());
  EXPECT_EQ(sound.played.size(), 2u);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(TimerOn());
}

TEST_F(Countdown, MinutesAndSecondsOfTheTickCaption) {
  OpenForPlay({LevelRecord(kTwoLoneBlocks, 20)});
  StartAndCloseCard();
  // The caption shows the time after the tick, one less than before: 76 becomes 75, which is 1:15.
  // The pair 61 and 60 checks both sides of a whole minute.
  const struct {
    int before;
    const char* caption;
  } cases[] = {{76, "Time  1:15"}, {61, "Time  1:0"}, {60, "Time  0:59"}, {300, "Time  4:59"}};
  for (const auto& c : cases) {
    p().level.SecondsLeft = c.before;
    Timer1Tick(p());
    EXPECT_EQ(p().mero.Label1.Caption(), c.caption);
  }
}

TEST_F(Countdown, TimeOverAnsweredYesRestartsTheSameLevelWithTheFullTime) {
  OpenForPlay({LevelRecord(kTwoLoneBlocks, 1), LevelRecord(kTwoLoneBlocks, 2)});
  StartAndCloseCard();
  // The answer has to be queued before the ticks, because the question is asked inside the
  // fifteenth one, which takes the time to 0.
  ui.answers = {Answer::Yes};
  for (int i = 0; i < 15; ++i) Timer1Tick(p());

  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], (ShownMessage{"Time Over!  Do You Want to restart ?", Buttons::YesNo,
                                          Icon::Question, "Time Over"}));
  // This counts the cards shown so far, not those still up: one from the first start and one from
  // the restart.
  EXPECT_EQ(CardsShown(), 2);
  EXPECT_EQ(p().game.LevelNumber, 1);
  EXPECT_TRUE(p().run.LevelActive);
  EXPECT_FALSE(TimerOn());  // the new card is up
  CloseLevelCard(p());
  EXPECT_EQ(p().level.SecondsLeft, 15);
  EXPECT_TRUE(TimerOn());
}

TEST_F(Countdown, TimeOverAnsweredNoStopsAndClearsTheBoard) {
  OpenForPlay({LevelRecord(kTwoLoneBlocks, 1)});
  StartAndCloseCard();
  ui.answers = {Answer::No};
  p().level.SecondsLeft = 1;
  // Only clears after this point count, so one made while the level started cannot satisfy the
  // check.
  const int clears = board.clears;
  Timer1Tick(p());

  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(p().mero.Label1.Caption(), "Time  0:0");
  EXPECT_FALSE(p().run.LevelActive);
  EXPECT_FALSE(TimerOn());
  EXPECT_GT(board.clears, clears);
  EXPECT_EQ(CardsShown(), 1);

  // A late tick neither counts below zero nor asks again.
  Timer1Tick(p());
  EXPECT_EQ(p().level.SecondsLeft, 0);
  EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(Countdown, APenaltyThatRunsOutTheTimeEndsTheMoveByTheAnswer) {
  // A green block before a time penalty, with 30 seconds: the penalty leaves 1, its tick 0.
  const Rows penalty = {{7, 7, 7, 7, 7, 7}, {7, 1, 0, 37, 0, 7}, {7, 7, 7, 7, 7, 7}};
  // Both answers run on one fixture, so messages are cleared and the card count is taken anew
  // after each start.
  for (const Answer answer : {Answer::Yes, Answer::No}) {
    SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
    OpenForPlay({LevelRecord(penalty, 2)});
    p().engine.SetSpeed(0);
    StartAndCloseCard();
    ui.messages.clear();
    ui.answers = {answer};
    const int cards = CardsShown();
    p().engine.ClickCell(1, 1);
    // The first click selects the block and this one sends it to the right, onto the penalty in
    // column 3. The question therefore comes up in the middle of a move, which must not go on over
    // a board that the answer has restarted or cleared.
    p().engine.ClickCell(2, 1);

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "Time Over");
    EXPECT_EQ(p().engine.moveState(), MoveState::CutOff);
    EXPECT_FALSE(p().level.carrier.visible);
    if (answer == Answer::Yes) {
      // The level again from its start, the penalty unused, the full time once the card closes.
      EXPECT_TRUE(p().run.LevelActive);
      EXPECT_EQ(CardsShown(), cards + 1);
      EXPECT_EQ(p().level.grid.At(1, 1), 1);
      EXPECT_EQ(p().level.elements.At(3, 1), 37);
      CloseLevelCard(p());
      EXPECT_EQ(p().level.SecondsLeft, 30);
      EXPECT_TRUE(TimerOn());
      // A cut-off move must not leave the engine deaf to clicks: selecting the block shows the
      // carrier again.
      p().engine.ClickCell(1, 1);
      EXPECT_TRUE(p().level.carrier.visible);  // the next click is taken
    } else {
      EXPECT_FALSE(p().run.LevelActive);
      EXPECT_FALSE(TimerOn());
      EXPECT_TRUE(board.cells.empty());
      EXPECT_EQ(CardsShown(), cards);
    }
    // After Yes the level is still running, so it is stopped before the next pass opens the game
    // again.
    StopLevel(p());
  }
}

TEST_F(Countdown, TimeOverAnsweredNoInTestPlayReturnsToTheEditor) {
  OpenForPlay({LevelRecord(kTwoLoneBlocks, 1)});
  // These settings stand in for a test play begun from the editor: the editor is open, its two
  // windows are disabled, and restart and stop are enabled. The answer No has to undo all of them.
  p().game.EditorOpen = true;
  p().game.editorWindowEnabled = false;
  p().game.toolWindowEnabled = false;
  p().mero.Item("restart").SetEnabled(true);
  p().mero.Item("stopp").SetEnabled(true);
  StartAndCloseCard();
  p().level.grid.Set(1, 1, 0);  // what the play did to the grid
  p().level.SecondsLeft = 1;
  ui.answers = {Answer::No};
  Timer1Tick(p());

  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_FALSE(p().run.LevelActive);
  // The block taken out above is back, so the editor goes on with the level as it was before the
  // play.
  EXPECT_EQ(p().level.grid.At(1, 1), 1);
  EXPECT_EQ(p().run.EditState, EditStateValue::Editing);
  EXPECT_TRUE(p().game.editorWindowEnabled);
  EXPECT_TRUE(p().game.toolWindowEnabled);
  EXPECT_FALSE(p().mero.Item("restart").Enabled());
  EXPECT_FALSE(p().mero.Item("stopp").Enabled());
  EXPECT_FALSE(board.cells.empty());  // the editor shows the level
}

using Pause = LevelRunTest;

TEST_F(Pause, HidesBoardAndCarrierAndResumesAtTheSameSecond) {
  OpenForPlay({LevelRecord(kTwoLoneBlocks, 4)});
  // The sizes are chosen so that centring leaves a half: (125 - 60) / 2 is 32.5 and (125 - 20) / 2
  // is 52.5. The message is expected at 32 and 52, both rounded down.
  p().mero.clientWidth = 125;
  p().mero.clientHeight = 125;
  p().mero.Mes.Resize(60, 20);
  StartAndCloseCard();
  p().engine.ClickCell(1, 1);  // selects the green block
  ASSERT_TRUE(p().level.carrier.visible);
  Timer1Tick(p());
  // A value other than 0, so that the reset by the pause can be seen.
  p().mero.PlayRunStep = 4;

  ASSERT_TRUE(p().RunCommand("pause"));
  EXPECT_TRUE(Paused());
  EXPECT_FALSE(TimerOn());
  EXPECT_TRUE(board.cells.empty());
  EXPECT_FALSE(p().level.carrier.visible);
  // Pausing hides the carrier, so whether it was showing has to be remembered for the resume.
  EXPECT_TRUE(p().mero.carrierShownBeforePause);
  EXPECT_TRUE(p().mero.Mes.Visible());
  EXPECT_EQ(p().mero.Mes.Caption(), "PAUSED");
  EXPECT_EQ(std::make_pair(p().mero.Mes.Left(), p().mero.Mes.Top()), std::make_pair(32, 52));
  EXPECT_EQ(p().mero.PlayRunStep, 0);

  ASSERT_TRUE(p().RunCommand("pause"));
  EXPECT_FALSE(Paused());
  EXPECT_FALSE(p().mero.Mes.Visible());
  EXPECT_TRUE(TimerOn());
  EXPECT_TRUE(p().level.carrier.visible);
  EXPECT_EQ(board.TileAt(0, 0), 6);
  // The one tick before the pause took 60 to 59; pausing and resuming cost nothing.
  EXPECT_EQ(p().level.SecondsLeft, 59);
}

// The opposite case to the test above: with no block selected, a resume that showed the carrier
// regardless would fail here.
TEST_F(Pause, ResumeKeepsAnUnselectedCarrierHidden) {
  OpenForPlay({LevelRecord(kTwoLoneBlocks, 0)});
  StartAndCloseCard();
  TogglePause(p());
  EXPECT_FALSE(p().mero.carrierShownBeforePause);
  TogglePause(p());
  EXPECT_FALSE(p().level.carrier.visible);
  EXPECT_FALSE(TimerOn());  // no time limit
}

TEST_F(Pause, DoesNothingWhileAMoveWaitsForEvents) {
  OpenForPlay({LevelRecord(kTwoLoneBlocks, 4)});
  StartAndCloseCard();
  // The state is set by hand, without a move. The next test reaches it through a real one.
  p().engine.SetMoveState(MoveState::Waiting);
  TogglePause(p());
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(TimerOn());
  EXPECT_FALSE(p().mero.Mes.Visible());
}

TEST_F(Pause, ChosenAtTheYieldOfARealMoveIsRefused) {
  OpenForPlay({LevelRecord(kOneMoveLevel, 4), LevelRecord(kTwoLoneBlocks, 4)});
  StartAndCloseCard();
  bool refused = false;
  // The hook runs whenever the program processes events, and acts only while a move is waiting and
  // until a pause has been refused. The flag starts false, so the final check also fails if the
  // move never yields in that state.
  ui.onProcessEvents = [&] {
    if (p().engine.moveState() != MoveState::Waiting || refused) return;
    p().RunCommand("pause");
    refused = !Paused();
  };
  p().engine.ClickCell(1, 1);
  p().engine.ClickCell(3, 1);
  EXPECT_TRUE(refused);
}

using DialogGuard = LevelRunTest;

// SuspendForDialog is called in pairs: the first call comes before a dialog and pauses, the second
// comes after it and resumes.
TEST_F(DialogGuard, PausesARunningLevelForTheDialogOnly) {
  OpenForPlay({LevelRecord(kTwoLoneBlocks, 4)});
  StartAndCloseCard();
  p().mero.pausePermitted = true;
  SuspendForDialog(p());
  EXPECT_TRUE(Paused());
  EXPECT_FALSE(TimerOn());
  SuspendForDialog(p());
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(TimerOn());
}

TEST_F(DialogGuard, LeavesAPausedOrIdleGameAsItWas) {
  OpenForPlay({LevelRecord(kTwoLoneBlocks, 4)});
  // No level has been started yet, so the pair has nothing to pause and must not show the pause
  // message.
  SuspendForDialog(p());
  SuspendForDialog(p());
  EXPECT_FALSE(Paused());
  EXPECT_FALSE(p().mero.Mes.Visible());

  StartAndCloseCard();
  TogglePause(p());
  // The player's own pause came first, so the second call must not lift it.
  SuspendForDialog(p());
  EXPECT_TRUE(Paused());
  SuspendForDialog(p());
  EXPECT_TRUE(Paused());
  EXPECT_TRUE(p().mero.Mes.Visible());
}

TEST_F(DialogGuard, ResumeNeverPausesALevelThatRunsOn) {
  OpenForPlay({LevelRecord(kTwoLoneBlocks, 4)});
  StartAndCloseCard();
  // The first call comes while a move waits, so the level could not be paused.
  p().engine.SetMoveState(MoveState::Waiting);
  SuspendForDialog(p());
  p().engine.SetMoveState(MoveState::Idle);
  // Nothing was paused by the first call. A second call that merely toggled the pause would stop
  // the running level here.
  SuspendForDialog(p());
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(TimerOn());

  // A new level started during the dialog runs on after it.
  SuspendForDialog(p());
  StartAndCloseCard();
  SuspendForDialog(p());
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(TimerOn());
}

TEST_F(DialogGuard, GivesTheEditorWindowsBackTheirEnabledStates) {
  OpenForPlay({LevelRecord(kTwoLoneBlocks, 0)});
  p().game.EditorOpen = true;
  p().game.editorWindowEnabled = false;
  p().game.toolWindowEnabled = true;
  SuspendForDialog(p());
  // Both states are turned round between the calls, and they differ from each other, so neither a
  // missed restore nor a mix-up of the two windows can pass.
  p().game.editorWindowEnabled = true;
  p().game.toolWindowEnabled = false;
  SuspendForDialog(p());
  EXPECT_FALSE(p().game.editorWindowEnabled);
  EXPECT_TRUE(p().game.toolWindowEnabled);
}

using LevelSolvedInPlay = LevelRunTest;

TEST_F(LevelSolvedInPlay, PlaysTheFinishAndStartsTheNextLevelAfterTwoSeconds) {
  OpenForPlay({LevelRecord(kOneMoveLevel, 0), LevelRecord(kTwoLoneBlocks, 3)});
  StartAndCloseCard();
  const double before = clock.now;
  sound.played.clear();
  LevelSolved(p());

  ASSERT_FALSE(sound.played.empty());
  EXPECT_EQ(sound.played[0], (PlayedSound{"Fini.wav", false}));
  EXPECT_GE(clock.now - before, 2.0);
  EXPECT_EQ(ui.yields, 0);              // the pause between levels lets nothing through
  EXPECT_NEAR(clock.slept, 2.0, 0.01);  // asleep, not turning on the clock
  EXPECT_EQ(p().game.LevelNumber, 2);
  // The position moves on by the whole record of the solved level, which is 6 by 3: two size
  // bytes, 18 cells, the time byte and the two sizes again, 23 bytes.
  EXPECT_EQ(p().run.LevelPos, kFirstLevelPos + RecordSize(6, 3));
  EXPECT_EQ(CardsShown(), 2);
  EXPECT_EQ(p().card.Label1.Caption(), "Level 2");
  EXPECT_EQ(p().card.Label5.Caption(), "Time  0:45");
}

TEST_F(LevelSolvedInPlay, ThePauseSurvivesMidnight) {
  OpenForPlay({LevelRecord(kTwoLoneBlocks, 0), LevelRecord(kTwoLoneBlocks, 0)});
  StartAndCloseCard();
  p().mero.Item("soun").SetChecked(false);
  sound.played.clear();
  // Half a second before the time of day wraps to 0. Measured from the old start, the elapsed time
  // would turn negative after the wrap.
  clock.now = 86400.0 - 0.5;
  LevelSolved(p());
  // The pause takes its start again as the time of day wraps: two seconds after midnight.
  EXPECT_GE(clock.now, 2.0);
  EXPECT_LT(clock.now, 2.1);
  EXPECT_EQ(ui.yields, 0);
  EXPECT_TRUE(sound.played.empty());
  EXPECT_EQ(p().game.LevelNumber, 2);
}

TEST_F(LevelSolvedInPlay, ByAMoveThatZotsTheLastBlocks) {
  OpenForPlay({LevelRecord(kOneMoveLevel, 0), LevelRecord(kTwoLoneBlocks, 0)});
  StartAndCloseCard();
  ASSERT_EQ(p().level.BlocksLeft, 2);
  p().engine.ClickCell(1, 1);
  // The block slides from column 1 to column 3 and stops beside its like in column 4. Both vanish,
  // no blocks are left, and the engine itself brings on the next level.
  p().engine.ClickCell(3, 1);
  EXPECT_EQ(p().game.LevelNumber, 2);
  EXPECT_EQ(p().card.Label1.Caption(), "Level 2");
}

using GameEnd = LevelRunTest;

TEST_F(GameEnd, ShowsThePasswordAndLeavesTheLastLevelCurrent) {
  const auto first = LevelRecord(kTwoLoneBlocks, 0);
  const auto last = LevelRecord(kOneMoveLevel, 0);
  OpenForPlay({first, last});
  const std::string password = "Zot!pAs8";
  // The header is made with the game already open, so the game is opened twice: first with the
  // default header, then with the scrambled password in it.
  const std::string header = ScramblePassword(p().files, 2, password, true);
  OpenForPlay({first, last}, header);
  // Goes to the last level without playing the first. Position and number have to be set together,
  // since the one finds the record and the other names the level.
  p().run.LevelPos = kFirstLevelPos + static_cast<int64_t>(first.size());
  p().game.LevelNumber = 2;
  p().mero.Item("soun").SetChecked(false);
  StartAndCloseCard();
  sound.played.clear();

  LevelSolved(p());
  // The end sound plays although the sound item is unchecked, while the finish sound is left out.
  EXPECT_EQ(sound.played, (std::vector<PlayedSound>{{"End.wav", true}}));
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0],
            (ShownMessage{run_text::kGameSolved, Buttons::Ok, Icon::Information, "Merro Zot"}));
  EXPECT_EQ(ui.messages[1], (ShownMessage{"The password is: " + password, Buttons::Ok,
                                          Icon::Information, "Merro Zot"}));
  EXPECT_FALSE(p().run.LevelActive);
  EXPECT_FALSE(p().mero.Item("stopp").Enabled());
  EXPECT_TRUE(p().files.IsOpen(kGameHandle));
  EXPECT_EQ(p().game.LevelNumber, 2);
  EXPECT_EQ(p().run.LevelPos, kFirstLevelPos + static_cast<int64_t>(first.size()));

  // Start plays the last level again.
  StartLevel(p());
  EXPECT_TRUE(p().run.LevelActive);
  EXPECT_EQ(p().card.Label1.Caption(), "Level 2");
  EXPECT_EQ(ui.messages.size(), 2u);
}

TEST_F(GameEnd, WithSoundOnTheFinishComesBeforeTheEnd) {
  OpenForPlay({LevelRecord(kTwoLoneBlocks, 0)});
  StartAndCloseCard();
  sound.played.clear();
  LevelSolved(p());
  EXPECT_EQ(sound.played, (std::vector<PlayedSound>{{"Fini.wav", false}, {"End.wav", true}}));
  // The only level is also the last, so position and number stay where they were.
  EXPECT_EQ(p().run.LevelPos, kFirstLevelPos);
  EXPECT_EQ(p().game.LevelNumber, 1);
}

}  // namespace
}  // namespace merro
