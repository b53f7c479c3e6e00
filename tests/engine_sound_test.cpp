// The pending sound and the order in which the engine's sounds are played.
#include "support/engine_fixture.h"

namespace merro {
namespace {

using Files = std::vector<std::string>;

class PendingSound : public EngineTest {};

TEST_F(PendingSound, OnlyOneIsPendingAndOnlyWithSoundOn) {
  engine.SetPendingSound("a.wav");
  engine.SetPendingSound("b.wav");
  EXPECT_EQ(engine.PendingSound(), dir.Path() + "b.wav");
  host.soundOn = false;
  engine.SetPendingSound("c.wav");
  EXPECT_EQ(engine.PendingSound(), dir.Path() + "b.wav");
  // Switched off after it was set, it is still played by the next flush.
  engine.FlushSoundNoWait();
  engine.FlushSoundNoWait();
  EXPECT_EQ(sound.played, (std::vector<PlayedSound>{{"b.wav", false}}));
  EXPECT_TRUE(engine.PendingSound().empty());
}

TEST_F(PendingSound, FlushToTheEndWaitsAndClearingPlaysNothing) {
  engine.SetPendingSound("a.wav");
  engine.FlushSoundToEnd();
  engine.SetPendingSound("b.wav");
  engine.ClearPendingSound();
  engine.FlushSoundToEnd();
  engine.PlaySound("c.wav", false);
  EXPECT_EQ(sound.played, (std::vector<PlayedSound>{{"a.wav", true}, {"c.wav", false}}));
}

class SoundOrder : public EngineTest {};

TEST_F(SoundOrder, WithSoundOffAMoveIsSilent) {
  host.soundOn = false;
  Load({{7, 7, 7, 7, 7, 7, 7},
        {7, 1, 0, 10, 29, 14, 7},
        {7, 0, 0, 0, 0, 0, 7},
        {7, 7, 7, 7, 7, 7, 7}});
  host.onYield = [&] { EXPECT_TRUE(engine.PendingSound().empty()); };
  Move({1, 1}, {2, 1});
  EXPECT_EQ(level.grid.At(5, 1), 2);  // sent on, recoloured, and through the opened lock
  EXPECT_EQ(level.elements.At(5, 1), 0);
  EXPECT_TRUE(sound.played.empty());
}

TEST_F(SoundOrder, PassedBlockRestingBesideALikeBlockGetsNoBumpAndVanishes) {
  Load({{7, 7, 7, 7, 7}, {7, 1, 0, 23, 7}, {7, 0, 0, 1, 7}, {7, 7, 7, 7, 7}});
  Move({1, 1}, {2, 1});
  EXPECT_EQ(sound.played, (std::vector<PlayedSound>{{"zot1.wav", false}}));
  EXPECT_EQ(level.grid.At(3, 1), 23);
  EXPECT_EQ(level.BlocksLeft, 0);
}

TEST_F(SoundOrder, PassingOverAGateIntoAWallBumpsAtOnce) {
  Load({{7, 7, 7, 7, 7, 7}, {7, 1, 0, 39, 19, 7}, {7, 7, 7, 7, 7, 7}});
  std::vector<size_t> playedAtYield;
  host.onYield = [&] { playedAtYield.push_back(sound.played.size()); };
  Move({1, 1}, {2, 1});
  // The wall maker's sound starts with the slide off it; the bump comes on the gate, and the
  // final test of the move adds nothing.
  EXPECT_EQ(sound.Files(), (Files{"const1.wav", "japablk2.wav"}));
  EXPECT_EQ(playedAtYield, (std::vector<size_t>{0, 1}));
  EXPECT_EQ(GridRows()[1], (std::vector<int>{7, 0, 0, 7, 1, 7}));
}

TEST_F(SoundOrder, LockAfterAnArrowPlaysTheArrowSoundToItsEnd) {
  // The block is sent down by an arrow straight against its lock.
  Load({{7, 7, 7, 7, 7}, {7, 1, 0, 11, 7}, {7, 0, 0, 13, 7}, {7, 0, 0, 0, 7}, {7, 7, 7, 7, 7}});
  Move({1, 1}, {2, 1});
  EXPECT_EQ(sound.played, (std::vector<PlayedSound>{
                              {"Metal1.wav", true}, {"zot1.wav", false}, {"japablk2.wav", false}}));
  EXPECT_EQ(level.grid.At(3, 3), 1);
}

TEST_F(SoundOrder, PendingSoundPlaysToItsEndBeforeAZot) {
  struct Case {
    const char* name;
    Rows rows;
    Files pendingThenZot;
  };
  const Case cases[] = {
      // Blue jumps to the partner gate, cannot leave it and rests beside a blue block.
      {"gate",
       {{7, 7, 7, 7, 7, 7, 7},
        {7, 2, 0, 19, 0, 0, 7},
        {7, 0, 0, 0, 0, 2, 7},
        {7, 0, 0, 0, 0, 19, 7},
        {7, 7, 7, 7, 7, 7, 7}},
       {"gate2.wav", "zot1.wav"}},
      // Green stops on a down arrow whose way a green block holds.
      {"arrow",
       {{7, 7, 7, 7, 7}, {7, 1, 0, 11, 7}, {7, 0, 0, 1, 7}, {7, 7, 7, 7, 7}},
       {"Metal1.wav", "zot1.wav"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.rows);
    sound.played.clear();
    host.solved = 0;
    Move({1, 1}, {2, 1});
    EXPECT_EQ(sound.played, (std::vector<PlayedSound>{{c.pendingThenZot[0], true},
                                                      {c.pendingThenZot[1], false}}));
    EXPECT_EQ(level.BlocksLeft, 0);
    EXPECT_EQ(host.solved, 1);
  }
}

}  // namespace
}  // namespace merro
