// Block selection and move input: which clicks count, what they select, refuse and log.
#include <functional>

#include "support/engine_fixture.h"

namespace merro {
namespace {

// Rows are indexed [row][column], while clicks take (column, row). The green block, code 1, is at
// (1, 1) and the blue one, code 2, at (4, 2); code 7 is wall.
const Rows kOpenRoom = {
    {7, 7, 7, 7, 7, 7},
    {7, 1, 0, 0, 0, 7},
    {7, 0, 0, 0, 2, 7},
    {7, 7, 7, 7, 7, 7},
};

class ClickInput : public EngineTest {
 protected:
  // Recording is on because these tests compare host.recorded with the clicks made.
  void SetUp() override {
    Load(kOpenRoom);
    host.recordMoves = true;
  }
};

struct IgnoredCase {
  const char* name;
  // Puts the fixture into the state under test. It runs after the common reset, which would
  // otherwise undo it.
  std::function<void(ClickInput&)> prepare;
  int column;
  int row;
};

TEST_F(ClickInput, IgnoredClicksDoNothingAndAreNotLogged) {
  const IgnoredCase cases[] = {
      {"right of the grid", [](ClickInput&) {}, 6, 1},
      {"below the grid", [](ClickInput&) {}, 1, 4},
      {"negative column", [](ClickInput&) {}, -1, 1},
      {"negative row", [](ClickInput&) {}, 1, -3},
      {"no level running", [](ClickInput& t) { t.run.LevelActive = false; }, 1, 1},
      {"paused", [](ClickInput& t) { t.host.paused = true; }, 1, 1},
      {"editing", [](ClickInput& t) { t.run.EditState = EditStateValue::Editing; }, 1, 1},
      {"move waiting for events", [](ClickInput& t) { t.engine.SetMoveState(MoveState::Waiting); },
       1, 1},
      {"stop asked", [](ClickInput& t) { t.engine.SetMoveState(MoveState::StopAsked); }, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so the state, the log and the sounds left by the case before
    // are reset first.
    Load(kOpenRoom);
    engine.SetMoveState(MoveState::Idle);
    run.EditState = EditStateValue::None;
    host.paused = false;
    host.recorded.clear();
    sound.played.clear();
    c.prepare(*this);
    // The cases that test a state click the block at (1, 1), which would be lifted if the click
    // counted. A hidden carrier therefore shows that it was ignored.
    Click(c.column, c.row);
    EXPECT_FALSE(level.carrier.visible);
    EXPECT_TRUE(host.recorded.empty());
    EXPECT_TRUE(sound.played.empty());
  }
}

TEST_F(ClickInput, PixelLeftOfTheBoardIsOutside) {
  // ClickAt takes pixels and a cell is 25 wide. Plain integer division would turn -3 into column
  // 0, a wall cell inside the grid, so negative pixels need their own care.
  engine.ClickAt(-3, 30);
  EXPECT_TRUE(host.recorded.empty());
  EXPECT_TRUE(sound.played.empty());
}

// Unlike Waiting and StopAsked, CutOff does not swallow the click: the same click resets the state
// and selects the block.
TEST_F(ClickInput, CutOffStateIsClearedByTheNextClick) {
  engine.SetMoveState(MoveState::CutOff);
  Click(1, 1);
  EXPECT_EQ(engine.moveState(), MoveState::Idle);
  EXPECT_TRUE(level.carrier.visible);
  EXPECT_EQ(Selected(), std::make_pair(1, 1));
}

TEST_F(ClickInput, ClickOnABlockLiftsItIntoTheCarrier) {
  engine.DrawBoard();
  Click(4, 2);
  EXPECT_TRUE(level.carrier.visible);
  EXPECT_TRUE(board.carrierVisible);
  EXPECT_EQ(board.carrierTile, 1);  // tile of code 2
  // Column 4 times 25 pixels is 100, and row 2 gives 50.
  EXPECT_EQ(board.carrierX, 100);
  EXPECT_EQ(board.carrierY, 50);
  // Another block takes the selection; there is no way to drop it by clicking.
  Click(1, 1);
  EXPECT_EQ(Selected(), std::make_pair(1, 1));
  EXPECT_EQ(board.carrierTile, 0);
  Click(1, 1);
  EXPECT_EQ(Selected(), std::make_pair(1, 1));
  EXPECT_TRUE(sound.played.empty());
  // Clicking the block that is already selected is logged again, so (1, 1) appears twice.
  EXPECT_EQ(host.recorded, (std::vector<std::pair<int, int>>{{4, 2}, {1, 1}, {1, 1}}));
}

TEST_F(ClickInput, RefusedClicksSoundAndAreLogged) {
  Click(2, 1);  // nothing selected, empty floor
  Click(1, 1);
  Click(2, 2);  // neither its row nor its column
  EXPECT_EQ(sound.Files(), (std::vector<std::string>{"non.wav", "non.wav"}));
  EXPECT_FALSE(sound.played[0].wait);
  EXPECT_EQ(host.recorded, (std::vector<std::pair<int, int>>{{2, 1}, {1, 1}, {2, 2}}));
  EXPECT_EQ(GridRows(), kOpenRoom);
}

TEST_F(ClickInput, RefusalIsSilentWithSoundOff) {
  host.soundOn = false;
  Click(3, 2);
  EXPECT_TRUE(sound.played.empty());
  // The sound setting affects only the sound; the refused click is still logged.
  EXPECT_EQ(host.recorded.size(), 1u);
}

TEST_F(ClickInput, DirectionClickSendsTheBlockAsFarAsItGoes) {
  Move({1, 1}, {2, 1});  // clicked one cell away; the block goes on to the wall
  EXPECT_EQ(level.grid.At(4, 1), 1);
  EXPECT_EQ(level.grid.At(1, 1), 0);
  // The selection follows the block to its end cell, so the next click can send it on from there.
  EXPECT_EQ(Selected(), std::make_pair(4, 1));
  EXPECT_TRUE(level.carrier.visible);
  EXPECT_EQ(sound.Files(), (std::vector<std::string>{"japablk2.wav"}));
  EXPECT_EQ(engine.moveState(), MoveState::Idle);
  EXPECT_EQ(engine.ClickDepth(), 0);
}

TEST_F(ClickInput, DirectionOfEachClick) {
  struct Case {
    int column, row;
    std::pair<int, int> end;
  };
  // The clicks go left, down, up and right of the block at (1, 1), and all but the one on its own
  // column or row's far side hit walls. Left and up leave it in place; down ends in row 2 and
  // right in column 4.
  const Case cases[] = {{0, 1, {1, 1}}, {1, 3, {1, 2}}, {1, 0, {1, 1}}, {5, 1, {4, 1}}};
  for (const auto& c : cases) {
    // A fresh board for each direction, since the move before may have left the block elsewhere.
    Load(kOpenRoom);
    Move({1, 1}, {c.column, c.row});
    EXPECT_EQ(Selected(), c.end) << c.column << "," << c.row;
    EXPECT_EQ(level.grid.At(c.end.first, c.end.second), 1);
  }
}

TEST_F(ClickInput, BlockAgainstAWallStaysSelectedWithoutASound) {
  Move({4, 2}, {4, 3});  // the wall below
  EXPECT_EQ(Selected(), std::make_pair(4, 2));
  EXPECT_TRUE(level.carrier.visible);
  EXPECT_TRUE(sound.played.empty());
  EXPECT_EQ(GridRows(), kOpenRoom);
  // The host is not yielded to, as there is no slide to run.
  EXPECT_EQ(host.yields, 0);
}

}  // namespace
}  // namespace merro
