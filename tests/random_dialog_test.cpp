// The Random dialog: its count boxes, Apply's pool and scatter drawn through the program's
// generator, OK with its logs question, Cancel, and the Random command around them.
#include "editor/random_dialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "editor/random_messages.h"
#include "game/game_file.h"
#include "game/window_layout.h"
#include "support/program_fixture.h"
#include "testing/scripted_random.h"

namespace merro {
namespace {

using Rows = std::vector<std::vector<int>>;

// The editor's side of the dialog on a real program: redraws through the engine's drawing.
class ProgramHost final : public RandomLevelHost {
 public:
  explicit ProgramHost(Program& program) : program_(program) {}
  void RedrawLevel() override {
    ++redraws;
    RedrawBoard(program_);
  }
  void BringMainWindowToFront() override { ++fronts; }
  void LevelAccepted() override { ++accepted; }
  int redraws = 0;
  int fronts = 0;
  int accepted = 0;

 private:
  Program& program_;
};

// A logging subsystem that answers as told and counts the deletions.
class FakeLogs final : public RandomLevelLogs {
 public:
  bool follow = false;  // no logging file selected, unless a test says so
  bool hasLogs = true;
  bool deleteWorks = true;
  int deletions = 0;
  bool LogsFollowEdits() override { return follow; }
  bool CurrentLevelHasLogs() override { return hasLogs; }
  bool DeleteCurrentLevelLogs() override {
    ++deletions;
    return deleteWorks;
  }
};

// A first level that stays as it is, then the level the dialog works on.
const Rows kFirstLevel = {{7, 7, 7}, {7, 1, 7}, {7, 7, 7}};

class RandomDialogTest : public ProgramTest {
 protected:
  // Opens a working copy of two levels and loads the second, as the editor shows it.
  void Edit(const Rows& rows, int timeByte = 12) {
    copyPath = dir.Write("T~$emp0.zot",
                         GameBytes({LevelRecord(kFirstLevel), LevelRecord(rows, timeByte)}));
    ASSERT_FALSE(p().files.Open(kGameHandle, copyPath));
    p().run.LevelPos = kFirstLevelPos + RecordSize(3, 3);
    p().game.TimeByte = LoadLevel(p().files, p().run.LevelPos, p().level);
    bytesBefore = dir.Read("T~$emp0.zot");
    MakeDialog();
  }
  void MakeDialog() {
    dialog = std::make_unique<RandomDialog>(
        ui, random, host,
        RandomLevelTarget{p().level.grid, p().files, p().run.LevelPos, p().game.TimeByte}, &logs);
  }
  void SetCounts(const FamilyCounts& counts) {
    for (int f = 0; f < kFamilies; ++f)
      dialog->Box(static_cast<Family>(f)).SetCaption(std::to_string(counts[f]));
  }
  // The next Random command runs `script` on the shown dialog.
  void WhenShown(std::function<void(RandomDialog&)> script) {
    ui.dialogScripts["Random1"].push_back(
        [script](DialogModel& model) { script(static_cast<RandomDialog&>(model)); });
  }
  Grid& grid() { return p().level.grid; }
  Rows Inside() {
    Rows rows;
    for (int r = 1; r < grid().Height() - 1; ++r) {
      rows.emplace_back();
      for (int c = 1; c < grid().Width() - 1; ++c) rows.back().push_back(grid().At(c, r));
    }
    return rows;
  }
  Rows Border() {
    Rows rows;
    for (int r = 0; r < grid().Height(); ++r) {
      rows.emplace_back();
      for (int c = 0; c < grid().Width(); ++c) {
        const bool onBorder =
            r == 0 || c == 0 || r == grid().Height() - 1 || c == grid().Width() - 1;
        rows.back().push_back(onBorder ? grid().At(c, r) : -1);
      }
    }
    return rows;
  }
  Grid GridOf(const Rows& rows) {
    Grid g(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c)
        g.Set(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
    return g;
  }
  // The board shows every cell of the grid (an empty cell is filled, -1).
  void ExpectBoardShowsGrid() {
    for (int r = 0; r < grid().Height(); ++r)
      for (int c = 0; c < grid().Width(); ++c)
        EXPECT_EQ(board.TileAt(c, r), grid().At(c, r) == 0 ? -1 : grid().At(c, r) - 1)
            << c << "," << r;
  }

  ScriptedRandom random;
  FakeLogs logs;
  ProgramHost host{p()};
  std::unique_ptr<RandomDialog> dialog;
  std::string copyPath;
  std::vector<uint8_t> bytesBefore;
};

// A 5 x 4 level with walls of all three kinds on its border and things inside.
const Rows kSmallLevel = {
    {6, 7, 8, 7, 6},
    {8, 1, 13, 18, 7},
    {7, 0, 23, 39, 8},
    {6, 8, 7, 6, 7},
};

TEST_F(RandomDialogTest, StartsAsDesignedAndIsPlacedAtTheRightEdgeOnce) {
  Edit(kSmallLevel);
  RandomDialog& d = *dialog;
  EXPECT_STREQ(d.Name(), "Random1");
  EXPECT_EQ(d.form.Caption(), "Random");
  const std::vector<std::pair<std::string, std::string>> boxes = {
      {"Blocks:", "5"}, {"Walls:", "8"},   {"Arrows:", "4"},   {"Locks:", "2"},
      {"Gates:", "0"},  {"Passers:", "2"}, {"Changers:", "3"}, {"Tools:", "1"}};
  for (int f = 0; f < kFamilies; ++f) {
    EXPECT_EQ(d.Label(static_cast<Family>(f)).Caption(), boxes[f].first);
    EXPECT_EQ(d.Box(static_cast<Family>(f)).Caption(), boxes[f].second);
    EXPECT_EQ(d.Box(static_cast<Family>(f)).Name(), "Text" + std::to_string(f + 1));
  }
  EXPECT_EQ(d.Counts(), (FamilyCounts{5, 8, 4, 2, 0, 2, 3, 1}));
  EXPECT_EQ(d.Command2.Caption(), "OK");
  EXPECT_FALSE(d.Command2.Enabled());
  EXPECT_EQ(d.Apply.Caption(), "Apply");
  EXPECT_EQ(d.Command3.Caption(), "Cancel");
  EXPECT_EQ(d.Ontop.Caption(), "On Top");
  EXPECT_FALSE(d.Ontop.Checked());
  EXPECT_FALSE(d.form.Visible());

  ui.screenWidth = 1280;
  ui.screenHeight = 1000;
  bool shownWhileRunning = false;
  WhenShown([&](RandomDialog& shown) { shownWhileRunning = shown.form.Visible(); });
  d.RunCommand();
  EXPECT_TRUE(shownWhileRunning);
  EXPECT_EQ(ui.modalRuns, std::vector<std::string>{"Random1"});
  EXPECT_EQ(d.form.Left() + d.form.Width(), 1280);
  EXPECT_EQ(d.form.Top(), (1000 - RandomDialog::kHeight) / 2);
  EXPECT_FALSE(d.form.Visible());

  // Moved by the author, it opens there again.
  d.form.Move(10, 20);
  d.RunCommand();
  EXPECT_EQ(d.form.Left(), 10);
  EXPECT_EQ(d.form.Top(), 20);
}

// Every draw scripted: the pool is [3, 8, 10, 35, 29, 0] and the scatter is worked out by hand.
TEST_F(RandomDialogTest, ApplyDrawsThePoolAndScattersItCellByCell) {
  Edit(kSmallLevel);
  SetCounts({1, 1, 2, 0, 0, 0, 1, 0});
  random.values = {
      0.5,   // block: 1 + floor(2.5) = 3
      0.9,   // wall: 6 + floor(2.7) = 8
      0.4,   // arrow split: floor(0.4 x 3) = 1 one-way arrow, 1 pass or back arrow
      0.3,   // one-way arrow: 9 + floor(1.2) = 10
      0.99,  // pass or back arrow: 33 + floor(2.97) = 35
      0.2,   // changer: 28 + floor(1.0) = 29
      // The scatter over (1,1) (2,1) (3,1) (1,2) (2,2) (3,2), pool [3 8 10 35 29 0]:
      0.0,   // k 0 of 6: 3;  pool [0 8 10 35 29]
      0.99,  // k 4 of 5: 29; pool [0 8 10 35]
      0.5,   // k 2 of 4: 10; pool [0 8 35]
      0.34,  // k 1 of 3: 8;  pool [0 35]
      0.6,   // k 1 of 2: 35; pool [0]
      0.7,   // k 0 of 1: 0
  };
  EXPECT_TRUE(dialog->PressApply());
  EXPECT_TRUE(random.values.empty());
  EXPECT_EQ(random.draws, 12);
  EXPECT_EQ(Inside(), (Rows{{3, 29, 10}, {8, 35, 0}}));
  EXPECT_EQ(Border(),
            (Rows{{6, 7, 8, 7, 6}, {8, -1, -1, -1, 7}, {7, -1, -1, -1, 8}, {6, 8, 7, 6, 7}}));
  EXPECT_TRUE(dialog->Command2.Enabled());
  EXPECT_EQ(host.redraws, 1);
  EXPECT_EQ(host.fronts, 1);
  ExpectBoardShowsGrid();
  // Apply does not write the working copy.
  EXPECT_EQ(dir.Read("T~$emp0.zot"), bytesBefore);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(RandomDialogTest, PoolAndScatterOfEdgeValues) {
  // The last number below 1 gives each family's last code; an empty pool draws only the split.
  ScriptedRandom top;
  top.values.assign(40, std::nextafter(1.0, 0.0));
  EXPECT_EQ(MakePool({1, 1, 0, 1, 1, 1, 1, 1}, 8, top),
            (std::vector<int>{5, 8, 17, 22, 27, 32, 39, 0}));
  EXPECT_EQ(MakePool({0, 0, 3, 0, 0, 0, 0, 0}, 3, top), (std::vector<int>{12, 12, 12}));
  ScriptedRandom zero;
  zero.values.assign(40, 0.0);
  EXPECT_EQ(MakePool({0, 0, 3, 0, 0, 0, 0, 0}, 4, zero), (std::vector<int>{33, 33, 33, 0}));
  EXPECT_EQ(zero.draws, 4);
  EXPECT_EQ(MakePool({}, 0, zero), std::vector<int>{});
  EXPECT_EQ(zero.draws, 5);

  // A draw of 0 always takes the first entry, and the last entry moves into its place.
  Grid g(4, 4);
  ScriptedRandom scatter;
  scatter.values.assign(4, 0.0);
  ScatterPool({21, 22, 23, 24}, g, scatter);
  EXPECT_EQ(g.At(1, 1), 21);
  EXPECT_EQ(g.At(2, 1), 24);
  EXPECT_EQ(g.At(1, 2), 23);
  EXPECT_EQ(g.At(2, 2), 22);
}

TEST_F(RandomDialogTest, ThreeByThreeLevelTakesOneElementAtMost) {
  struct Case {
    FamilyCounts counts;
    std::vector<double> draws;
    int inside;  // -1: refused
  };
  const std::vector<Case> cases = {
      {{0, 0, 0, 0, 0, 0, 0, 1}, {0.0, 0.75, 0.0}, 39},
      {{0, 0, 1, 0, 0, 0, 0, 0}, {0.99, 0.0, 0.0}, 9},   // split 1: one one-way arrow
      {{0, 0, 1, 0, 0, 0, 0, 0}, {0.49, 0.4, 0.0}, 34},  // split 0: a pass arrow
      {{0, 0, 0, 0, 0, 0, 0, 0}, {0.5, 0.9}, 0},         // the split, then the one cell
      {{1, 0, 0, 0, 0, 0, 0, 1}, {}, -1},
      {{0, 0, 0, 0, 2, 0, 0, 0}, {}, -1},
  };
  for (const Case& c : cases) {
    ui.messages.clear();
    Edit({{6, 8, 6}, {7, 1, 7}, {6, 8, 6}});
    SetCounts(c.counts);
    random.values.assign(c.draws.begin(), c.draws.end());
    random.draws = 0;
    const bool applied = dialog->PressApply();
    EXPECT_EQ(applied, c.inside >= 0);
    EXPECT_EQ(grid().At(1, 1), c.inside >= 0 ? c.inside : 1);
    EXPECT_EQ(Border(), (Rows{{6, 8, 6}, {7, -1, 7}, {6, 8, 6}}));
    EXPECT_EQ(random.draws, static_cast<int>(c.draws.size()));
    EXPECT_EQ(dialog->Command2.Enabled(), applied);
    if (applied) {
      EXPECT_TRUE(ui.messages.empty());
    } else {
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0], (ShownMessage{text::kTooManyElements, Buttons::Ok,
                                              Icon::Exclamation, "Too much elemnts"}));
    }
  }
}

TEST_F(RandomDialogTest, AllCountsZeroEmptyTheInsideAndKeepTheBorder) {
  Edit(kSmallLevel);
  SetCounts({});
  EXPECT_TRUE(dialog->PressApply());
  EXPECT_EQ(Inside(), (Rows{{0, 0, 0}, {0, 0, 0}}));
  EXPECT_EQ(Border(),
            (Rows{{6, 7, 8, 7, 6}, {8, -1, -1, -1, 7}, {7, -1, -1, -1, 8}, {6, 8, 7, 6, 7}}));
  ExpectBoardShowsGrid();
}

// The initial counts sum to 25, the inside of a 7 x 7 level.
TEST_F(RandomDialogTest, CountsThatFillTheInsideLeaveNoEmptyCellAndOneMoreIsRefused) {
  const Rows level(7, std::vector<int>(7, 8));
  Edit(level);
  for (int apply = 0; apply < 30; ++apply) {
    ASSERT_TRUE(dialog->PressApply());
    std::map<std::string, int> families;
    for (const auto& row : Inside()) {
      for (int k : row) {
        if (IsBlock(k))
          ++families["blocks"];
        else if (IsWall(k))
          ++families["walls"];
        else if (IsOneWayArrow(k) || (k >= 33 && k <= 35))
          ++families["arrows"];
        else if (IsLock(k))
          ++families["locks"];
        else if (IsGate(k))
          ++families["gates"];
        else if (IsPasser(k))
          ++families["passers"];
        else if (IsChanger(k))
          ++families["changers"];
        else if (IsTool(k))
          ++families["tools"];
        else
          ++families["other"];
      }
    }
    EXPECT_EQ(families, (std::map<std::string, int>{{"blocks", 5},
                                                    {"walls", 8},
                                                    {"arrows", 4},
                                                    {"locks", 2},
                                                    {"passers", 2},
                                                    {"changers", 3},
                                                    {"tools", 1}}));
  }
  EXPECT_TRUE(ui.messages.empty());

  const Grid shown = grid();
  const int draws = random.draws;
  for (const char* more : {"2", "99999"}) {
    dialog->Text8.SetCaption(more);
    EXPECT_FALSE(dialog->PressApply());
    EXPECT_EQ(grid(), shown);
  }
  EXPECT_EQ(random.draws, draws);
  EXPECT_EQ(ui.messages.size(), 2u);
  // The arrangement of the last good Apply stays, and can still be kept.
  EXPECT_TRUE(dialog->Command2.Enabled());
}

TEST_F(RandomDialogTest, CancelAfterSeveralAppliesBringsBackTheLevelAndItsBytes) {
  Edit(kSmallLevel);
  const Grid before = grid();
  std::vector<Grid> arrangements;
  WhenShown([&](RandomDialog& d) {
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(d.PressApply());
      arrangements.push_back(grid());
      EXPECT_EQ(dir.Read("T~$emp0.zot"), bytesBefore);
    }
    d.PressCancel();
  });
  SetCounts({1, 1, 1, 1, 1, 1, 0, 0});
  EXPECT_FALSE(dialog->RunCommand());
  EXPECT_NE(arrangements.back(), before);
  EXPECT_EQ(grid(), before);
  EXPECT_EQ(dir.Read("T~$emp0.zot"), bytesBefore);
  EXPECT_FALSE(dialog->accepted);
  EXPECT_FALSE(dialog->Command2.Enabled());
  EXPECT_FALSE(dialog->form.Visible());
  EXPECT_EQ(host.accepted, 0);
  EXPECT_EQ(host.redraws, 5);
  ExpectBoardShowsGrid();
}

TEST_F(RandomDialogTest, OkWritesTheLastArrangementOnce) {
  Edit(kSmallLevel, 33);
  Grid last;
  WhenShown([&](RandomDialog& d) {
    d.PressApply();
    d.PressApply();
    last = grid();
    d.PressOk();
  });
  EXPECT_TRUE(dialog->RunCommand());
  EXPECT_TRUE(dialog->accepted);
  EXPECT_FALSE(dialog->Command2.Enabled());
  EXPECT_EQ(host.accepted, 1);
  EXPECT_EQ(grid(), last);

  // The record of the level holds the arrangement with its time byte; the rest is as it was.
  std::vector<uint8_t> expected = bytesBefore;
  const auto pos = static_cast<size_t>(p().run.LevelPos - 1);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c) expected[pos + 2 + r * 5 + c] = static_cast<uint8_t>(last.At(c, r));
  EXPECT_EQ(dir.Read("T~$emp0.zot"), expected);
  EXPECT_EQ(expected[pos + 22], 33);

