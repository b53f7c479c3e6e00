// Generate: arrangements drawn by the Random dialog's rules and proven by the solver, the
// hardest kept; the same result from a seed whatever the threads; the dialog's OK, Cancel and
// the logs question through the editor.
#include <gtest/gtest.h>

#include <chrono>

#include "editor/generate_dialog.h"
#include "editor/level_generator.h"
#include "editor/level_properties.h"
#include "engine/solver/solver.h"
#include "support/edited_game_fixture.h"

namespace merro {
namespace {

// Six blocks and eight walls on a 10 x 8 level, with small searches: a few tries in forty need
// six moves or more.
GenerateRequest Request(int threads) {
  return {.level = NewLevelGrid({10, 8}),
          .counts = {6, 8, 0, 0, 0, 0, 0, 0},
          .minMoves = 6,
          .budget = std::chrono::seconds(120),
          .maxTries = 40,
          .seed = 10,
          .threads = threads,
          .limits = {.maxPositions = 20'000, .maxBytes = int64_t{32} << 20}};
}

TEST(LevelGenerator, KeepsTheHardestLevelTheSolverProvesWhateverTheThreads) {
  LevelGenerator one(Request(1));
  one.Run();
  const std::optional<GeneratedLevel> best = one.Best();
  ASSERT_TRUE(best.has_value());
  EXPECT_EQ(one.Tries(), 40);
  EXPECT_GE(best->moves, 6);
  EXPECT_EQ(best->level, ArrangementOf(Request(1), best->tryIndex));
  const Solution proof = Solve(LevelStartPosition(best->level, GatesOf(best->level)));
  ASSERT_EQ(proof.result, SolveResult::Solved);
  EXPECT_EQ(static_cast<int>(proof.moves.size()), best->moves);
  // The border stays and the counts are those asked for.
  int blocks = 0, walls = 0;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 10; ++c) {
      const int cell = best->level.At(c, r);
      if (r == 0 || c == 0 || r == 7 || c == 9) {
        EXPECT_EQ(cell, 7);
        continue;
      }
      blocks += IsBlock(cell);
      walls += IsWall(cell);
    }
  EXPECT_EQ(blocks, 6);
  EXPECT_EQ(walls, 8);

  LevelGenerator three(Request(3));
  three.Run();
  ASSERT_TRUE(three.Best().has_value());
  EXPECT_EQ(three.Best()->tryIndex, best->tryIndex);
  EXPECT_EQ(three.Best()->level, best->level);
  EXPECT_GT(three.Positions(), 0);
}

TEST(LevelGenerator, CancelEndsTheSearchInTheMiddleOfATry) {
  GenerateRequest request = Request(2);
  request.maxTries = 0;
  request.limits = {};
  request.counts = {5, 8, 4, 2, 0, 2, 3, 1};
  LevelGenerator generator(request);
  generator.Start();
  EXPECT_FALSE(generator.WaitFor(std::chrono::milliseconds(20)));
  generator.Cancel();
  EXPECT_TRUE(generator.WaitFor(std::chrono::seconds(10)));
}

TEST(LevelGenerator, PlainlyUnsolvableArrangementsAreNotSearched) {
  struct Case {
    std::vector<int> inside;
    bool unsolvable;
  };
  const Case cases[] = {
      {{1, 1, 2, 2}, false},   {{1, 1, 2, 0}, true},  // a lone blue block
      {{1, 2, 28, 0}, false},                         // a changer can make it a pair
      {{1, 0, 38, 0}, false},                         // a block eater takes a lone block
      {{1, 1, 18, 0}, true},                          // one green gate
      {{1, 1, 18, 18}, false}, {{0, 0, 0, 0}, false},
  };
  for (const Case& t : cases) {
    Grid level = NewLevelGrid({6, 3});
    for (int i = 0; i < 4; ++i) level.Set(1 + i, 1, t.inside[i]);
    EXPECT_EQ(PlainlyUnsolvable(level), t.unsolvable) << ::testing::PrintToString(t.inside);
  }
}

// The record of `level` in the working copy, with the time byte of WalledLevel's levels.
std::vector<uint8_t> RecordOf(const Grid& level) {
  std::vector<std::vector<int>> rows(static_cast<size_t>(level.Height()),
                                     std::vector<int>(static_cast<size_t>(level.Width())));
  for (int r = 0; r < level.Height(); ++r)
    for (int c = 0; c < level.Width(); ++c) rows[r][c] = level.At(c, r);
  return LevelRecord(rows, 8);
}

class GenerateCommand : public EditedGameTest {
 protected:
  void SetUp() override {
    EditGameOf({WalledLevel(10, 8), WalledLevel(10, 8)});
    p().random.Seed(11);
    GenerateDialog& d = *p().generateDialog;
    d.threads = 2;
    d.maxTries = 80;
    d.limits = Request(2).limits;
  }
  // Runs Generate with `counts`, then `then` on the dialog.
  void Generate(FamilyCounts counts, std::function<void(GenerateDialog&)> then) {
    ui.dialogScripts["Generate"].push_back([counts, then](DialogModel& model) {
      auto& dialog = dynamic_cast<GenerateDialog&>(model);
      for (int f = 0; f < kFamilies; ++f) dialog.Boxes[f].SetCaption(std::to_string(counts[f]));
      then(dialog);
    });
    Press(EditorEvent::Generate);
  }
};

TEST_F(GenerateCommand, OkPutsTheLevelFoundIntoTheWorkingCopyAsOneStep) {
  const auto before = WorkingRecords();
  Generate({6, 8, 0, 0, 0, 0, 0, 0}, [](GenerateDialog& d) {
    d.Moves.SetCaption("4");
    ASSERT_TRUE(d.PressStart());
    EXPECT_TRUE(d.Command2.Enabled());
    d.PressOk();
  });
  EXPECT_EQ(ui.modalRuns.back(), "Generate");
  const Grid& level = p().level.grid;
  EXPECT_EQ(WorkingRecords()[0], RecordOf(level));
  const Solution proof = Solve(LevelStartPosition(level, GatesOf(level)));
  ASSERT_EQ(proof.result, SolveResult::Solved);
  EXPECT_GE(proof.moves.size(), 4u);
  EXPECT_TRUE(p().editor.unsavedChanges);
  ASSERT_TRUE(p().RunCommand("Undo"));
  EXPECT_EQ(WorkingRecords(), before);
}

TEST_F(GenerateCommand, OkDuringTheSearchIsGreyUntilALevelIsFoundThenEndsItAndTakesTheBest) {
  int turnsWithBest = 0;
  int bestMoves = 0;
  Generate({6, 8, 0, 0, 0, 0, 0, 0}, [&](GenerateDialog& d) {
    // No level of these needs 99 moves: OK stays grey and does nothing until Stop.
    d.Moves.SetCaption("99");
    d.Seconds.SetCaption("3600");
    d.maxTries = 0;
    int turns = 0;
    ui.onProcessEvents = [&] {
      EXPECT_FALSE(d.Command2.Enabled()) << d.Best.Caption();
      d.PressOk();
      if (++turns == 3) d.PressStop();
    };
    EXPECT_FALSE(d.PressStart());
    EXPECT_GE(turns, 3);
    EXPECT_FALSE(d.closed);
    EXPECT_FALSE(d.Command2.Enabled());
    EXPECT_EQ(d.Best.Caption(), "Best: none found");

    // A search that ends only by OK: OK is there as soon as a level is.
    d.Moves.SetCaption("4");
    ui.onProcessEvents = [&] {
      const bool none = d.Best.Caption() == "Best: none yet";
      EXPECT_EQ(d.Command2.Enabled(), !none) << d.Best.Caption();
      if (none || ++turnsWithBest > 1) return;
      bestMoves = std::stoi(d.Best.Caption().substr(6));
      d.PressOk();
    };
    EXPECT_TRUE(d.PressStart());
    ui.onProcessEvents = nullptr;
    EXPECT_FALSE(d.searching());
    EXPECT_TRUE(d.closed);
    EXPECT_TRUE(d.accepted);
  });
  ASSERT_GE(turnsWithBest, 1);
  // The best found by the time the search ended: at least what the dialog showed at OK.
  const Grid& level = p().level.grid;
  const Solution proof = Solve(LevelStartPosition(level, GatesOf(level)));
  ASSERT_EQ(proof.result, SolveResult::Solved);
  EXPECT_GE(static_cast<int>(proof.moves.size()), std::max(bestMoves, 4));
  EXPECT_EQ(WorkingRecords()[0], RecordOf(level));
  EXPECT_TRUE(p().editor.unsavedChanges);
  EXPECT_TRUE(p().editor.window.Undo.Enabled());
}

TEST_F(GenerateCommand, CancelInTheMiddleOfTheSearchLeavesTheLevelAsItWas) {
  const auto before = WorkingRecords();
  const Grid shown = p().level.grid;
  p().generateDialog->maxTries = 0;
  int turns = 0;
  Generate({5, 8, 4, 2, 0, 2, 3, 1}, [&](GenerateDialog& d) {
    ui.onProcessEvents = [&] {
      if (++turns == 2) d.PressCancel();
    };
    EXPECT_FALSE(d.PressStart());
    EXPECT_TRUE(d.closed);
    ui.onProcessEvents = nullptr;
  });
  // The worker may still be finishing its try when the next turn comes round.
  EXPECT_GE(turns, 2);
  EXPECT_EQ(p().level.grid, shown);
  EXPECT_EQ(WorkingRecords(), before);
  EXPECT_FALSE(p().editor.window.Undo.Enabled());
}

TEST_F(GenerateCommand, TheSearchsEndWakesTheDialogAtOnce) {
  p().generateDialog->maxTries = 0;
  Generate({5, 8, 4, 2, 0, 2, 3, 1}, [&](GenerateDialog& d) {
    // A wait that no event ends sleeps until the last worker wakes it.
    ui.wakeWait = std::chrono::minutes(1);
    ui.atYield[ui.yields + 1] = [&d] { d.PressCancel(); };
    EXPECT_FALSE(d.PressStart());
    EXPECT_TRUE(d.closed);
  });
  EXPECT_EQ(ui.timeWaited.count(), 0) << "the dialog slept out a progress period after Cancel";
  EXPECT_GE(ui.timedWaits, 1);
}

TEST_F(GenerateCommand, CountsThatDoNotFitAreRefusedAsRandomRefusesThem) {
  Generate({30, 30, 0, 0, 0, 0, 0, 0}, [](GenerateDialog& d) {
    EXPECT_FALSE(d.PressStart());
    d.PressCancel();
  });
  EXPECT_EQ(ui.MessageTexts(),
            std::vector<std::string>{
                "Too much elements to fit into this level. Try changing the size of the level."});
}

TEST_F(GenerateCommand, OkAsksAboutTheLevelsLogsAsRandomDoes) {
  SelectLog(LogText({{1, {{1, 1}}}, {2, {{2, 2}}}}));
  ui.answers = {Answer::Yes};
  Generate({6, 8, 0, 0, 0, 0, 0, 0}, [](GenerateDialog& d) {
    ASSERT_TRUE(d.PressStart());
    d.PressOk();
  });
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNoCancel);
  EXPECT_EQ(LogFile(), LogText({{2, {{2, 2}}}}));
}

}  // namespace
}  // namespace merro
