// Speed control: the waits of each animation step, the Speed submenu and the Custom Speed dialog.
#include "game/custom_speed_dialog.h"
#include "game/speed_menu.h"
#include "platform/null_board.h"
#include "support/engine_fixture.h"
#include "support/program_fixture.h"

namespace merro {
namespace {

// One animation step with the cost expected of it in each way of waiting: `milliseconds` at Auto
// speed by the performance counter, `tickChanges` at Auto when the tick counter stands in, and
// `turnsFactor`, which is multiplied by the speed setting at a numbered speed.
struct WaitCase {
  Wait kind;
  double milliseconds;
  int tickChanges;
  int turnsFactor;
};

const WaitCase kWaits[] = {
    {Wait::SlidePixel, 2.2, 1, 1}, {Wait::ZotFrame, 25, 4, 7},      {Wait::EaterFrame, 27, 6, 9},
    {Wait::LockFrame, 27, 6, 8},   {Wait::StartZotFrame, 13, 3, 4},
};

class WaitUnit : public EngineTest {};

// At a numbered speed the length of a wait is pure multiplication: setting 1234 with the eater
// frame's factor 9 must give 11106 turns.
TEST_F(WaitUnit, NumberedSpeedRunsTheCountingLoop) {
  for (const auto& w : kWaits) {
    clock.countingTurns = 0;
    engine.SetSpeed(1234);
    const double start = clock.now;
    engine.WaitUnit(w.kind);
    EXPECT_EQ(clock.countingTurns, int64_t{1234} * w.turnsFactor);
    EXPECT_EQ(clock.now, start);  // no clock is read
  }
  // The product has to be formed in 64 bits: 2147482500 fits an int32_t, but nine times that is
  // 19327342500, which does not.
  clock.countingTurns = 0;
  engine.SetSpeed(2147482500);
  engine.WaitUnit(Wait::EaterFrame);
  EXPECT_EQ(clock.countingTurns, int64_t{2147482500} * 9);
}

// Speed 50 is setting 0, so each factor multiplies to no turns at all; the clock must stay
// untouched as well.
TEST_F(WaitUnit, SpeedFiftyDoesNotWait) {
  engine.SetSpeed(0);
  const double start = clock.now;
  for (const auto& w : kWaits) engine.WaitUnit(w.kind);
  EXPECT_EQ(clock.countingTurns, 0);
  EXPECT_EQ(clock.now, start);
}

// The scripted clock keeps seconds, hence the factor 1000 in both measurements. For the 2.2 ms
// slide step the lower bound on sleep is negative, so that step may pass without any sleep; a 25
// ms zot frame must sleep at least 22 ms.
TEST_F(WaitUnit, AutoWaitsMillisecondsByTheCounter) {
  engine.SetSpeed(-1);
  for (const auto& w : kWaits) {
    const double start = clock.now;
    clock.slept = 0;
    engine.WaitUnit(w.kind);
    const double elapsed = (clock.now - start) * 1000;
    EXPECT_GE(elapsed, w.milliseconds);
    EXPECT_LE(elapsed, w.milliseconds + 4);  // one millisecond per read of the scripted clock
    // All but the reads and the counted-out end is slept, not spun.
    EXPECT_GE(clock.slept * 1000, w.milliseconds - 3) << static_cast<int>(w.kind);
  }
}

// A counter whose value is too large to be trusted: the tick counter is used instead.
class HugeCounterClock final : public Clock {
 public:
  std::optional<int64_t> PerformanceFrequency() override { return 1'000'000; }
  // At a frequency of 1,000,000 each read moves the counter on by 1000 counts, one millisecond.
  // Because Sleep does nothing here, time passes through reads alone, and the number of reads
  // shows exactly how a wait was made.
  int64_t PerformanceCounter() override { return base + 1000 * ++counterReads; }
  uint32_t TickCount() override { return ++ticks; }
  double SecondsOfDay() override { return 0; }
  void Sleep(double) override {}
  void CountingLoop(int64_t) override {}
  int64_t base = 2'000'000'000'000'000;
  int64_t counterReads = 0;
  uint32_t ticks = 0;
};

// An engine at Auto speed on a huge-counter clock, with nothing else around it.
struct AutoSpeedOnHugeCounter {
  // The host gets its pointer in the constructor body, when the engine member has already been
  // built.
  AutoSpeedOnHugeCounter() {
    host.engine = &engine;
    engine.SetSpeed(-1);
  }
  TempDir dir;
  RunState run;
  Level level;
  TestHost host;
  HugeCounterClock clock;
  NullBoard board;
  SilentSound sound;
  // This member has to stay last: members are built in the order of declaration, and the engine is
  // handed the ones above it.
  Engine engine{host, run, level, board, sound, clock, dir.Path()};
};

// The first counter read already lies above 10^15, so the wait must turn to ticks after that one
// look. A zot frame needs 4 tick changes and so 8 tick reads.
TEST(WaitUnitCounter, CounterAtOrAbove10To15GivesWayToTheTickCounter) {
  AutoSpeedOnHugeCounter t;
  HugeCounterClock& clock = t.clock;
  Engine& engine = t.engine;
  for (const auto& w : kWaits) {
    clock.counterReads = 0;
    clock.ticks = 0;
    engine.WaitUnit(w.kind);
    EXPECT_EQ(clock.counterReads, 1);  // the usability test alone
    // Each change: one read, and one more that sees the count changed.
    EXPECT_EQ(clock.ticks, 2u * w.tickChanges);
  }
}

// The choice is made once, from the first read. With base 999,999,999,990,000 that read is 9000
// below the limit; the tenth reaches 10^15 in the middle of the wait, yet the counter stays in
// use. The negative base would look huge if it were taken as unsigned.
TEST(WaitUnitCounter, CounterIsReadWithItsSignAndTrustedBelow10To15) {
  struct Case {
    int64_t base;
    bool counterUsed;
  };
  const Case cases[] = {{-4'000'000'000'000'000, true},
                        {0, true},
                        {999'999'999'990'000, true},
                        {1'000'000'000'000'000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    AutoSpeedOnHugeCounter t;
    HugeCounterClock& clock = t.clock;
    Engine& engine = t.engine;
    clock.base = c.base;
    engine.WaitUnit(Wait::ZotFrame);  // 25 ms: 25000 counts of 1000 per read
    EXPECT_EQ(clock.ticks, c.counterUsed ? 0u : 8u);
    // One read tests the counter, one takes the starting value, and 25 reads of 1000 counts make
    // up the 25 ms. When the counter is refused, the test is its sole read.
    EXPECT_EQ(clock.counterReads, c.counterUsed ? 1 + 1 + 25 : 1);
  }
}

class SpeedMenu : public ProgramTest {
 public:
  // Collects the ticked speed entries in a fixed order, Auto, Custom, then 0 to 10, so that
  // comparing with a list of one name also proves the other entries unticked.
  std::vector<std::string> Ticked() {
    std::vector<std::string> names;
    for (std::string name : {"autospeed", "Cust"})
      if (p().mero.Item(name).Checked()) names.push_back(name);
    for (int i = 0; i <= 10; ++i) {
      const std::string name = "s20(" + std::to_string(i) + ")";
      if (p().mero.Item(name).Checked()) names.push_back(name);
    }
    return names;
  }
  using Names = std::vector<std::string>;
};

// Entry i stands for speed 40 + i and setting 5000 - 500 * i: entry 5 gives 2500 and entry 10
// gives 0.
TEST_F(SpeedMenu, NumberedEntryAndAutoTickAlone) {
  p().RunCommand("autospeed");
  EXPECT_EQ(Ticked(), Names{"autospeed"});
  p().RunCommand("s20(5)");
  EXPECT_EQ(p().engine.Speed(), 2500);
  EXPECT_EQ(Ticked(), Names{"s20(5)"});
  EXPECT_EQ(p().mero.lastSpeedEntry, 5);
  p().RunCommand("s20(10)");
  EXPECT_EQ(p().engine.Speed(), 0);
  EXPECT_EQ(Ticked(), Names{"s20(10)"});
  p().RunCommand("autospeed");
  EXPECT_EQ(p().engine.Speed(), -1);
  EXPECT_EQ(Ticked(), Names{"autospeed"});
}

// A setting between two entries ticks the slower one: 1234 is speed 50 - 1234 / 500 = 47.5,
// rounded down to 47, so entry 7. Setting 6500 is speed 37, below the slowest entry's 40, and
// falls to Custom. The tick put on entry 6 beforehand must go unless it is the right one.
TEST_F(SpeedMenu, ShowSpeedTicksTheEntryOfTheSetting) {
  struct Case {
    int32_t setting;
    Names ticked;
    int lastEntry;
  };
  const Case cases[] = {
      {-1, {"autospeed"}, 6},    {1234, {"s20(7)"}, 7}, {3000, {"s20(4)"}, 4},
      {5000, {"s20(0)"}, 0},     {0, {"s20(10)"}, 10},  {6500, {"Cust"}, 6},
      {2147482500, {"Cust"}, 6},
  };
  for (const auto& c : cases) {
    Restart();
    p().mero.Item("s20(6)").SetChecked(true);
    p().engine.SetSpeed(c.setting);
    ShowSpeedInMenu(p().engine, p().mero);
    EXPECT_EQ(Ticked(), c.ticked) << c.setting;
    EXPECT_EQ(p().mero.lastSpeedEntry, c.lastEntry) << c.setting;
  }
}

class CustomSpeed : public ProgramTest {
 public:
  // Runs the command; the dialog's script then presses OK with each text in turn (the dialog stays
  // open after a refused one), and Cancel when `cancel` is set.
  void Run(std::vector<std::string> texts, bool cancel = false) {
    // The script must be queued before the command, since the dialog runs inside RunCommand. What
    // the tests look at later is copied into the fixture while the dialog is still at hand.
    ui.dialogScripts["Cuspeed"].push_back([this, texts, cancel](DialogModel& model) {
      auto& dialog = static_cast<CustomSpeedDialog&>(model);
      shownText = dialog.Text1.Caption();
      left = dialog.form.Left();
      top = dialog.form.Top();
      pausedDuring = p().mero.Item("pause").Checked();
      for (const auto& text : texts) {
        // An accepted text closes the dialog, and the texts after it are then not entered.
        if (dialog.closed) break;
        dialog.Text1.SetCaption(text);
        dialog.onOk();
      }
      if (cancel && !dialog.closed) dialog.onCancel();
      closedByButtons = dialog.closed;
    });
    p().RunCommand("Cust");
  }
  std::string shownText;
  int left = 0, top = 0;
  bool pausedDuring = false;
  bool closedByButtons = false;
};

// The setting is (50 - speed) * 500 with the speed rounded down first: -3.5 becomes -4 and gives
// 54 * 500 = 27000, while 44.9 becomes 44 and gives 3000. Spaces around the number and a leading
// plus are accepted.
TEST_F(CustomSpeed, AcceptedNumbersSetTheSpeed) {
  struct Case {
    std::string text;
    int32_t setting;
    std::vector<std::string> ticked;
  };
  const Case cases[] = {
      {"45", 2500, {"s20(5)"}},  {"37", 6500, {"Cust"}},        {"-3.5", 27000, {"Cust"}},
      {"50", 0, {"s20(10)"}},    {" +44.9 ", 3000, {"s20(4)"}}, {"-4294915", 2147482500, {"Cust"}},
      {"50.99", 0, {"s20(10)"}},
  };
  for (const auto& c : cases) {
    Restart();
    Run({c.text});
    EXPECT_TRUE(closedByButtons) << c.text;
    EXPECT_EQ(p().engine.Speed(), c.setting) << c.text;
    EXPECT_TRUE(ui.messages.empty()) << c.text;
    EXPECT_TRUE(p().mero.Item(c.ticked[0]).Checked()) << c.text;
  }
}

TEST_F(CustomSpeed, RefusedTextsKeepTheDialogOpen) {
  struct Case {
    std::string text;
    ShownMessage message;
  };
  const ShownMessage badSpeed{"Enter numbers only", Buttons::Ok, Icon::Exclamation, "Bad speed"};
  const ShownMessage limits{"Speed should be between -4294915 up to 50", Buttons::Ok,
                            Icon::Exclamation, "Speed limits"};
  // The limits apply after rounding down: -4294915.5 becomes -4294916 and is refused, whereas
  // 50.99 above counts as 50 and passes.
  const Case cases[] = {{"fast", badSpeed},   {"4 5", badSpeed}, {"inf", badSpeed},
                        {"51", limits},       {"--5", badSpeed}, {"-4294915.5", limits},
                        {"-4294916", limits}, {"1e300", limits}};
  for (const auto& c : cases) {
    Restart();
    ui.messages.clear();
    // Cancel is needed to leave, because a refused text keeps the dialog open. The speed must
    // still be -1, the Auto setting of a restarted program.
    Run({c.text}, true);
    EXPECT_EQ(ui.messages, std::vector<ShownMessage>{c.message}) << c.text;
    EXPECT_EQ(p().engine.Speed(), -1) << c.text;
  }
  // After a refusal the player can correct the text.
  Restart();
  Run({"x", "42"});
  EXPECT_TRUE(closedByButtons);
  EXPECT_EQ(p().engine.Speed(), 4000);
}

// OK on an empty box closes the dialog without a message being needed from the player, and like
// Cancel it keeps entry 3's setting, 5000 - 3 * 500 = 3500.
TEST_F(CustomSpeed, EmptyBoxAndCancelChangeNothing) {
  p().RunCommand("s20(3)");
  Run({""});
  EXPECT_TRUE(closedByButtons);
  EXPECT_EQ(p().engine.Speed(), 3500);
  Run({}, true);
  EXPECT_EQ(p().engine.Speed(), 3500);
  EXPECT_TRUE(p().mero.Item("s20(3)").Checked());
}

TEST_F(CustomSpeed, DialogShowsTheSpeedAndIsPlacedOnTheScreen) {
  Run({});
  EXPECT_EQ(shownText, "50");  // Auto
  // Both expected positions come from integer division: 709 / 2 is 354 and 838 / 3 is 279.
  EXPECT_EQ(left, (1024 - 315) / 2);
  EXPECT_EQ(top, 838 / 3);  // 1.25 x (768 - 98) = 837.5
  p().engine.SetSpeed(2147482500);
  Run({});
  EXPECT_EQ(shownText, "-4294915");
}

// The command has to be turned down before any dialog is run, so no script is queued here.
TEST_F(CustomSpeed, RunningMoveOnlyBeeps) {
  p().engine.SetMoveState(MoveState::Waiting);
  p().RunCommand("Cust");
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_TRUE(ui.modalRuns.empty());
}

// The dialog may lift just the pause it set itself, so the state before the command decides
// whether the level runs on afterwards.
TEST_F(CustomSpeed, RunningLevelIsPausedForTheDialog) {
  p().run.LevelActive = true;
  Run({"41"});
  EXPECT_TRUE(pausedDuring);
  EXPECT_FALSE(p().mero.Item("pause").Checked());
  // Opened while paused, the level stays paused.
  p().mero.Item("pause").SetChecked(true);
  Run({});
  EXPECT_TRUE(pausedDuring);
  EXPECT_TRUE(p().mero.Item("pause").Checked());
}

TEST_F(CustomSpeed, EditorWindowsGetTheirEnabledStatesBack) {
  struct Case {
    bool editorOpen;
    bool editorEnabled;
    bool toolEnabled;
  };
  // With the editor closed its windows are none of the dialog's business.
  const Case cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
  for (const auto& c : cases) {
    Restart();
    p().game.EditorOpen = c.editorOpen;
    p().game.editorWindowEnabled = c.editorEnabled;
    p().game.toolWindowEnabled = c.toolEnabled;
    // The script flips both flags while the dialog is open. With the editor open the old values
    // must return; with it closed the flipped ones must remain, which shows that nothing was
    // restored. The first two cases give the flags different values, so a mix-up of the two
    // windows would be noticed.
    ui.dialogScripts["Cuspeed"].push_back([this](DialogModel& model) {
      p().game.editorWindowEnabled = !p().game.editorWindowEnabled;
      p().game.toolWindowEnabled = !p().game.toolWindowEnabled;
      model.closed = true;
    });
    p().RunCommand("Cust");
    EXPECT_EQ(p().game.editorWindowEnabled, c.editorOpen ? c.editorEnabled : !c.editorEnabled);
    EXPECT_EQ(p().game.toolWindowEnabled, c.editorOpen ? c.toolEnabled : !c.toolEnabled);
  }
}

}  // namespace
}  // namespace merro
