// A program with a small game open for play, and the levels the level-run tests play.
#pragma once

#include <string>
#include <vector>

#include "game/game_file.h"
#include "game/level_run.h"
#include "game/pass_code.h"
#include "game/pass_code_command.h"
#include "support/program_fixture.h"

namespace merro {

using Rows = std::vector<std::vector<int>>;

// Two blocks of different colours: nothing vanishes at the start.
inline const Rows kTwoLoneBlocks = {
    {7, 7, 7, 7, 7}, {7, 1, 0, 0, 7}, {7, 0, 0, 2, 7}, {7, 7, 7, 7, 7}};
// A pair of like blocks and nothing else: every block vanishes at the start.
inline const Rows kVanishingPair = {{7, 7, 7, 7}, {7, 3, 3, 7}, {7, 7, 7, 7}};
// A pair that vanishes at the start, and a block that stays.
inline const Rows kPairAndLoneBlock = {
    {7, 7, 7, 7, 7}, {7, 1, 1, 0, 7}, {7, 0, 0, 2, 7}, {7, 7, 7, 7, 7}};
// Two green blocks in one row with room between them: one move solves it.
inline const Rows kOneMoveLevel = {{7, 7, 7, 7, 7, 7}, {7, 1, 0, 0, 1, 7}, {7, 7, 7, 7, 7, 7}};

class LevelRunTest : public ProgramTest {
 protected:
  // Writes the game and leaves it open for play as opening a game does.
  void OpenForPlay(const std::vector<std::vector<uint8_t>>& records,
                   const std::string& header = std::string(8, '\0')) {
    gamePath = dir.Write("game.zot", GameBytes(records, header));
    ASSERT_FALSE(p().files.Open(kGameHandle, gamePath));
    p().game.GamePath = gamePath;
    p().game.GameOpen = true;
    p().game.LevelCount = CountLevels(p().files, kGameHandle);
    ASSERT_GT(p().game.LevelCount, 0);
    p().run.LevelPos = kFirstLevelPos;
    p().game.LevelNumber = 1;
    p().mero.Item("restart").SetEnabled(true);
    p().mero.Item("pass").SetTag("True");
    p().mero.Item("pause").SetTag("False");
  }

  // Starts the current level and closes its card, as a player does.
  void StartAndCloseCard() {
    StartLevel(p());
    CloseLevelCard(p());
  }

  bool Paused() { return p().mero.Item("pause").Checked(); }
  bool TimerOn() { return p().mero.Timer1.Enabled(); }
  int CardsShown() const {
    int n = 0;
    for (const auto& name : ui.modelessShown) n += name == "Form2";
    return n;
  }

  std::string gamePath;
};

}  // namespace merro