  // Leaving the level and coming back shows the last arrangement.
  Level reloaded;
  LoadLevel(p().files, p().run.LevelPos, reloaded);
  EXPECT_EQ(reloaded.grid, last);
}

TEST_F(RandomDialogTest, OkWithNoApplyKeepsTheLevelAsItWas) {
  // OK is disabled until an Apply; a view cannot press it. Pressed anyway, nothing changes.
  Edit(kSmallLevel);
  WhenShown([](RandomDialog& d) { d.PressOk(); });
  EXPECT_TRUE(dialog->RunCommand());
  EXPECT_EQ(grid(), GridOf(kSmallLevel));
  EXPECT_EQ(dir.Read("T~$emp0.zot"), bytesBefore);
}

TEST_F(RandomDialogTest, ADialogClosedWithoutItsButtonsIsCancelled) {
  Edit(kSmallLevel);
  WhenShown([](RandomDialog& d) { d.PressApply(); });
  EXPECT_FALSE(dialog->RunCommand());
  EXPECT_EQ(grid(), GridOf(kSmallLevel));
  EXPECT_FALSE(dialog->Command2.Enabled());
  EXPECT_FALSE(dialog->form.Visible());
}

TEST_F(RandomDialogTest, AWorkingCopyThatRefusesTheLevelKeepsTheOldOne) {
  Edit(kSmallLevel);
  ASSERT_FALSE(p().files.OpenForReading(kGameHandle, copyPath));
  SetCounts({2, 2, 2, 0, 0, 0, 0, 0});
  WhenShown([](RandomDialog& d) {
    d.PressApply();
    d.PressOk();
  });
  EXPECT_FALSE(dialog->RunCommand());
  EXPECT_EQ(host.accepted, 0);
  EXPECT_EQ(grid(), GridOf(kSmallLevel));
  EXPECT_EQ(dir.Read("T~$emp0.zot"), bytesBefore);
  EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{text::kRandomNotWritten});
  ExpectBoardShowsGrid();
}

