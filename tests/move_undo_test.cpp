// Undo and redo of moves through the program: the level put back as it was before each kind of
// move, the seconds of the time tools taken back, redo, the redo list dropped by a new move, the
// menu's Undo Move and Redo Move, and random levels played, undone and redone.
#include "game/move_undo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "game/game_file.h"
#include "game/level_run.h"
#include "game/menu_rules.h"
#include "support/program_fixture.h"

namespace merro {
namespace {

using Rows = std::vector<std::vector<int>>;

// What undo must give back: everything of the level a move may change.
struct Snapshot {
  Grid grid;
  Grid elements;
  int blocks = 0;
  int seconds = 0;
  bool selected = false;
  int column = 0;
  int row = 0;
  bool operator==(const Snapshot&) const = default;
};

class MoveUndoTest : public ProgramTest {
 public:
  void Play(const Rows& rows, int timeByte = 0) { StartOneLevelGame(LevelRecord(rows, timeByte)); }
  Snapshot Now() {
    const Level& l = p().level;
    return {l.grid,         l.elements,        l.BlocksLeft,
            l.SecondsLeft,  l.carrier.visible, l.carrier.Column(),
            l.carrier.Row()};
  }
  void Move(Click from, Click to) {
    p().engine.ClickCell(from);
    p().engine.ClickCell(to);
  }
  int TimeToolsLeft() {
    int tools = 0;
    for (int16_t code : p().level.elements.Cells())
      tools += code == code::kTimeBonus || code == code::kTimePenalty;
    return tools;
  }
  bool Enabled(MenuId item) {
    ApplyMenuRules(p().mero, p().Facts(), "Level");
    return p().mero.Item(item).Enabled();
  }
};

// One green block sent right along row 1 over an element; a blue block in row 3 keeps the
// level from being solved.
Rows Corridor(std::vector<int> row1, std::vector<int> row2 = {}) {
  const int width = static_cast<int>(row1.size()) + 2;
  if (row2.empty()) row2.assign(row1.size(), 7);
  Rows rows;
  rows.push_back(std::vector<int>(width, 7));
  for (const auto& inner : {row1, row2}) {
    std::vector<int> row = {7};
    row.insert(row.end(), inner.begin(), inner.end());
    row.push_back(7);
    rows.push_back(row);
  }
  std::vector<int> blue(width, 7);
  blue[1] = 2;
  blue[2] = 0;
  rows.push_back(blue);
  rows.push_back(std::vector<int>(width, 7));
  return rows;
}

TEST_F(MoveUndoTest, UndoPutsTheLevelBackAfterEveryKindOfMove) {
  struct Case {
    const char* name;
    Rows rows;
    int timeByte = 0;
    int ticks = 0;  // clock ticks the move's time tools ran; the clock is not rewound
  };
  const Case cases[] = {
      {"one-way chain with a waiting block", Corridor({1, 0, 11, 0, 0, 0}, {7, 7, 0, 7, 3, 10})},
      {"gate", Corridor({1, 0, 18, 0, 0, 0}, {7, 7, 7, 0, 18, 0})},
      {"lock opened", Corridor({1, 0, 0, 13, 0, 0})},
      {"passer", Corridor({1, 0, 23, 0, 0, 0})},
      {"changer", Corridor({1, 0, 29, 0, 0, 0})},
      {"time bonus", Corridor({1, 0, 36, 0, 0, 0}), 8, 1},
      {"time penalty", Corridor({1, 0, 37, 0, 0, 0}), 8, 1},
      {"block eater", Corridor({1, 0, 38, 0, 0, 0})},
      {"wall maker", Corridor({1, 0, 39, 0, 0, 0})},
      {"zot at the end of the move", Corridor({1, 0, 0, 0, 1, 7})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Play(c.rows, c.timeByte));
    p().engine.ClickCell(1, 1);
    Snapshot before = Now();
    ASSERT_TRUE(before.selected);
    p().engine.ClickCell(6, 1);
    ASSERT_TRUE(p().run.LevelActive);
    ASSERT_NE(Now(), before) << "the move changed nothing";
    ASSERT_TRUE(Enabled(MenuId::Undo));
    p().RunCommand("Undo");
    before.seconds -= c.ticks;
    EXPECT_EQ(Now(), before);
    EXPECT_FALSE(p().moves.CanUndo());
    EXPECT_TRUE(Enabled(MenuId::Redo));
    EXPECT_EQ(p().mero.Item(MenuId::Undo).Caption(), "&Undo Move");
  }
}

TEST_F(MoveUndoTest, UndoToTheStartRedoToTheEndAndANewMoveDropsTheRedoList) {
  const Rows rows = {{7, 7, 7, 7, 7, 7, 7},
                     {7, 1, 0, 0, 0, 2, 7},
                     {7, 0, 0, 0, 0, 0, 7},
                     {7, 3, 0, 0, 0, 0, 7},
                     {7, 7, 7, 7, 7, 7, 7}};
  ASSERT_NO_FATAL_FAILURE(Play(rows));
  std::vector<Snapshot> seen = {Now()};
  const std::pair<Click, Click> moves[] = {{{1, 1}, {1, 2}}, {{5, 1}, {5, 3}}, {{1, 2}, {5, 2}}};
  for (const auto& [from, to] : moves) {
    Move(from, to);
    seen.push_back(Now());
    EXPECT_EQ(p().moves.Size(), seen.size() - 1) << from.column << "," << from.row;
  }
  ASSERT_EQ(p().moves.Size(), 3u);
  for (int i = 2; i >= 0; --i) {
    p().RunCommand("Undo");
    EXPECT_EQ(Now().grid, seen[i].grid) << i;
  }
  EXPECT_FALSE(Enabled(MenuId::Undo));
  EXPECT_EQ(p().run.MovesMade, 0);
  for (int i = 1; i <= 3; ++i) {
    p().RunCommand("Redo");
    EXPECT_EQ(Now(), seen[i]) << i;
  }
  EXPECT_FALSE(Enabled(MenuId::Redo));
  EXPECT_EQ(p().run.MovesMade, 3);

  p().RunCommand("Undo");
  p().RunCommand("Undo");
  ASSERT_TRUE(p().moves.CanRedo());
  Move({5, 1}, {3, 1});
  EXPECT_FALSE(p().moves.CanRedo());
  EXPECT_EQ(p().moves.Size(), 2u);
  // Start empties the list.
  StartLevel(p());
  EXPECT_FALSE(p().moves.CanUndo());
}

TEST_F(MoveUndoTest, TheMenuOffersUndoOnlyBetweenMovesOfAPlayedLevel) {
  ASSERT_NO_FATAL_FAILURE(Play(Corridor({1, 0, 0, 0, 0, 0})));
  EXPECT_FALSE(Enabled(MenuId::Undo)) << "no move yet";
  Move({1, 1}, {6, 1});
  EXPECT_TRUE(Enabled(MenuId::Undo));
  EXPECT_FALSE(Enabled(MenuId::Redo));
  p().mero.Item(MenuId::pause).SetChecked(true);
  EXPECT_FALSE(Enabled(MenuId::Undo)) << "paused";
  p().mero.Item(MenuId::pause).SetChecked(false);
  p().engine.SetMoveState(MoveState::Waiting);
  EXPECT_FALSE(Enabled(MenuId::Undo)) << "a move runs";
  p().engine.SetMoveState(MoveState::Idle);
  p().mero.PlayRunStep = 1;
  EXPECT_FALSE(Enabled(MenuId::Undo)) << "a log plays";
  p().mero.PlayRunStep = 0;
  p().mero.Item(MenuId::Logging).SetChecked(true);
  EXPECT_TRUE(Enabled(MenuId::Undo)) << "recording follows the undo in the logging file";
  p().mero.Item(MenuId::Logging).SetChecked(false);
  p().engine.SetMoveState(MoveState::Waiting);
  p().RunCommand("Undo");
  EXPECT_TRUE(p().moves.CanUndo()) << "the command keeps to the rule";
  p().engine.SetMoveState(MoveState::Idle);
  StopLevel(p());
  EXPECT_FALSE(Enabled(MenuId::Undo)) << "no level";
}

// A ring of arrows asks "Stuck"; the answer No keeps the block circling until something breaks
// the ring (here a wall set from outside on the block's second lap, at the same yield each
// time). Redo plays the move with the same answer and does not ask again.
TEST_F(MoveUndoTest, RedoGivesTheStuckQuestionTheAnswerOfTheMoveAndDoesNotAskIt) {
  const Rows rows = {{7, 7, 7, 7, 7, 7},
                     {7, 1, 10, 11, 0, 7},
                     {7, 0, 9, 12, 0, 7},
                     {7, 2, 0, 0, 0, 7},
                     {7, 7, 7, 7, 7, 7}};
  ASSERT_NO_FATAL_FAILURE(Play(rows));
  int visits = 0;  // of the block to the up arrow, in this move
  ui.onProcessEvents = [&] {
    const Carrier& carrier = p().level.carrier;
    if (carrier.Column() == 2 && carrier.Row() == 2 && ++visits == 2) p().level.grid.Set(2, 1, 7);
  };
  const auto send = [&](const std::string& command) {
    visits = 0;
    if (command.empty())
      Move({1, 1}, {4, 1});
    else
      p().RunCommand(command);
  };
  ui.answers = {Answer::No};
  send("");
  ASSERT_EQ(ui.MessageTexts(),
            std::vector<std::string>{"The block is stuck in a cycle. Do you want to "
                                     "restart ?"});
  ASSERT_TRUE(p().run.LevelActive);
  ASSERT_EQ(p().moves.Size(), 1u) << "the move ended when the ring was broken";
  const Snapshot after = Now();

  send("Undo");
  EXPECT_EQ(p().level.grid.At(2, 1), 10) << "the ring whole again";
  ui.answers = {Answer::Yes};  // would start the level again, were it asked
  send("Redo");
  EXPECT_EQ(ui.messages.size(), 1u) << "asked again";
  EXPECT_EQ(Now(), after);
  // The move played again keeps its answer for the next redo.
  send("Undo");
  send("Redo");
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(Now(), after);
}

// Random levels of blocks, walls and the elements that need no question: k moves played, j
// undone and i redone give the level that the first k - j + i moves give from the start.
TEST_F(MoveUndoTest, UndoneAndRedoneMovesGiveTheLevelOfTheMovesLeft) {
  std::mt19937 random(20261221);
  const int kCodes[] = {0, 0, 0, 0, 1, 2, 3, 1, 2, 7, 13, 18, 23, 29, 36, 37, 38, 39};
  std::uniform_int_distribution<size_t> pick(0, std::size(kCodes) - 1);
  int checked = 0;
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    const int side = 5 + round % 4;
    Rows rows(side, std::vector<int>(side, 7));
    for (int r = 1; r < side - 1; ++r)
      for (int c = 1; c < side - 1; ++c) rows[r][c] = kCodes[pick(random)];
    rows[1][1] = 4;  // a violet block with no partner: the level is never solved
    // Time enough that no penalty runs the clock out and no undo meets the floor of 1 second.
    ASSERT_NO_FATAL_FAILURE(Play(rows, 255));
    std::vector<std::pair<Click, Click>> played;
    std::uniform_int_distribution<int> cell(0, side - 1);
    // Each time tool used ticks the clock once at once, and undo never gives a tick back; the
    // ticks of everything played are counted, so that what is left are the adjustments.
    int ticks = 0;
    const auto counting = [&](const std::function<void()>& play) {
      const int before = TimeToolsLeft();
      play();
      ticks += std::max(0, before - TimeToolsLeft());
    };
    for (int tries = 0; tries < 200 && played.size() < 8; ++tries) {
      const Click from{cell(random), cell(random)};
      if (!IsBlock(p().level.grid.At(from.column, from.row))) continue;
      const bool alongRow = cell(random) % 2 == 0;
      const Click to = alongRow ? Click{cell(random), from.row} : Click{from.column, cell(random)};
      const size_t before = p().moves.Size();
      counting([&] { Move(from, to); });
      if (p().moves.Size() > before) played.push_back({from, to});
    }
    const int k = static_cast<int>(played.size());
    // A ring of gates asked "Stuck" (and the level started again), or the tools ate every
    // block: no level run to check.
    if (!p().run.LevelActive || k == 0 || p().moves.Size() != played.size() ||
        !ui.messages.empty()) {
      ui.messages.clear();
      continue;
    }
    const int j = std::uniform_int_distribution<int>(0, k)(random);
    const int i = std::uniform_int_distribution<int>(0, j)(random);
    for (int n = 0; n < j; ++n) p().RunCommand("Undo");
    for (int n = 0; n < i; ++n) counting([&] { p().RunCommand("Redo"); });
    const Snapshot reached = Now();
    const int reachedAdjustments = reached.seconds + ticks;

    StartLevel(p());
    CloseLevelCard(p());
    ticks = 0;
    for (int n = 0; n < k - j + i; ++n) counting([&] { Move(played[n].first, played[n].second); });
    const Snapshot replayed = Now();
    EXPECT_EQ(reached.grid, replayed.grid) << k << " " << j << " " << i;
    EXPECT_EQ(reached.elements, replayed.elements);
    EXPECT_EQ(reached.blocks, replayed.blocks);
    EXPECT_EQ(reachedAdjustments, replayed.seconds + ticks);
    ++checked;
  }
  EXPECT_GT(checked, 40);
}

}  // namespace
}  // namespace merro
