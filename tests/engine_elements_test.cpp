// What each element does to a block: gates, passers, changers, pass and back arrows, tools,
// locks, and blocks vanishing in play.
#include "support/engine_fixture.h"

namespace merro {
namespace {

using Files = std::vector<std::string>;

// The blue gates, code 19, are at (3, 1) and (3, 3), and the blue block starts at (1, 1). With the
// wall in column 6, a block going right comes to rest in column 5 of whichever row it leaves by,
// so its row tells whether it jumped.
const Rows kTwoBlueGates = {
    {7, 7, 7, 7, 7, 7, 7},  {7, 2, 0, 19, 0, 0, 7}, {7, 0, 0, 0, 0, 0, 7},
    {7, 0, 0, 19, 0, 0, 7}, {7, 7, 7, 7, 7, 7, 7},
};

class GateJump : public EngineTest {};

// The block enters at (3, 1), comes out at (3, 3) and keeps going right until the wall, ending at
// (5, 3). Both gates are back in the grid afterwards.
TEST_F(GateJump, BlockOfTheGatesColourComesOutOfThePartnerGoingTheSameWay) {
  Load(kTwoBlueGates);
  Move({1, 1}, {2, 1});
  EXPECT_EQ(level.grid.At(3, 1), 19);
  EXPECT_EQ(level.grid.At(3, 3), 19);
  EXPECT_EQ(level.grid.At(5, 3), 2);
  EXPECT_EQ(Selected(), std::make_pair(5, 3));
  // The gate sound starts as the block leaves the partner gate.
  EXPECT_EQ(sound.played,
            (std::vector<PlayedSound>{{"gate2.wav", false}, {"japablk2.wav", false}}));
  // The gate's picture is drawn again once the block has gone; a tile is the code minus one.
  EXPECT_EQ(board.TileAt(3, 1), 18);
}

TEST_F(GateJump, PartnerHoldingABlockLetsTheBlockPassOver) {
  Load(kTwoBlueGates);
  // The grid now holds the block in place of the gate, while the element beneath is kept apart and
  // comes back when the block leaves.
  PlaceBlockOn(3, 3, 1);
  Move({1, 1}, {2, 1});
  EXPECT_EQ(level.grid.At(5, 1), 2);
  EXPECT_EQ(level.grid.At(3, 1), 19);
  EXPECT_EQ(level.grid.At(3, 3), 1);
  EXPECT_EQ(sound.Files(), Files{"japablk2.wav"});
}

TEST_F(GateJump, BlockOfAnotherColourPassesOver) {
  Rows rows = kTwoBlueGates;
  rows[1][1] = 3;
  Load(rows);
  Move({1, 1}, {2, 1});
  EXPECT_EQ(level.grid.At(5, 1), 3);
  EXPECT_EQ(level.grid.At(3, 3), 19);
}

// The block enters at (3, 2). Its way out is the topmost gate, (3, 1), and not the one below, so
// it ends in row 1.
TEST_F(GateJump, MiddleOfThreeGatesLeadsToTheFirst) {
  Load({
      {7, 7, 7, 7, 7, 7, 7},
      {7, 0, 0, 19, 0, 0, 7},
      {7, 2, 0, 19, 0, 0, 7},
      {7, 0, 0, 19, 0, 0, 7},
      {7, 7, 7, 7, 7, 7, 7},
  });
  Move({1, 2}, {2, 2});
  EXPECT_EQ(level.grid.At(5, 1), 2);
  EXPECT_EQ(level.grid.At(3, 2), 19);
}

TEST_F(GateJump, BlockThatCannotLeaveThePartnerSoundsAtTheEndOfTheMove) {
  Rows rows = kTwoBlueGates;
  rows[3][3] = 0;
  // The partner now stands against the right wall. The block stays on it at (5, 3), and the usual
  // stopping sound is not played.
  rows[3][5] = 19;
  Load(rows);
  Move({1, 1}, {2, 1});
  EXPECT_EQ(level.grid.At(5, 3), 2);
  EXPECT_EQ(sound.played, (std::vector<PlayedSound>{{"gate2.wav", false}}));
}

TEST_F(GateJump, GateWithoutPartnerIsPassedOver) {
  Rows rows = kTwoBlueGates;
  // Only the gate at (3, 1) is left, so the block crosses it and stays in row 1.
  rows[3][3] = 0;
  Load(rows);
  Move({1, 1}, {2, 1});
  EXPECT_EQ(level.grid.At(5, 1), 2);
  EXPECT_EQ(level.grid.At(3, 1), 19);
}

class Passer : public EngineTest {};

TEST_F(Passer, BlockOfItsColourPassesAndOthersAreTurnedBack) {
  struct Case {
    int passer;
    int endColumn;
    Files sounds;
  };
  // Passer 23 lets the green block through to column 5. Passer 24 sends it back from column 4 to
  // column 1, with the metal sound before the stopping sound.
  const Case cases[] = {{23, 5, {"japablk2.wav"}}, {24, 1, {"Metal1.wav", "japablk2.wav"}}};
  for (const auto& c : cases) {
    // Sounds pile up across cases, so each case starts with an empty list.
    sound.played.clear();
    Load({{7, 7, 7, 7, 7, 7, 7}, {7, 1, 0, 0, c.passer, 0, 7}, {7, 7, 7, 7, 7, 7, 7}});
    Move({1, 1}, {2, 1});
    EXPECT_EQ(level.grid.At(c.endColumn, 1), 1) << c.passer;
    EXPECT_EQ(level.grid.At(4, 1), c.passer);
    EXPECT_EQ(sound.Files(), c.sounds);
  }
}

class PassArrows : public EngineTest {};

TEST_F(PassArrows, EachArrowPassesOrTurnsBackByDirection) {
  struct Case {
    int element;
    bool fromLeft;  // else from above
    std::pair<int, int> end;
    bool turned;
  };
  // Element 33 lets blocks through only from above, 34 only from the left, and 35 from neither. A
  // turned block ends where it started: 33 from the left gives (1, 3), while from above it gives
  // (3, 5).
  const Case cases[] = {
      {33, true, {1, 3}, true},  {33, false, {3, 5}, false}, {34, true, {5, 3}, false},
      {34, false, {3, 1}, true}, {35, true, {1, 3}, true},   {35, false, {3, 1}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.element << (c.fromLeft ? " from the left" : " from above"));
    Rows rows(7, std::vector<int>(7, 0));
    for (int i = 0; i < 7; ++i) rows[0][i] = rows[6][i] = rows[i][0] = rows[i][6] = 7;
    rows[3][3] = c.element;
    // The start cell touches the wall behind it, so a block that is turned back comes to rest on
    // that same cell.
    const std::pair<int, int> start = c.fromLeft ? std::make_pair(1, 3) : std::make_pair(3, 1);
    rows[start.second][start.first] = 4;
    Load(rows);
    sound.played.clear();
    Move(start, c.fromLeft ? std::make_pair(2, 3) : std::make_pair(3, 2));
    EXPECT_EQ(level.grid.At(c.end.first, c.end.second), 4);
    EXPECT_EQ(level.grid.At(3, 3), c.element);
    const Files expected = c.turned ? Files{"Metal1.wav", "japablk2.wav"} : Files{"japablk2.wav"};
    EXPECT_EQ(sound.Files(), expected);
  }
}

class Changer : public EngineTest {};

// The green block turns blue on the changer at (3, 1). The next cell holds the blue lock, 14,
// which now matches, so the block opens it and runs on to (5, 1). The colour must change before
// the next cell is tested, or the lock would stop the block.
TEST_F(Changer, RecolouredBlockInFrontOfItsNewLockOpensItAfterTheChangerSound) {
  Load({{7, 7, 7, 7, 7, 7, 7}, {7, 1, 0, 29, 14, 0, 7}, {7, 7, 7, 7, 7, 7, 7}});
  engine.DrawBoard();
  Move({1, 1}, {2, 1});
  EXPECT_EQ(GridRows()[1], (std::vector<int>{7, 0, 0, 29, 0, 2, 7}));
  EXPECT_EQ(sound.played, (std::vector<PlayedSound>{
                              {"gate4.wav", true}, {"zot1.wav", false}, {"japablk2.wav", false}}));
  // The new colour is shown in the carrier and on the board, and the block stays selected.
  EXPECT_EQ(board.carrierTile, 1);
  EXPECT_EQ(board.TileAt(5, 1), 1);
  EXPECT_EQ(board.TileAt(4, 1), -1);
  EXPECT_EQ(board.TileAt(3, 1), 28);
  EXPECT_TRUE(level.carrier.visible);
  // Opening a lock plays the same zot1.wav as blocks vanishing, so the count confirms that no
  // block was lost.
  EXPECT_EQ(level.BlocksLeft, 1);
}

// Changer 28 gives green, the colour the block already has: the code stays 1, yet the sound is
// played.
TEST_F(Changer, ChangerOfTheBlocksOwnColourStillSounds) {
  Load({{7, 7, 7, 7, 7, 7}, {7, 1, 0, 28, 0, 7}, {7, 7, 7, 7, 7, 7}});
  Move({1, 1}, {2, 1});
  EXPECT_EQ(level.grid.At(4, 1), 1);
  EXPECT_EQ(sound.Files(), (Files{"gate4.wav", "japablk2.wav"}));
}

class TimeTools : public EngineTest {};

TEST_F(TimeTools, BonusAndPenaltyChangeTheTimeByThirtySeconds) {
  struct Case {
    int tool;
    int seconds;
    int after;
    const char* sound;
  };
  const Case cases[] = {{36, 60, 90, "timeinc2.wav"},
                        {37, 60, 30, "timedec1.wav"},
                        {36, 0, 0, "timeinc2.wav"},
                        {37, 0, 0, "timedec1.wav"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool);
    // The level's time is stored in steps of 15 seconds, so 60 seconds is loaded as 4.
    Load({{7, 7, 7, 7, 7, 7}, {7, 1, 0, c.tool, 0, 7}, {7, 7, 7, 7, 7, 7}}, c.seconds / 15);
    host.ticks = 0;
    host.moveStatesAtTick.clear();
    sound.played.clear();
    Move({1, 1}, {2, 1});
    EXPECT_EQ(level.SecondsLeft, c.after);
    // With time running, the change brings one tick, made while the move is Waiting, a state in
    // which clicks are ignored. A level with time 0 keeps 0 and gets no tick.
    EXPECT_EQ(host.ticks, c.seconds ? 1 : 0);
    if (c.seconds) {
      EXPECT_EQ(host.moveStatesAtTick, std::vector<MoveState>{MoveState::Waiting});
    }
    EXPECT_EQ(level.grid.At(4, 1), 1);
    EXPECT_EQ(level.grid.At(3, 1), 0);  // used up: empty floor once the block has left
    // The stored element is cleared too; otherwise the tool would come back when a later block
    // left the cell.
    EXPECT_EQ(level.elements.At(3, 1), 0);
    EXPECT_EQ(sound.Files(), (Files{c.sound, "japablk2.wav"}));
    EXPECT_EQ(engine.moveState(), MoveState::Idle);
  }
}

TEST_F(TimeTools, PenaltyWithTwentyFiveSecondsLeftEndsTheTime) {
  Load({{7, 7, 7, 7, 7, 7}, {7, 1, 0, 37, 0, 7}, {7, 7, 7, 7, 7, 7}}, 2);
  // Steps of 15 seconds cannot give 25, so the value is set after loading 30. Taking off 30 would
  // leave -5, and the time has to stop at 0.
  level.SecondsLeft = 25;
  Move({1, 1}, {2, 1});
  EXPECT_EQ(level.SecondsLeft, 0);
  EXPECT_EQ(host.questions, std::vector<std::string>{"Time Over"});
  // The move is cut off at the tool, so the block does not slide on to column 4.
  EXPECT_EQ(engine.moveState(), MoveState::CutOff);
  EXPECT_EQ(level.grid.At(3, 1), 1);  // the move ended on the tool
}

TEST_F(TimeTools, UsedToolIsPassedOver) {
  Load({{7, 7, 7, 7, 7, 7, 7},
        {7, 1, 0, 36, 0, 0, 7},
        {7, 7, 7, 7, 0, 2, 7},
        {7, 7, 7, 7, 7, 7, 7}});
  Move({1, 1}, {2, 1});  // uses the bonus, stops at (5, 1)
  ASSERT_EQ(level.grid.At(5, 1), 1);
  Move({5, 1}, {1, 1});
  EXPECT_EQ(level.grid.At(1, 1), 1);
  // The way back crosses (3, 1) again, but the bonus sound is heard once, from the first crossing.
  EXPECT_EQ(sound.Files(), (Files{"timeinc2.wav", "japablk2.wav", "japablk2.wav"}));
}

class BlockEater : public EngineTest {};

// The eater, code 38, is at (3, 1). The blue block stands in the same column at (3, 3), so it can
// be sent over the eater's cell after the green block is gone.
const Rows kEaterRoom = {
    {7, 7, 7, 7, 7, 7, 7}, {7, 1, 0, 38, 0, 0, 7}, {7, 0, 0, 0, 0, 0, 7},
    {7, 0, 0, 2, 0, 0, 7}, {7, 7, 7, 7, 7, 7, 7},
};

TEST_F(BlockEater, SwallowsTheBlockOnceAndIsEmptyFloorAfterwards) {
  Load(kEaterRoom);
  engine.DrawBoard();
  Move({1, 1}, {2, 1});
  EXPECT_EQ(level.grid.At(3, 1), 0);
  EXPECT_EQ(level.elements.At(3, 1), 0);
  EXPECT_EQ(level.BlocksLeft, 1);
  EXPECT_FALSE(level.carrier.visible);
  EXPECT_FALSE(board.carrierVisible);
  EXPECT_EQ(board.TileAt(3, 1), -1);
  // The move ends with the block swallowed, so no stopping sound follows.
  EXPECT_EQ(sound.played, (std::vector<PlayedSound>{{"zot1.wav", false}}));
  EXPECT_EQ(host.solved, 0);

  Move({3, 3}, {3, 0});  // the blue block slides over the used eater to the wall
  EXPECT_EQ(level.grid.At(3, 1), 2);
  // Still one block: the used eater did not take the second.
  EXPECT_EQ(level.BlocksLeft, 1);
}

TEST_F(BlockEater, EatingTheLastBlockSolvesTheLevel) {
  Rows rows = kEaterRoom;
  // Without the blue block the green one is the last, and eating it brings the count from 1 to 0.
  rows[3][3] = 0;
  Load(rows);
  Move({1, 1}, {2, 1});
  EXPECT_EQ(level.BlocksLeft, 0);
  EXPECT_EQ(host.solved, 1);
}

class WallMaker : public EngineTest {};

TEST_F(WallMaker, CellBecomesAWallOnceTheBlockHasLeft) {
  Load({{7, 7, 7, 7, 7, 7}, {7, 1, 0, 39, 0, 7}, {7, 7, 7, 7, 7, 7}});
  Move({1, 1}, {2, 1});
  EXPECT_EQ(GridRows()[1], (std::vector<int>{7, 0, 0, 7, 1, 7}));
  // The stored element becomes a wall as well, so restoring this cell later gives a wall and not
  // the maker.
  EXPECT_EQ(level.elements.At(3, 1), 7);
  EXPECT_EQ(sound.Files(), (Files{"const1.wav", "japablk2.wav"}));
  Move({4, 1}, {1, 1});  // the new wall stops the block
  EXPECT_EQ(level.grid.At(4, 1), 1);
}

class Locks : public EngineTest {};

// The lock touches the block's start cell, so it has to be opened before the first step. Its cell
// becomes empty floor in the grid and among the elements.
TEST_F(Locks, BlockRightNextToItsLockOpensItAndGoesThrough) {
  Load({{7, 7, 7, 7, 7, 7}, {7, 1, 13, 0, 0, 7}, {7, 7, 7, 7, 7, 7}});
  Move({1, 1}, {4, 1});
  EXPECT_EQ(GridRows()[1], (std::vector<int>{7, 0, 0, 0, 1, 7}));
  EXPECT_EQ(level.elements.At(2, 1), 0);
  EXPECT_EQ(sound.Files(), (Files{"zot1.wav", "japablk2.wav"}));
  EXPECT_EQ(level.BlocksLeft, 1);
}

TEST_F(Locks, LockOfAnotherColourStopsTheBlockLikeAWall) {
  Load({{7, 7, 7, 7, 7, 7}, {7, 1, 14, 0, 0, 7}, {7, 7, 7, 7, 7, 7}});
  Move({1, 1}, {4, 1});
  EXPECT_EQ(GridRows()[1], (std::vector<int>{7, 1, 14, 0, 0, 7}));
  // The block never moves, so neither a lock sound nor a stopping sound is heard.
  EXPECT_TRUE(sound.played.empty());
}

// The green block opens (2, 2), then (4, 2), and runs on to (6, 2). The later lock's block goes
// first: it drops to (4, 3) and vanishes with the blue block at (3, 3). The other then drops to
// (2, 3), finds no neighbour and stays. In the opposite order the survivor would be at (4, 3).
TEST_F(Locks, OpenedLocksSetWaitingBlocksGoingLatestFirst) {
  // Blue blocks wait on down arrows above two green locks; a blue block lies between the cells
  // where they land, so only the first to land vanishes with it.
  Load({
      {7, 7, 7, 7, 7, 7, 7, 7},
      {7, 0, 11, 0, 11, 0, 0, 7},
      {7, 1, 13, 0, 13, 0, 0, 7},
      {7, 0, 0, 2, 0, 0, 0, 7},
      {7, 7, 7, 7, 7, 7, 7, 7},
  });
  PlaceBlockOn(2, 1, 2);
  PlaceBlockOn(4, 1, 2);
  host.recordMoves = true;
  Move({1, 2}, {6, 2});
  EXPECT_EQ(GridRows(), (Rows{
                            {7, 7, 7, 7, 7, 7, 7, 7},
                            {7, 0, 11, 0, 11, 0, 0, 7},
                            {7, 0, 0, 0, 0, 0, 1, 7},
                            {7, 0, 2, 0, 0, 0, 0, 7},
                            {7, 7, 7, 7, 7, 7, 7, 7},
                        }));
  // Four blocks at the start, less the two that vanish: the green one and one blue one remain.
  EXPECT_EQ(level.BlocksLeft, 2);
  // Only the player's clicks are logged; the green block is selected again at the end.
  EXPECT_EQ(host.recorded, (std::vector<std::pair<int, int>>{{1, 2}, {6, 2}}));
  EXPECT_EQ(Selected(), std::make_pair(6, 2));
  EXPECT_TRUE(level.carrier.visible);
  // The moves of the waiting blocks are nested in the player's click, and the depth must be back
  // at 0 when they are done.
  EXPECT_EQ(engine.ClickDepth(), 0);
}

class ZotInPlay : public EngineTest {};

TEST_F(ZotInPlay, BlockBetweenTwoLikeBlocksVanishesWithBoth) {
  Load({
      {7, 7, 7, 7, 7},
      {7, 0, 1, 0, 7},
      {7, 1, 0, 1, 7},
      {7, 7, 7, 7, 7},
  });
  engine.DrawBoard();
  // The block drops one cell, to (2, 2), between its two like neighbours, and all three go
  // together with a single sound.
  Move({2, 1}, {2, 2});
  EXPECT_EQ(level.BlocksLeft, 0);
  EXPECT_EQ(host.solved, 1);
  // The level is reported solved only at depth 0, when no click is still being worked on.
  EXPECT_EQ(host.solvedDepths, std::vector<int>{0});
  EXPECT_FALSE(level.carrier.visible);
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(board.TileAt(c, 2), -1);
  EXPECT_EQ(sound.played, (std::vector<PlayedSound>{{"zot1.wav", false}}));
}

TEST_F(ZotInPlay, ZotRestoresTheElementsUnderTheBlocks) {
  Load({
      {7, 7, 7, 7, 7},
      {7, 0, 2, 0, 7},
      {7, 0, 0, 10, 7},
      {7, 7, 7, 7, 7},
  });
  PlaceBlockOn(3, 2, 2);
  // A yellow block on the other side has a different colour, so it stays and is the one left in
  // the count.
  PlaceBlockOn(1, 2, 3);
  Move({2, 1}, {2, 2});
  // The blue block at (3, 2) stood on arrow 10, which shows again when the block vanishes.
  EXPECT_EQ(GridRows()[2], (std::vector<int>{7, 3, 0, 10, 7}));
  EXPECT_EQ(level.BlocksLeft, 1);
  EXPECT_EQ(host.solved, 0);
}

class ChainReaction : public EngineTest {};

// The green block stops at (3, 2) and vanishes with the one at (4, 2). That frees the cell above
// the up arrow at (4, 3), so the blue block waiting there rises to (4, 1) and vanishes with the
// one at (3, 1). All four are gone after one move by the player.
TEST_F(ChainReaction, LastBlockVanishingInANestedMoveSolvesTheLevelOnce) {
  Load({
      {7, 7, 7, 7, 7, 7, 7},
      {7, 0, 0, 2, 0, 0, 7},
      {7, 1, 0, 0, 1, 0, 7},
      {7, 0, 0, 0, 9, 0, 7},
      {7, 7, 7, 7, 7, 7, 7},
  });
  PlaceBlockOn(4, 3, 2);
  host.recordMoves = true;
  Move({1, 2}, {3, 2});
  EXPECT_EQ(level.BlocksLeft, 0);
  EXPECT_EQ(host.solved, 1);
  // The last pair vanishes inside the nested move, but the report waits until the outer click has
  // finished, so it comes once and at depth 0.
  EXPECT_EQ(host.solvedDepths, std::vector<int>{0});
  EXPECT_EQ(level.grid.At(4, 3), 9);
  // The two entries are the player's clicks; the nested move adds none.
  EXPECT_EQ(host.recorded.size(), 2u);
}

TEST_F(ChainReaction, WaitingBlockIsSetGoingWhenItsCellIsFreed) {
  // A violet block waits on a left arrow for the cell that the green block leaves.
  Load({
      {7, 7, 7, 7, 7},
      {7, 0, 0, 0, 7},
      {7, 0, 1, 12, 7},
      {7, 7, 7, 7, 7},
  });
  PlaceBlockOn(3, 2, 4);
  Move({2, 2}, {2, 1});
  EXPECT_EQ(GridRows()[1], (std::vector<int>{7, 0, 1, 0, 7}));
  // The violet block slides left through the freed cell to the wall, ending at (1, 2), and its
  // arrow shows again at (3, 2).
  EXPECT_EQ(GridRows()[2], (std::vector<int>{7, 4, 0, 12, 7}));
  // The violet block moved last, yet the selection returns to the block the player moved.
  EXPECT_EQ(Selected(), std::make_pair(2, 1));
}

}  // namespace
}  // namespace merro