TEST_F(RandomDialogTest, NormalisingTheBoxes) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"2.7", "2"}, {"-3", "3"},   {"abc", "0"},      {"", "0"},          {"  12", "12"},
      {"+4x", "4"}, {".9", "0"},   {"1e3", "1000"},   {"1D2", "100"},     {"3-4", "3"},
      {"-0", "0"},  {"007", "7"},  {"9e99", "99999"}, {"99999", "99999"}, {"e5", "0"},
      {"1e", "1"},  {"0x1A", "0"}, {"inf", "0"},
  };
  for (const auto& [typed, shown] : cases) {
    EXPECT_EQ(NormalisedCount(typed), shown) << typed;
    EXPECT_EQ(CountOf(typed), std::stoi(shown)) << typed;
  }

  Edit(kSmallLevel);
  dialog->Text3.SetCaption("-2.5");
  dialog->BoxLostFocus(Family::Arrows);
  EXPECT_EQ(dialog->Text3.Caption(), "2");
  EXPECT_FALSE(dialog->Command2.Enabled());
  // Enter normalises and applies.
  SetCounts({});
  dialog->Text1.SetCaption(" 6.9 blocks");
  dialog->BoxEnter(Family::Blocks);
  EXPECT_EQ(dialog->Text1.Caption(), "6");
  EXPECT_TRUE(dialog->Command2.Enabled());
  int blocks = 0;
  for (const auto& row : Inside())
    for (int k : row) blocks += IsBlock(k);
  EXPECT_EQ(blocks, 6);
}

