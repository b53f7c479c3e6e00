// The engine's null front end: nothing is drawn, heard or waited for, and every question that
// would keep the level going is answered so that the level stops. The command-line tool, the
// solver, the benchmarks and the fuzzers play through it.
#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/level.h"
#include "engine/run_state.h"
#include "platform/board_surface.h"
#include "platform/clock.h"
#include "platform/null_board.h"
#include "platform/sound.h"

namespace merro {

enum class PlayOutcome { Unsolved, Solved, Stuck, TimeOver };

class NullHost final : public EngineHost {
 public:
  NullHost(RunState& run, Level& level) : EngineHost(/*quiet=*/true), run_(run), level_(level) {}
  PlayOutcome outcome = PlayOutcome::Unsolved;

  bool Paused() override { return false; }
  bool RecordMoves() override { return false; }
  bool SoundOn() override { return false; }
  void RecordMove(Click) override {}
  void ProcessEvents() override {}
  void RaiseCard() override {}
  // The only question of a move is "Stuck": No, and the level is stopped.
  Answer Ask(const std::string&, Buttons, Icon, const std::string&) override {
    outcome = PlayOutcome::Stuck;
    run_.LevelActive = false;
    return Answer::No;
  }
  void RestartLevel() override {}
  void LevelSolved() override { outcome = PlayOutcome::Solved; }
  // "Time Over" answered No when the clock runs out. A level without a time limit never calls.
  void ClockTick() override {
    if (level_.SecondsLeft > 0) --level_.SecondsLeft;
    if (level_.SecondsLeft == 0) {
      outcome = PlayOutcome::TimeOver;
      run_.LevelActive = false;
    }
  }

 private:
  RunState& run_;
  Level& level_;
};

// An engine on the null front end, at the fastest speed, with its own run state and level.
struct NullEngine {
  explicit NullEngine(const std::string& programDir = {})
      : host(run, level), engine(host, run, level, board, sound, clock, programDir) {
    engine.SetSpeed(0);
  }
  NullEngine(const NullEngine&) = delete;
  NullEngine& operator=(const NullEngine&) = delete;
  RunState run;
  Level level;
  NullHost host;
  NullBoard board;
  SilentSound sound;
  SystemClock clock;
  Engine engine;
};

}  // namespace merro
