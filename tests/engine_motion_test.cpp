// The move driver: chains of one-way arrows with their visit marks, both cycle detections with
// their single question, moves cut off by Stop or Start, and levels without a wall border.
#include <random>

#include "support/engine_fixture.h"

namespace merro {
namespace {

using Files = std::vector<std::string>;

// A ring of one-way arrows: up at (1, 3), right at (1, 1), down at (3, 1), left at (3, 3); the
// green block at (1, 4) is sent up into it.
const Rows kArrowRing = {
    {7, 7, 7, 7, 7, 7},  {7, 10, 0, 11, 0, 7}, {7, 0, 0, 0, 0, 7},
    {7, 9, 0, 12, 0, 7}, {7, 1, 0, 0, 0, 7},   {7, 7, 7, 7, 7, 7},
};

class ArrowChain : public EngineTest {};

TEST_F(ArrowChain, BlockRunsAlongArrowsAndTheMarksComeOff) {
  Load({{7, 7, 7, 7, 7, 7},
        {7, 1, 0, 10, 0, 7},
        {7, 0, 0, 11, 7, 7},
        {7, 0, 0, 0, 0, 7},
        {7, 7, 7, 7, 7, 7}});
  // (3, 1) is a right arrow whose way is blocked by nothing: the block goes on to (4, 1).
  Move({1, 1}, {2, 1});
  EXPECT_EQ(level.grid.At(4, 1), 1);
  EXPECT_EQ(level.grid.At(3, 1), 10);
  EXPECT_EQ(Byte(3, 1), 10);
  // The arrow's sound starts when the block slides off it.
  EXPECT_EQ(sound.Files(), (Files{"Metal1.wav", "japablk2.wav"}));
  EXPECT_EQ(host.moveStatesAtYield,
            (std::vector<MoveState>{MoveState::Waiting, MoveState::Waiting}));
}

TEST_F(ArrowChain, BlockStoppedOnABlockedArrowLeavesNoMarkAndNoBump) {
  Load({{7, 7, 7, 7, 7}, {7, 1, 0, 11, 7}, {7, 7, 7, 7, 7}});
  Move({1, 1}, {2, 1});
  EXPECT_EQ(level.grid.At(3, 1), 1);
  EXPECT_EQ(Byte(3, 1), 11);
  EXPECT_EQ(sound.played, (std::vector<PlayedSound>{{"Metal1.wav", false}}));
  EXPECT_TRUE(level.carrier.visible);
}

TEST_F(ArrowChain, RingAsksOnceAndAfterNoKeepsCirclingUntilStopped) {
  Load(kArrowRing);
  host.atYield[40] = [this] { run.LevelActive = false; };  // Stop
  Move({1, 4}, {1, 0});
  EXPECT_EQ(host.questions,
            std::vector<std::string>{"The block is stuck in a cycle. Do you want to restart ?"});
  EXPECT_EQ(host.yields, 40);
  EXPECT_EQ(engine.moveState(), MoveState::CutOff);
  // Cut off inside the chain: marks stay behind in the level's record until the level is
  // loaded again, and the file never had any.
  int marked = 0;
  for (auto [c, r] : {std::pair{1, 1}, {3, 1}, {3, 3}, {1, 3}}) marked += Byte(c, r) >= 100;
  EXPECT_GT(marked, 0);
  EXPECT_EQ(dir.Read("level.zot"), GameBytes({LevelRecord(kArrowRing)}));
  LoadLevel(files, run.LevelPos, level);
  EXPECT_EQ(GridRows(), kArrowRing);
  EXPECT_EQ(Byte(1, 1), 10);
}

TEST_F(ArrowChain, StartDuringTheRingEndsTheMove) {
  Load(kArrowRing);
  host.atYield[9] = [this] { host.RestartLevel(); };
  Move({1, 4}, {1, 0});
  EXPECT_EQ(host.yields, 9);
  EXPECT_EQ(engine.moveState(), MoveState::CutOff);
  EXPECT_EQ(host.solved, 0);
  // The next click clears the cut-off state.
  Click(1, 1);
  EXPECT_EQ(engine.moveState(), MoveState::Idle);
}

TEST_F(ArrowChain, RingAnsweredYesRestartsTheLevel) {
  Load(kArrowRing);
  host.answers = {Answer::Yes};
  Move({1, 4}, {1, 0});
  EXPECT_EQ(host.questions.size(), 1u);
  EXPECT_EQ(host.restarts, 1);
  EXPECT_EQ(engine.moveState(), MoveState::CutOff);
  for (auto [c, r] : {std::pair{1, 1}, {3, 1}, {3, 3}, {1, 3}}) EXPECT_LT(Byte(c, r), 100);
}

// A level started again while the question is open (the countdown ran out and its question
// was answered Yes): answering No then must not let the old move go on.
TEST_F(ArrowChain, StartWhileTheQuestionIsOpenEndsTheMoveAfterNo) {
  Load(kArrowRing);
  host.answers = {Answer::No};
  host.whileAsking = [this] { host.RestartLevel(); };
  host.atYield[100] = [this] { run.LevelActive = false; };  // a move left running ends here
  Move({1, 4}, {1, 0});
  EXPECT_EQ(host.questions.size(), 1u);
  EXPECT_LT(host.yields, 100);
  EXPECT_EQ(engine.moveState(), MoveState::CutOff);
}

// A green block between a back arrow at (2, 1) and a blue passer at (6, 1).
const Rows kBounce = {
    {7, 7, 7, 7, 7, 7, 7, 7},
    {7, 0, 35, 0, 1, 0, 24, 7},
    {7, 7, 7, 7, 7, 7, 7, 7},
};

class CycleTable : public EngineTest {};

TEST_F(CycleTable, SecondArrivalWithTheSameColourAndDirectionAsksOnce) {
  Load(kBounce);
  host.atYield[30] = [this] { run.LevelActive = false; };
  Move({4, 1}, {5, 1});
  EXPECT_EQ(host.questions.size(), 1u);
  // Passer (right), back arrow (left), passer (right) again: asked at the third arrival.
  EXPECT_EQ(host.yields, 30);
  EXPECT_EQ(engine.moveState(), MoveState::CutOff);
}

TEST_F(CycleTable, QuestionComesAtTheThirdArrival) {
  Load(kBounce);
  host.atYield[3] = [this] { EXPECT_TRUE(host.questions.empty()); };
  host.answers = {Answer::Yes};
  Move({4, 1}, {5, 1});
  EXPECT_EQ(host.yields, 3);
  EXPECT_EQ(host.restarts, 1);
  EXPECT_EQ(engine.moveState(), MoveState::CutOff);
}

TEST_F(CycleTable, StartWhileTheQuestionIsOpenEndsTheMoveAfterNo) {
  Load(kBounce);
  host.answers = {Answer::No};
  host.whileAsking = [this] { host.RestartLevel(); };
  host.atYield[100] = [this] { run.LevelActive = false; };  // a move left running ends here
  Move({4, 1}, {5, 1});
  EXPECT_EQ(host.questions.size(), 1u);
  EXPECT_EQ(host.yields, 3);
  EXPECT_EQ(engine.moveState(), MoveState::CutOff);
}

TEST_F(CycleTable, TableIsEmptiedWhenTheBlockComesToRest) {
  // Turned back once by the passer, the block rests at the wall; a second move over the same
  // cells asks nothing.
  Load({{7, 7, 7, 7, 7, 7}, {7, 0, 1, 0, 24, 7}, {7, 7, 7, 7, 7, 7}});
  Move({2, 1}, {3, 1});
  Move({1, 1}, {3, 1});
  EXPECT_TRUE(host.questions.empty());
  EXPECT_EQ(level.grid.At(1, 1), 1);
}

TEST_F(CycleTable, SameCellInAnotherDirectionIsNoCycle) {
  // Green passes its own passer going left, is turned back by the back arrow and passes the
  // passer again going right: the same cell and colour, another direction.
  Load({{7, 7, 7, 7, 7, 7, 7}, {7, 35, 0, 23, 0, 1, 7}, {7, 7, 7, 7, 7, 7, 7}});
  Move({5, 1}, {4, 1});
  EXPECT_TRUE(host.questions.empty());
  EXPECT_EQ(level.grid.At(5, 1), 1);
  EXPECT_EQ(engine.moveState(), MoveState::Idle);
}

class WaitingBlocks : public EngineTest {};

TEST_F(WaitingBlocks, FreedCellCallsTheBlockAboveBeforeTheOneOnTheLeft) {
  // Green leaves (3, 2). The violet block above, on a down arrow, drops into it and rests on
  // the wall below; the blue block on the left, on a right arrow, then finds the cell taken and
  // is only selected. The other way round blue would have gone on to (4, 2).
  Load({
      {7, 7, 7, 7, 7, 7, 7},
      {7, 0, 0, 11, 0, 0, 7},
      {7, 0, 10, 1, 0, 0, 7},
      {7, 0, 0, 7, 0, 0, 7},
      {7, 7, 7, 7, 7, 7, 7},
  });
  PlaceBlockOn(3, 1, 4);
  PlaceBlockOn(2, 2, 2);
  Move({3, 2}, {4, 2});
  EXPECT_EQ(GridRows()[1], (std::vector<int>{7, 0, 0, 11, 0, 0, 7}));
  EXPECT_EQ(GridRows()[2], (std::vector<int>{7, 0, 2, 4, 0, 1, 7}));
  EXPECT_EQ(Selected(), std::make_pair(5, 2));
}

TEST_F(WaitingBlocks, StartCellComesBeforeTheOpenedLocks) {
  // Green opens its lock at (3, 2) from a standstill and goes on to the wall. Blue waits on a
  // right arrow for green's start cell, violet on a down arrow above the lock, with a wall
  // below it. Blue goes first, through the lock's cell; then violet drops into that cell. The
  // other way round violet would have stopped blue at (2, 2).
  Load({
      {7, 7, 7, 7, 7, 7, 7},
      {7, 0, 0, 11, 0, 0, 7},
      {7, 10, 1, 13, 0, 0, 7},
      {7, 0, 0, 7, 0, 0, 7},
      {7, 7, 7, 7, 7, 7, 7},
  });
  PlaceBlockOn(1, 2, 2);
  PlaceBlockOn(3, 1, 4);
  Move({2, 2}, {5, 2});
  EXPECT_EQ(GridRows()[1], (std::vector<int>{7, 0, 0, 11, 0, 0, 7}));
  EXPECT_EQ(GridRows()[2], (std::vector<int>{7, 10, 0, 4, 2, 1, 7}));
  EXPECT_EQ(Selected(), std::make_pair(5, 2));
}

class MoveCutOff : public EngineTest {};

TEST_F(MoveCutOff, StopAtTheFirstYieldEndsTheClickWithoutSelectingAgain) {
  Load({{7, 7, 7, 7, 7, 7}, {7, 1, 0, 0, 12, 7}, {7, 7, 7, 7, 7, 7}});
  PlaceBlockOn(4, 1, 2);
  host.atYield[1] = [this] {
    run.LevelActive = false;
    engine.HideCarrier();
  };
  Move({1, 1}, {2, 1});
  EXPECT_EQ(engine.moveState(), MoveState::CutOff);
  EXPECT_FALSE(level.carrier.visible);
  EXPECT_EQ(host.yields, 1);  // the waiting block at (4, 1) was not set going
  EXPECT_EQ(level.grid.At(4, 1), 2);
}

TEST_F(MoveCutOff, CutOffInANestedMoveEndsEveryOuterClick) {
  // The violet block on the left arrow is set going when the green block leaves; Stop comes
  // during its move, so the green block is not selected again and the level is not solved.
  Load({{7, 7, 7, 7, 7}, {7, 0, 0, 0, 7}, {7, 0, 1, 12, 7}, {7, 7, 7, 7, 7}});
  PlaceBlockOn(3, 2, 4);
  int greenYields = 0;
  host.onYield = [&] {
    if (engine.ClickDepth() == 0) ++greenYields;
    if (engine.ClickDepth() == 1) run.LevelActive = false;
  };
  Move({2, 2}, {2, 1});
  EXPECT_EQ(greenYields, 1);
  EXPECT_EQ(engine.moveState(), MoveState::CutOff);
  EXPECT_EQ(Selected(), std::make_pair(1, 2));  // the violet block, where the Stop found it
  EXPECT_EQ(engine.ClickDepth(), 0);
}

TEST_F(MoveCutOff, LevelCardIsRaisedAtEveryYield) {
  Load({{7, 7, 7, 7, 7}, {7, 1, 0, 0, 7}, {7, 7, 7, 7, 7}});
  run.CardShown = true;
  Move({1, 1}, {3, 1});
  EXPECT_EQ(host.raises, host.yields);
  EXPECT_GT(host.raises, 0);
}

class OpenBorder : public EngineTest {};

TEST_F(OpenBorder, CellsOutsideTheGridAreWalls) {
  // No wall border: the blocks stop at the edge, an arrow pointing out of the grid holds its
  // block, and nothing outside the grid is read or written.
  Load({{0, 0, 0, 0}, {1, 0, 0, 10}, {0, 0, 2, 0}});
  const auto before = dir.Read("level.zot");
  Move({0, 1}, {1, 1});
  EXPECT_EQ(level.grid.At(3, 1), 1);
  Move({3, 1}, {3, 0});
  EXPECT_EQ(level.grid.At(3, 0), 1);
  Move({2, 2}, {0, 2});
  EXPECT_EQ(level.grid.At(0, 2), 2);
  Move({0, 2}, {0, 0});
  EXPECT_EQ(level.grid.At(0, 0), 2);
  EXPECT_EQ(GridRows(), (Rows{{2, 0, 0, 1}, {0, 0, 0, 10}, {0, 0, 0, 0}}));
  EXPECT_EQ(dir.Read("level.zot"), before);
}

TEST_F(OpenBorder, BlockVanishingOnTheEdgeLooksOnlyAtInnerCells) {
  Load({{1, 0, 1}, {0, 0, 0}, {0, 0, 0}});
  Move({0, 0}, {1, 0});
  EXPECT_EQ(level.BlocksLeft, 0);
  EXPECT_EQ(host.solved, 1);
}

// A slide passes over empty floor several cells at a time; it must stop where a walk cell by
// cell stops: before the first cell that is not empty, or at the grid's edge.
TEST(SlideRun, StopsWhereAWalkCellByCellStops) {
  std::mt19937 random(20261221);
  std::uniform_int_distribution<int> side(1, 40);
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> anyCode(1, 48);
  for (int n = 0; n < 2000; ++n) {
    Grid grid(side(random), side(random));
    const int filled = percent(random) / 4;  // up to a quarter of the cells, often none
    for (int r = 0; r < grid.Height(); ++r)
      for (int c = 0; c < grid.Width(); ++c)
        if (percent(random) < filled) grid.Set(c, r, anyCode(random));
    const int c = std::uniform_int_distribution<int>(0, grid.Width() - 1)(random);
    const int r = std::uniform_int_distribution<int>(0, grid.Height() - 1)(random);
    for (int d = kUp; d <= kLeft; ++d) {
      int walked = 0;
      while (grid.AtOrWall(c + kStepX[d] * (walked + 1), r + kStepY[d] * (walked + 1)) == 0)
        ++walked;
      ASSERT_EQ(grid.EmptyRun(c, r, d), walked)
          << grid.Width() << " x " << grid.Height() << " from (" << c << ", " << r << ") way " << d;
    }
  }
}

}  // namespace
}  // namespace merro