TEST_F(RandomDialogTest, OkAsksAboutTheLevelsLogsOnlyWhenTheyFollowEdits) {
  struct Case {
    bool follow;
    bool hasLogs;
    bool deleteWorks;
    std::optional<Answer> answer;  // nothing: no question
    bool closes;
    int deletions;
    std::vector<std::string> messages;
  };
  const std::string question = text::kRandomLevelHasLogs;
  const std::vector<Case> cases = {
      {false, true, true, {}, true, 0, {}},
      {true, false, true, {}, true, 0, {}},
      {true, true, true, Answer::Yes, true, 1, {question}},
      {true, true, true, Answer::No, true, 0, {question}},
      {true, true, true, Answer::Cancel, false, 0, {question}},
      {true, true, false, Answer::Yes, false, 1, {question, text::kRandomNoTempFile}},
  };
  for (const Case& c : cases) {
    ui.messages.clear();
    ui.busyChanges.clear();
    Edit(kSmallLevel);
    logs = FakeLogs{};
    logs.follow = c.follow;
    logs.hasLogs = c.hasLogs;
    logs.deleteWorks = c.deleteWorks;
    if (c.answer) ui.answers.push_back(*c.answer);
    SetCounts({1, 0, 0, 0, 0, 0, 0, 1});
    dialog->form.SetVisible(true);
    ASSERT_TRUE(dialog->PressApply());
    const Grid shown = grid();
    dialog->PressOk();
    EXPECT_EQ(dialog->closed, c.closes);
    EXPECT_EQ(dialog->accepted, c.closes);
    EXPECT_EQ(dialog->form.Visible(), !c.closes);
    EXPECT_EQ(dialog->Command2.Enabled(), !c.closes);
    EXPECT_EQ(grid(), shown);  // the random level stays on show either way
    EXPECT_EQ(logs.deletions, c.deletions);
    EXPECT_EQ(ui.MessageTexts(), c.messages);
    if (!c.messages.empty()) {
      EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNoCancel);
      EXPECT_EQ(ui.messages[0].icon, Icon::Question);
      EXPECT_EQ(ui.messages[0].title, "Merro Zot");
    }
    if (c.messages.size() > 1) {
      EXPECT_EQ(ui.messages[1].icon, Icon::Exclamation);
    }
    EXPECT_EQ(ui.busyDepth, 0);
    const std::vector<bool> busy = c.follow ? std::vector<bool>{true, false} : std::vector<bool>{};
    EXPECT_EQ(ui.busyChanges, busy);
  }
}

