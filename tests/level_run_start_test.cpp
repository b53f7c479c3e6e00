// Starting and stopping a level: the card, the menus, the start-of-level zotting and the skip of
// levels whose blocks all vanish at the start.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "game/level_run_messages.h"
#include "level_run_fixture.h"

namespace merro {
namespace {

using StartLevelCard = LevelRunTest;

// The first record describes a 5 by 4 level, so moving LevelPos on by RecordSize(5, 4) reaches the
// second one. The position and LevelNumber are separate fields and have to be set together,
// because the captions use the number and the pass code uses both.
TEST_F(StartLevelCard, ShowsTitlePassCodeAndTimeLaidOutOnTheCard) {
  OpenForPlay({LevelRecord(kTwoLoneBlocks, 5), LevelRecord(kTwoLoneBlocks, 5)});
  p().run.LevelPos = kFirstLevelPos + RecordSize(5, 4);
  p().game.LevelNumber = 2;
  StartLevel(p());

  const LevelCard& card = p().card;
  EXPECT_EQ(CardsShown(), 1);
  ASSERT_FALSE(ui.raised.empty());
  EXPECT_EQ(ui.raised.back(), "Form2");
  EXPECT_TRUE(p().run.CardShown);
  EXPECT_TRUE(p().run.CardShown);

  EXPECT_EQ(card.Label1.Caption(), "Level 2");
  EXPECT_EQ(card.Label2.Caption(), "Level 2");
  EXPECT_EQ(card.label3.Caption(), "Pass code: " + std::to_string(PassCodeOf(p().run.LevelPos, 2)));
  // The time byte 5 stands for 5 * 15 = 75 seconds, shown as 1:15 on the card and in the main
  // window alike.
  EXPECT_EQ(card.Label5.Caption(), "Time  1:15");
  EXPECT_EQ(p().mero.Label1.Caption(), "Time  1:15");
  EXPECT_TRUE(p().mero.Label1.Visible());

  // The card takes its size from the measured title plus fixed margins, so the expected size is
  // measured with the same font instead of being written as a number.
  const TextExtent title = ui.MeasureText("Level 2", Font{"Arial", 35.25, false, false});
  EXPECT_EQ(card.form.Width(), title.width + 96);
  EXPECT_EQ(card.form.Height(), title.height + 90);
  // Half of an odd difference is not a whole number, so the centred position may be off by 0.5 in
  // either direction.
  EXPECT_NEAR(card.form.Left(), (ui.screenWidth - card.form.Width()) / 2.0, 0.5);
  EXPECT_NEAR(card.form.Top(), (ui.screenHeight - card.form.Height()) / 2.0, 0.5);
  // Label1 and Label2 carry the same caption, with Label1 set 2 further right and 2 further down.
  EXPECT_EQ(std::make_pair(card.Label1.Left(), card.Label1.Top()), std::make_pair(44, 6));
  EXPECT_EQ(std::make_pair(card.Label2.Left(), card.Label2.Top()), std::make_pair(42, 4));
  EXPECT_EQ(card.Label4.Top(), 53);
  EXPECT_EQ(card.label3.Top(), 68);
  EXPECT_EQ(std::make_pair(card.label3.Width(), card.label3.Height()), std::make_pair(183, 20));
  EXPECT_EQ(card.Label5.Top(), 91);
  EXPECT_EQ(card.Command1.Top(), 112);
  EXPECT_EQ(std::make_pair(card.Command1.Width(), card.Command1.Height()), std::make_pair(71, 21));
  // The remaining controls are centred one by one on the client width, not on the outer width of
  // the form. The division drops a half, so an odd gap leaves the smaller part on the left.
  for (const Control* c : {&card.Label4, &card.label3, &card.Command1, &card.Label5})
    EXPECT_EQ(c->Left(), (card.ClientWidth() - c->Width()) / 2) << c->Name();
}

TEST_F(StartLevelCard, TimeCaptionFollowsTheTimeByte) {
  // Each unit of the time byte is 15 seconds, and the seconds are not padded: 4 gives 60 seconds
  // and reads 1:0, while 255 gives 3825 seconds and reads 63:45. Zero means no time limit.
  const struct {
    int timeByte;
    const char* caption;
  } cases[] = {{0, "Time  UNLIMITED"}, {1, "Time  0:15"}, {4, "Time  1:0"},
               {5, "Time  1:15"},      {16, "Time  4:0"}, {255, "Time  63:45"}};
  for (const auto& c : cases) {
    OpenForPlay({LevelRecord(kTwoLoneBlocks, c.timeByte)});
    StartAndCloseCard();
    EXPECT_EQ(p().card.Label5.Caption(), c.caption);
    EXPECT_EQ(p().mero.Label1.Caption(), c.caption);
    EXPECT_EQ(p().level.SecondsLeft, c.timeByte * 15);
    // With a time byte of 0 the timer must stay off even after the card is closed, since
    // SecondsLeft is 0 without the time being up.
    EXPECT_EQ(TimerOn(), c.timeByte != 0) << c.caption;
    // Stops the level so that the next case is opened with no level running.
    StopLevel(p());
  }
}

// StartLevel returns with the level loaded and active, but the window stays disabled and the timer
// off until the card is closed. Time spent reading the card therefore costs the player nothing.
TEST_F(StartLevelCard, MainWindowWaitsForTheCardAndTheCountdownStartsWhenItCloses) {
  OpenForPlay({LevelRecord(kTwoLoneBlocks, 2)});
  StartLevel(p());
  EXPECT_TRUE(p().run.LevelActive);
  EXPECT_EQ(p().level.BlocksLeft, 2);
  EXPECT_EQ(p().level.SecondsLeft, 30);
  EXPECT_FALSE(p().mero.window.Enabled());
  EXPECT_FALSE(TimerOn());

  // Closes the card through its own callback, which shows that the callback is wired to the code
  // that starts the countdown.
  p().card.onClose();
  EXPECT_FALSE(p().run.CardShown);
  EXPECT_TRUE(p().card.closed);
  EXPECT_FALSE(p().run.CardShown);
  EXPECT_TRUE(p().mero.window.Enabled());
  EXPECT_TRUE(TimerOn());
  EXPECT_EQ(p().mero.timerInterval, 1000);

  // A second report of the same closing changes nothing.
  TogglePause(p());
  // The pause has just switched the timer off. If a repeated close ran the starting steps again,
  // the clock would run in a paused level.
  CloseLevelCard(p());
  EXPECT_FALSE(TimerOn());
}

// The pair at (1, 1) and (2, 1) vanishes during the start, which leaves one block. Closing the
// card meanwhile hides it at once, but the window and the clock are held back until the zotting is
// over.
TEST_F(StartLevelCard, CardClosedDuringStartZottingWaitsForTheZottingToEnd) {
  OpenForPlay({LevelRecord(kPairAndLoneBlock, 3)});
  // Shows that the hook ran to its end. A failed ASSERT inside the lambda leaves only the lambda,
  // and a hook that was never called would otherwise go unnoticed.
  bool checkedInside = false;
  ui.atYield[1] = [&] {
    ASSERT_TRUE(p().run.StartZotting);
    CloseLevelCard(p());
    EXPECT_FALSE(p().run.CardShown);
    EXPECT_FALSE(p().mero.window.Enabled());
    EXPECT_FALSE(TimerOn());
    checkedInside = true;
  };
  StartLevel(p());
  EXPECT_TRUE(checkedInside);
  EXPECT_FALSE(p().run.StartZotting);
  // No second close is made here: StartLevel itself has to finish what the early close left open,
  // with the full 3 * 15 = 45 seconds on the clock.
  EXPECT_TRUE(p().mero.window.Enabled());
  EXPECT_TRUE(TimerOn());
  EXPECT_EQ(p().level.SecondsLeft, 45);
  EXPECT_EQ(p().level.BlocksLeft, 1);
  EXPECT_EQ(p().level.grid.At(1, 1), 0);
  EXPECT_EQ(p().level.grid.At(2, 1), 0);
}

// The stop arrives while StartLevel is still running, so StartLevel goes on with a level that is
// no longer active and must not revive it. Closing the card afterwards must not start the clock
// either, yet the window has to end up enabled.
TEST_F(StartLevelCard, StopDuringStartZottingLeavesTheLevelStoppedAndItsClockOff) {
  OpenForPlay({LevelRecord(kPairAndLoneBlock, 3)});
  ui.atYield[1] = [&] { StopLevel(p()); };
  StartLevel(p());
  EXPECT_FALSE(p().run.LevelActive);
  EXPECT_FALSE(TimerOn());
  CloseLevelCard(p());
  EXPECT_FALSE(TimerOn());
  EXPECT_TRUE(p().mero.window.Enabled());
}

// The inner StartLevel runs inside the outer one, which then continues with a level that was
// started anew. The result must equal a single start: one close sets the clock going, one block is
// left and all 45 seconds remain.
TEST_F(StartLevelCard, StartDuringStartZottingLeavesOneRunningLevel) {
  OpenForPlay({LevelRecord(kPairAndLoneBlock, 3)});
  ui.atYield[1] = [&] { StartLevel(p()); };
  StartLevel(p());
  CloseLevelCard(p());
  EXPECT_TRUE(p().run.LevelActive);
  EXPECT_TRUE(TimerOn());
  EXPECT_EQ(p().level.BlocksLeft, 1);
  EXPECT_EQ(p().level.SecondsLeft, 45);
}

using StartLevelMenus = LevelRunTest;

TEST_F(StartLevelMenus, PlayLocksTheFileCommandsAndStopGivesThemBack) {
  OpenForPlay({LevelRecord(kTwoLoneBlocks, 0)});
  // These three values imitate what an earlier level may leave behind: a checked pause, a visible
  // message and a half-done run step. The start has to reset them all.
  p().mero.Item("pause").SetChecked(true);
  p().mero.Mes.SetVisible(true);
  p().mero.PlayRunStep = 3;
  StartAndCloseCard();

  for (const char* name : {"new", "Open", "OpenS", "editt"})
    EXPECT_FALSE(p().mero.Item(name).Enabled()) << name;
  EXPECT_TRUE(p().mero.Item("stopp").Enabled());
  EXPECT_TRUE(p().mero.pausePermitted);
  EXPECT_FALSE(Paused());
  EXPECT_FALSE(p().mero.Mes.Visible());
  EXPECT_EQ(p().mero.PlayRunStep, 0);
  EXPECT_EQ(p().level.elements.Width(), 5);
  // The elements grid has the size of the level and holds its border value 7, but reads 0 at (1,
  // 1), where the level grid has a block.
  EXPECT_EQ(p().level.elements.At(0, 0), 7);
  EXPECT_EQ(p().level.elements.At(1, 1), 0);

  const int clears = board.clears;
  // Set again because the start has reset it to 0. Without this the check after the stop would
  // prove nothing.
  p().mero.PlayRunStep = 2;
  ASSERT_TRUE(p().RunCommand("stopp"));
  EXPECT_FALSE(p().run.LevelActive);
  for (const char* name : {"new", "Open", "OpenS", "editt"})
    EXPECT_TRUE(p().mero.Item(name).Enabled()) << name;
  EXPECT_FALSE(p().mero.Item("stopp").Enabled());
  EXPECT_FALSE(p().mero.pausePermitted);
  EXPECT_FALSE(p().mero.Label1.Visible());
  EXPECT_FALSE(TimerOn());
  EXPECT_EQ(p().mero.PlayRunStep, 0);
  // Stopping replaces the 5 wide elements grid by one of 2 by 2.
  EXPECT_EQ(p().level.elements.Width(), 2);
  EXPECT_EQ(p().level.elements.Height(), 2);
  EXPECT_GT(board.clears, clears);
  EXPECT_TRUE(board.cells.empty());
}

// A start does not cut off a move that is waiting; it only changes the state to StopAsked and
// leaves the move to end itself.
TEST_F(StartLevelMenus, StartDuringAMoveAsksTheMoveToEnd) {
  OpenForPlay({LevelRecord(kTwoLoneBlocks, 0)});
  StartAndCloseCard();
  p().engine.SetMoveState(MoveState::Waiting);
  StartLevel(p());
  EXPECT_EQ(p().engine.moveState(), MoveState::StopAsked);
}

using LevelVanishingAtStart = LevelRunTest;

TEST_F(LevelVanishingAtStart, IsSkippedOnceItsCardIsClosed) {
  OpenForPlay({LevelRecord(kVanishingPair, 1), LevelRecord(kTwoLoneBlocks, 1)});
  // The value -1 also marks that no card has been closed yet, so the hook closes the first card
  // only and the second stays up for the checks below.
  int cardsWhenClosed = -1;
  ui.onProcessEvents = [&] {
    // The player closes the first card only once the program waits for it.
    if (ui.waits > 0 && cardsWhenClosed < 0) {
      cardsWhenClosed = CardsShown();
      EXPECT_EQ(p().card.Label1.Caption(), "Level 1");
      CloseLevelCard(p());
    }
  };
  StartLevel(p());
  EXPECT_EQ(cardsWhenClosed, 1);
  EXPECT_EQ(CardsShown(), 2);
  EXPECT_EQ(p().game.LevelNumber, 2);
  // The skip moves the position on by the record of the vanished level, which is 4 by 3.
  EXPECT_EQ(p().run.LevelPos, kFirstLevelPos + RecordSize(4, 3));
  EXPECT_EQ(p().card.Label1.Caption(), "Level 2");
  EXPECT_TRUE(p().run.CardShown);
  EXPECT_EQ(p().level.BlocksLeft, 2);
}

// All levels are skipped within one StartLevel call, so a skip that called itself for each level
// would nest 32600 deep here.
TEST_F(LevelVanishingAtStart, AWholeGameOfThemEndsTheGame) {
  constexpr int kLevels = 32600;  // the most a game holds
  std::vector<std::vector<uint8_t>> records(kLevels, LevelRecord(kVanishingPair, 0));
  OpenForPlay(records);
  ui.onProcessEvents = [&] {
    // Closes each card once its zotting has ended; StartLevel would otherwise keep waiting at the
    // first one.
    if (p().run.CardShown && !p().run.StartZotting) CloseLevelCard(p());
  };
  StartLevel(p());
  EXPECT_EQ(CardsShown(), kLevels);
  EXPECT_FALSE(p().run.LevelActive);
  // The number and position stay on the last level instead of running past it, hence kLevels - 1
  // records after the first.
  EXPECT_EQ(p().game.LevelNumber, kLevels);
  EXPECT_EQ(p().run.LevelPos, kFirstLevelPos + (kLevels - 1) * RecordSize(4, 3));
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, run_text::kGameSolved);
}

using RecordMovesAtLevelChanges = LevelRunTest;

TEST_F(RecordMovesAtLevelChanges, EndsWhenThePlayLeavesTheLevelAndGoesOnAtARestart) {
  const struct {
    const char* change;
    std::function<void(Program&)> run;
    bool recording;
  } cases[] = {
      {"Start again", [](Program& p) { StartLevel(p); }, true},
      {"Stop", [](Program& p) { StopLevel(p); }, false},
      {"solved", [](Program& p) { LevelSolved(p); }, false},
  };
  for (const auto& c : cases) {
    // The second level gives the solved case somewhere to go, so it tests a change of level and
    // not the end of the game.
    OpenForPlay({LevelRecord(kTwoLoneBlocks, 0), LevelRecord(kTwoLoneBlocks, 0)});
    p().logging.LoggingFilePath = dir.File("moves.log");
    StartAndCloseCard();
    // Checked only after the level has started, so that the change under test is all that can
    // uncheck it.
    p().mero.Item("Logging").SetChecked(true);
    c.run(p());
    EXPECT_EQ(p().mero.Item("Logging").Checked(), c.recording) << c.change;
    // Starting again and solving both bring up a card, while stopping does not.
    if (p().run.CardShown) CloseLevelCard(p());
    StopLevel(p());
  }
}

TEST_F(RecordMovesAtLevelChanges, EndsWhenALevelVanishesAtItsStart) {
  OpenForPlay({LevelRecord(kVanishingPair, 0), LevelRecord(kTwoLoneBlocks, 0)});
  p().logging.LoggingFilePath = dir.File("moves.log");
  p().mero.Item("Logging").SetChecked(true);
  bool recordingWhileCardUp = false;
  ui.onProcessEvents = [&] {
    // The level number is already 2 while the card still reads Level 1, because the skip moves on
    // before it waits for the card. Recording must last until that card is closed.
    if (ui.waits > 0 && p().run.CardShown && p().game.LevelNumber == 2 &&
        p().card.Label1.Caption() == "Level 1") {
      recordingWhileCardUp = p().mero.Item("Logging").Checked();
      CloseLevelCard(p());
    }
  };
  StartLevel(p());
  EXPECT_TRUE(recordingWhileCardUp);
  EXPECT_EQ(p().card.Label1.Caption(), "Level 2");
  EXPECT_FALSE(p().mero.Item("Logging").Checked());
}

using EditorTestPlay = LevelRunTest;

// In normal play a level without blocks would count as finished. In a test play from the editor it
// has to stay active with its clock running, 2 * 15 = 30 seconds, and no message.
TEST_F(EditorTestPlay, StartLeavesTheFileCommandsAndRunsALevelWithoutBlocks) {
  const Rows empty = {{7, 7, 7}, {7, 0, 7}, {7, 7, 7}};
  OpenForPlay({LevelRecord(empty, 2)});
  // The editor is not really opened; the flags and menu items are set by hand to the state it
  // would be in, so the checks show which of them the start leaves alone.
  p().game.EditorOpen = true;
  p().game.editorWindowEnabled = false;
  p().game.toolWindowEnabled = false;
  p().mero.Item("Open").SetEnabled(false);
  p().mero.Item("new").SetEnabled(false);
  p().mero.Item("stopp").SetEnabled(true);
  StartAndCloseCard();

  EXPECT_TRUE(p().run.LevelActive);
  EXPECT_EQ(p().game.LevelNumber, 1);
  EXPECT_EQ(p().level.BlocksLeft, 0);
  EXPECT_EQ(p().level.SecondsLeft, 30);
  EXPECT_TRUE(TimerOn());
  EXPECT_FALSE(p().mero.pausePermitted);
  EXPECT_FALSE(p().mero.Item("Open").Enabled());
  EXPECT_FALSE(p().mero.Item("new").Enabled());
  EXPECT_TRUE(ui.messages.empty());
}

// Solving a level in a test play ends it like a stop: there is no next level and no sound, and the
// number and position stay. The grid is read again from the stored record, which brings back the
// block at (1, 1).
TEST_F(EditorTestPlay, StopReloadsTheStoredLevelAndReturnsToEditing) {
  OpenForPlay({LevelRecord(kTwoLoneBlocks, 0)});
  p().game.EditorOpen = true;
  p().game.editorWindowEnabled = false;
  p().game.toolWindowEnabled = false;
  p().mero.Item("restart").SetEnabled(true);
  p().mero.Item("stopp").SetEnabled(true);
  p().mero.Item("Open").SetEnabled(false);
  StartAndCloseCard();
  p().level.grid.Set(1, 1, 0);  // what a play does to the grid

  LevelSolved(p());
  EXPECT_FALSE(p().run.LevelActive);
  EXPECT_EQ(p().level.grid.At(1, 1), 1);
  EXPECT_EQ(p().run.EditState, EditStateValue::Editing);
  EXPECT_TRUE(p().game.editorWindowEnabled);
  EXPECT_TRUE(p().game.toolWindowEnabled);
  EXPECT_EQ(p().game.focusedWindow, "Editor");
  EXPECT_FALSE(p().mero.Item("restart").Enabled());
  EXPECT_FALSE(p().mero.Item("stopp").Enabled());
  // Unlike a stop in normal play, this one must not give back the file commands, because the
  // editor is still open.
  EXPECT_FALSE(p().mero.Item("Open").Enabled());
  EXPECT_EQ(p().game.LevelNumber, 1);
  EXPECT_EQ(p().run.LevelPos, kFirstLevelPos);
  EXPECT_TRUE(sound.played.empty());
}

}  // namespace
}  // namespace merro
