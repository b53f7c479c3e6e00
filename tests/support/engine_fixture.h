// An engine on the scripted clock, sound and board, with a level built from rows of codes in a
// game file on handle 1 and a host that records what the engine asked of it.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "game/game_file.h"
#include "game/level_start.h"
#include "platform/files.h"
#include "support/program_fixture.h"
#include "support/temp_dir.h"
#include "testing/scripted_platform.h"

namespace merro {

using Rows = std::vector<std::vector<int>>;

class TestHost final : public EngineHost {
 public:
  Engine* engine = nullptr;
  RunState* run = nullptr;
  Level* level = nullptr;

  bool paused = false;
  bool recordMoves = false;
  bool soundOn = true;
  // Answers to the engine's questions, in order; then `defaultAnswer`.
  std::deque<Answer> answers;
  Answer defaultAnswer = Answer::No;
  // Runs at the n-th (1-based) yield to the event loop.
  std::map<int, std::function<void()>> atYield;
  // Runs at every yield, after `atYield`.
  std::function<void()> onYield;

  // What the engine did through the host.
  std::vector<std::pair<int, int>> recorded;
  std::vector<std::string> questions;  // texts, and "Time Over" for a clock that ran out
  std::vector<MoveState> moveStatesAtYield;
  int yields = 0;
  int raises = 0;
  int restarts = 0;
  // Runs while a question is open, as a timer tick may.
  std::function<void()> whileAsking;
  int solved = 0;
  std::vector<int> solvedDepths;
  int ticks = 0;
  std::vector<MoveState> moveStatesAtTick;

  bool Paused() override { return paused; }
  bool RecordMoves() override { return recordMoves; }
  bool SoundOn() override { return soundOn; }
  void RecordMove(Click click) override { recorded.emplace_back(click.column, click.row); }
  void ProcessEvents() override {
    ++yields;
    moveStatesAtYield.push_back(engine->moveState());
    auto it = atYield.find(yields);
    if (it != atYield.end()) {
      auto action = std::move(it->second);
      atYield.erase(it);
      action();
    }
    if (onYield) onYield();
  }
  void RaiseCard() override { ++raises; }
  Answer Ask(const std::string& text, Buttons buttons, Icon icon,
             const std::string& title) override {
    questions.push_back(text);
    if (whileAsking) whileAsking();
    EXPECT_EQ(buttons, Buttons::YesNo);
    EXPECT_EQ(icon, Icon::Question);
    EXPECT_EQ(title, "Stuck");
    if (answers.empty()) return defaultAnswer;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  // What StartLevel does to a running move.
  void RestartLevel() override {
    ++restarts;
    if (engine->moveState() == MoveState::Waiting) engine->SetMoveState(MoveState::StopAsked);
  }
  void LevelSolved() override {
    ++solved;
    solvedDepths.push_back(engine->ClickDepth());
  }
  // One tick of the level clock; at 0 the "Time Over" question is answered No (the level stops).
  void ClockTick() override {
    ++ticks;
    moveStatesAtTick.push_back(engine->moveState());
    if (level->SecondsLeft > 0) --level->SecondsLeft;
    if (level->SecondsLeft == 0) {
      questions.push_back("Time Over");
      run->LevelActive = false;
    }
  }
};

class EngineTest : public ::testing::Test {
 public:
  EngineTest() : engine(host, run, level, board, sound, clock, dir.Path()) {
    host.engine = &engine;
    host.run = &run;
    host.level = &level;
    engine.SetSpeed(0);
  }

  // Writes the level as the only record of a game file, opens it on handle 1 and prepares it as
  // a level start does (without the start zotting unless asked).
  void Load(const Rows& rows, int timeByte = 0, bool zotOnStart = false) {
    const std::string path = dir.Write("level.zot", GameBytes({LevelRecord(rows, timeByte)}));
    ASSERT_FALSE(files.Open(kGameHandle, path).has_value());
    run.LevelPos = kFirstLevelPos;
    StartLevelHeadless(engine, run, level, LoadLevelForPlay(level, files, kFirstLevelPos),
                       zotOnStart);
  }

  // Puts a block on the cell as if it had come to rest there (the file keeps the element).
  void PlaceBlockOn(int column, int row, int block) {
    level.grid.Set(column, row, block);
    level.BlocksLeft = engine.CountBlocks();
  }

  Rows GridRows() const {
    Rows rows(level.grid.Height(), std::vector<int>(level.grid.Width()));
    for (int r = 0; r < level.grid.Height(); ++r)
      for (int c = 0; c < level.grid.Width(); ++c) rows[r][c] = level.grid.At(c, r);
    return rows;
  }
  // A cell's byte in the level's record in memory, where the engine keeps its visit marks.
  int Byte(int column, int row) const { return level.RecordByte(column, row); }
  void Click(int column, int row) { engine.ClickCell(column, row); }
  // Selects the block at `from` and clicks `to` to give the direction.
  void Move(std::pair<int, int> from, std::pair<int, int> to) {
    Click(from.first, from.second);
    Click(to.first, to.second);
  }
  std::pair<int, int> Selected() const { return {level.carrier.Column(), level.carrier.Row()}; }

  TempDir dir;
  FileTable files;
  RunState run;
  Level level;
  TestHost host;
  ScriptedClock clock;
  RecordingSound sound;
  RecordingBoard board;
  Engine engine;
};

}  // namespace merro