TEST_F(RandomDialogTest, NoLoggingSubsystemMeansNoQuestion) {
  Edit(kSmallLevel);
  dialog->SetLogs(nullptr);
  SetCounts({1, 0, 0, 0, 0, 0, 0, 0});
  dialog->PressApply();
  dialog->PressOk();
  EXPECT_TRUE(dialog->accepted);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ui.busyChanges, std::vector<bool>{});
}

TEST_F(RandomDialogTest, CountsAndOnTopCarryOverToTheNextOpening) {
  Edit(kSmallLevel);
  SetCounts({1, 0, 0, 0, 0, 0, 0, 0});
  WhenShown([](RandomDialog& d) {
    d.Text2.SetCaption("1");
    d.Ontop.SetChecked(true);
    d.OnTopClicked();
    d.PressApply();
    d.PressOk();
  });
  dialog->RunCommand();
  EXPECT_EQ(ui.raised, std::vector<std::string>{"Random1"});
  // With On Top ticked, Apply leaves the dialog in front.
  EXPECT_EQ(host.fronts, 0);

  bool okEnabledAtOpening = true;
  WhenShown([&](RandomDialog& d) {
    okEnabledAtOpening = d.Command2.Enabled();
    EXPECT_EQ(d.Text2.Caption(), "1");
    EXPECT_TRUE(d.Ontop.Checked());
    d.Ontop.SetChecked(false);
    d.OnTopClicked();  // clearing it does nothing at once
    d.PressApply();
    d.PressCancel();
  });
  dialog->RunCommand();
  EXPECT_FALSE(okEnabledAtOpening);
  EXPECT_EQ(ui.raised.size(), 1u);
  EXPECT_EQ(host.fronts, 1);
  EXPECT_EQ(ui.modalRuns.size(), 2u);
}

