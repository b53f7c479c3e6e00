// The single-gate check: which colour fails, in code order, and the seven wordings of its refusal.
#include <gtest/gtest.h>

#include "editor/editor_messages.h"
#include "editor/single_gate.h"
#include "support/editor_fixture.h"

namespace merro {
namespace {

// Each case lays its gates in the listed order, so a higher code can come first in reading order
// and the answer still has to be the lowest lone code.
TEST(SingleGate, LowestLoneColourFailsWhateverTheGridOrder) {
  struct Case {
    std::vector<std::pair<int, int>> gates;  // (code, how many)
    // The code of the colour that has exactly one gate, or nullopt when the level passes.
    std::optional<int> alone;
  };
  const Case cases[] = {
      {{}, std::nullopt},
      {{{18, 2}, {22, 3}}, std::nullopt},  // two and three of a colour pass
      {{{22, 1}}, 22},
      // The blue gate comes first in reading order; green, the lower code, is reported.
      {{{19, 1}, {18, 1}}, 18},
      {{{18, 2}, {21, 1}, {20, 1}}, 20},
  };
  for (const Case& c : cases) {
    Rows rows = Box(12, 6);
    int x = 1, y = 1;
    for (auto [gate, n] : c.gates)
      for (int i = 0; i < n; ++i) {
        rows[y][x] = gate;
        // Columns 1 to 10 are filled before the next row starts. The longest case has five gates,
        // so they all stay in row 1.
        if (++x == 11) x = 1, ++y;
      }
    EXPECT_EQ(SingleGateCode(GridOf(rows)), c.alone);
  }
}

TEST(SingleGate, RefusalNamesLevelColourAndOperation) {
  // The leading and trailing spaces matter: this text is joined between the colour and the
  // operation's wording.
  const std::string rule =
      " gate. Gates (for any color) should be more than one gate (or no gate) because if a block "
      "entered a gate it should come out from an other one. ";
  const std::pair<GateCheckFor, std::string> wordings[] = {
      {GateCheckFor::Next, "You can not move to the next level until you remove the single gate."},
      {GateCheckFor::Previous,
       "You can not move to the previous level until you remove the single gate."},
      {GateCheckFor::GoTo, "You can not move to another level until you remove the single gate."},
      {GateCheckFor::Play, "Remove the single gates then try to play again."},
      {GateCheckFor::InsertBefore,
       "You can not insert before this level until you remove the single gate."},
      {GateCheckFor::InsertAfter,
       "You can not insert after this level until you remove the single gate."},
      {GateCheckFor::Save, "Remove the single gates then try to save again."},
  };
  // Indexed by gate code minus 18, so the order must follow codes 18 to 22; code 20 gives
  // "yellow".
  const char* colours[] = {"green", "blue", "yellow", "violet", "brown"};
  for (const auto& [operation, wording] : wordings) {
    for (int gate = 18; gate <= 22; ++gate) {
      Rows rows = Box(5, 5);
      rows[2][2] = gate;
      // A new script for each check, so the count of one below covers this refusal alone.
      ScriptedUi ui;
      EXPECT_EQ(CheckSingleGates(ui, GridOf(rows), "17", operation), gate);
      // Stops the test here on a wrong count, because the next line reads messages[0].
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0], (ShownMessage{"Level 17 has only one " +
                                                  std::string(colours[gate - 18]) + rule + wording,
                                              Buttons::Ok, Icon::Critical, "Single gates"}));
    }
  }
}

TEST(SingleGate, PassingLevelShowsNothing) {
  Rows rows = Box(5, 5);
  // Two gates of one colour are enough to pass, wherever they stand.
  rows[1][1] = rows[3][3] = 20;
  ScriptedUi ui;
  EXPECT_FALSE(CheckSingleGates(ui, GridOf(rows), "1", GateCheckFor::Next));
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace merro
