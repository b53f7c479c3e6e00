// Fuzz target: clicks played on a damaged level (no wall border, codes without a tile, lone
// gates, tiny sizes). After every click the count of blocks matches the grid, the grid keeps its
// size, a selected block is a block, and no visit mark is left in the file.
#include <vector>

#include "engine/engine.h"
#include "engine/level_start.h"
#include "fuzz_support.h"
#include "game/game_file.h"
#include "game/level_start.h"
#include "platform/null_board.h"
#include "platform/sound.h"
#include "testing/scripted_platform.h"

using namespace merro;

namespace {

constexpr int kFuzzSide = 12;
constexpr int kMaxYields = 500;  // a ring of arrows circles until the player stops the level
constexpr size_t kMaxClicks = 64;

// Nothing drawn or heard; "Stuck" answered No; a level that runs on too long is stopped.
class FuzzHost final : public EngineHost {
 public:
  explicit FuzzHost(RunState& run) : run_(run) {}
  int yields = 0;
  bool Paused() override { return false; }
  bool RecordMoves() override { return false; }
  bool SoundOn() override { return false; }
  void RecordMove(Click) override {}
  void ProcessEvents() override {
    if (++yields > kMaxYields) run_.LevelActive = false;
  }
  void RaiseCard() override {}
  Answer Ask(const std::string&, Buttons, Icon, const std::string&) override { return Answer::No; }
  void RestartLevel() override {}
  void LevelSolved() override {}
  void ClockTick() override {}

 private:
  RunState& run_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int width = 1 + data[0] % kFuzzSide;
  const int height = 1 + data[1] % kFuzzSide;
  const size_t cells = static_cast<size_t>(width) * height;
  if (size < 2 + cells) return 0;

  // One record: the cells as given (visit marks and codes without a tile included).
  std::vector<uint8_t> game(kPasswordLength, 0);
  game.push_back(static_cast<uint8_t>(width));
  game.push_back(static_cast<uint8_t>(height));
  game.insert(game.end(), data + 2, data + 2 + cells);
  game.push_back(0);
  game.push_back(static_cast<uint8_t>(width));
  game.push_back(static_cast<uint8_t>(height));
  fuzz::MemoryFile memory(game.data(), game.size());
  if (!memory.ok()) return 0;

  RunState run;
  Level level;
  FuzzHost host(run);
  FileTable files;
  NullBoard board;
  SilentSound sound;
  ScriptedClock clock;
  if (files.Open(kGameHandle, memory.Path())) return 0;
  Engine engine(host, run, level, board, sound, clock, "/nonexistent/");
  engine.SetSpeed(0);

  run.LevelPos = kFirstLevelPos;
  StartLevelHeadless(engine, run, level, LoadLevelForPlay(level, files, run.LevelPos));

  // The file as the loader left it: one visit mark taken off every marked byte.
  std::vector<uint8_t> stored(game.size());
  files.Read(kGameHandle, 1, stored);
  for (size_t i = 0; i < cells; ++i) {
    const uint8_t given = data[2 + i];
    fuzz::Require(stored[kFirstLevelPos + 1 + i] ==
                      (given >= code::kVisitMark ? given - code::kVisitMark : given),
                  "the loader takes one mark off");
  }

  std::vector<uint8_t> now(game.size());
  const uint8_t* click = data + 2 + cells;
  const size_t clicks = std::min((size - 2 - cells) / 2, kMaxClicks);
  for (size_t i = 0; i < clicks && run.LevelActive; ++i, click += 2) {
    host.yields = 0;
    // Clicks fall on the level and on the ring of cells just outside it.
    engine.ClickCell(click[0] % (width + 2) - 1, click[1] % (height + 2) - 1);
    fuzz::Require(engine.ClickDepth() == 0, "the click procedure returned to the top");
    fuzz::Require(level.grid.Width() == width && level.grid.Height() == height,
                  "the grid keeps its size");
    if (engine.moveState() == MoveState::CutOff) break;
    fuzz::Require(level.BlocksLeft == engine.CountBlocks(), "the block count matches the grid");
    files.Read(kGameHandle, 1, now);
    fuzz::Require(now == stored, "no visit mark is left in the file");
    if (level.carrier.visible)
      fuzz::Require(IsBlock(level.grid.At(level.carrier.Column(), level.carrier.Row())),
                    "the selected cell holds a block");
  }
  return 0;
}