TEST(RandomSource, TheSystemGeneratorIsUniformRepeatableAndSeededFromTheClock) {
  SystemRandom a(7);
  SystemRandom b(7);
  double sum = 0;
  int low = 0;
  for (int i = 0; i < 20000; ++i) {
    const double r = a.Next();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    ASSERT_EQ(r, b.Next());
    sum += r;
    low += r < 0.1;
  }
  EXPECT_NEAR(sum / 20000, 0.5, 0.01);
  EXPECT_NEAR(low / 20000.0, 0.1, 0.01);
  a.Seed(7);
  SystemRandom c(7);
  EXPECT_EQ(a.Next(), c.Next());

  // Two starts a moment apart get different seeds.
  ScriptedClock clock;
  const uint64_t first = SeedFromClock(clock);
  EXPECT_NE(SeedFromClock(clock), first);

  // The scripted twin gives its numbers, then one fixed sequence.
  ScriptedRandom scripted;
  scripted.values = {0.25};
  scripted.Seed(first);
  EXPECT_EQ(scripted.Next(), 0.25);
  SystemRandom fixed(ScriptedRandom::kFixedSeed);
  EXPECT_EQ(scripted.Next(), fixed.Next());
  EXPECT_EQ(scripted.seeds, std::vector<uint64_t>{first});
  EXPECT_EQ(scripted.draws, 2);
}

}  // namespace
}  // namespace merro
