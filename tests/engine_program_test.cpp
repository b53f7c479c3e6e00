// Moves played through the whole program: commands that arrive while a move waits for events,
// and the "Stuck" question answered through the program's message box.
#include "game/game_file.h"
#include "game/level_run.h"
#include "support/program_fixture.h"

namespace merro {
namespace {

const std::vector<std::vector<int>> kArrowRing = {
    {7, 7, 7, 7, 7, 7},  {7, 10, 0, 11, 0, 7}, {7, 0, 0, 0, 0, 7},
    {7, 9, 0, 12, 0, 7}, {7, 1, 0, 0, 2, 7},   {7, 7, 7, 7, 7, 7},
};

class MoveInProgram : public ProgramTest {
 public:
  void SetUp() override {
    const std::string path = dir.Write("game.zot", GameBytes({LevelRecord(kArrowRing)}));
    ASSERT_FALSE(p().files.Open(kGameHandle, path));
    p().game.GamePath = path;
    p().game.GameOpen = true;
    p().game.LevelCount = 1;
    p().run.LevelPos = kFirstLevelPos;
    p().engine.SetSpeed(0);
    StartLevel(p());
    CloseLevelCard(p());
    ASSERT_TRUE(p().run.LevelActive);
    ui.messages.clear();
  }
  // The arrows of the ring that carry a visit mark in the level's record in memory.
  int MarkedArrows() {
    int marked = 0;
    for (auto [c, r] : {std::pair{1, 1}, {3, 1}, {3, 3}, {1, 3}})
      marked += p().level.RecordByte(c, r) >= 100;
    return marked;
  }
  bool FileAsItWas() { return dir.Read("game.zot") == GameBytes({LevelRecord(kArrowRing)}); }
  void SendIntoTheRing() {
    p().engine.ClickCell(1, 4);
    p().engine.ClickCell(1, 0);
  }
};

TEST_F(MoveInProgram, StuckAnsweredYesPlaysTheLevelAgain) {
  ui.answers = {Answer::Yes};
  SendIntoTheRing();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], (ShownMessage{"The block is stuck in a cycle. Do you want to restart ?",
                                          Buttons::YesNo, Icon::Question, "Stuck"}));
  EXPECT_EQ(p().engine.moveState(), MoveState::CutOff);
  EXPECT_EQ(p().level.grid.At(1, 4), 1);
  EXPECT_EQ(p().level.grid.At(1, 3), 9);
  EXPECT_FALSE(p().level.carrier.visible);
  EXPECT_EQ(MarkedArrows(), 0);
  // The level plays on from its start.
  p().engine.ClickCell(4, 4);
  EXPECT_EQ(p().engine.moveState(), MoveState::Idle);
  EXPECT_TRUE(p().level.carrier.visible);
}

TEST_F(MoveInProgram, StartDuringTheMoveEndsItAndReloadsTheLevel) {
  ui.defaultAnswer = Answer::No;
  ui.atYield[ui.yields + 20] = [this] { p().RunCommand("restart"); };
  SendIntoTheRing();
  EXPECT_EQ(p().engine.moveState(), MoveState::CutOff);
  EXPECT_EQ(ui.messages.size(), 1u);  // the one "Stuck" question
  EXPECT_EQ(p().level.grid.At(1, 4), 1);
  EXPECT_EQ(MarkedArrows(), 0);
  EXPECT_TRUE(p().run.LevelActive);
}

TEST_F(MoveInProgram, StopDuringTheMoveEndsItAndTheNextLoadTakesTheMarksOff) {
  ui.defaultAnswer = Answer::No;
  bool fileKept = true;
  ui.onProcessEvents = [&] { fileKept = fileKept && FileAsItWas(); };
  ui.atYield[ui.yields + 7] = [this] { p().RunCommand("stopp"); };
  SendIntoTheRing();
  ui.onProcessEvents = nullptr;
  EXPECT_EQ(p().engine.moveState(), MoveState::CutOff);
  EXPECT_FALSE(p().run.LevelActive);
  EXPECT_GT(MarkedArrows(), 0);
  // The marks were the level's, in memory: the file never had one.
  EXPECT_TRUE(fileKept);
  EXPECT_TRUE(FileAsItWas());
  StartLevel(p());
  EXPECT_EQ(MarkedArrows(), 0);
  EXPECT_EQ(p().level.grid.At(1, 1), 10);
}

TEST_F(MoveInProgram, PauseIsRefusedWhileTheMoveWaits) {
  ui.defaultAnswer = Answer::No;
  bool pausedDuringMove = true;
  ui.atYield[ui.yields + 3] = [this, &pausedDuringMove] {
    p().RunCommand("pause");
    pausedDuringMove = p().mero.Item("pause").Checked();
    p().RunCommand("stopp");
  };
  SendIntoTheRing();
  EXPECT_FALSE(pausedDuringMove);
}

}  // namespace
}  // namespace merro
