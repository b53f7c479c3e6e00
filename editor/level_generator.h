// The search behind Generate: random arrangements drawn by the Random dialog's rules on a
// level's size, each run through the solver on worker threads, keeping the hardest one proven
// solvable (the most moves in its shortest solution, at least the moves asked for).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "editor/random_dialog.h"
#include "engine/level_grid.h"
#include "engine/solver/solver.h"

namespace merro {

struct GenerateRequest {
  Grid level;  // its size and border; the inside is drawn anew for every try
  FamilyCounts counts{};
  int minMoves = 1;
  std::chrono::milliseconds budget{10'000};
  int64_t maxTries = 0;  // 0: as many as the budget allows
  uint64_t seed = 0;     // try i draws from a generator seeded from seed and i
  int threads = 1;
  // Each try's own search: a try that needs more is given up as unknown.
  SolverLimits limits{.maxPositions = 250'000, .maxBytes = int64_t{64} << 20};
};

// The arrangement of try `index`: the inside of the request's level filled as Apply fills it.
Grid ArrangementOf(const GenerateRequest& request, int64_t index);

// A level that cannot be solved whatever the moves, told without searching: a gate colour with
// one gate (the editor would not let it be left either), or a colour with one block where no
// changer or block eater can take it.
bool PlainlyUnsolvable(const Grid& level);

struct GeneratedLevel {
  Grid level;
  int moves = 0;
  int64_t tryIndex = 0;
};

class LevelGenerator {
 public:
  explicit LevelGenerator(GenerateRequest request);
  LevelGenerator(const LevelGenerator&) = delete;
  LevelGenerator& operator=(const LevelGenerator&) = delete;
  ~LevelGenerator();

  // Starts the worker threads. `onEnd` runs on the last worker's thread as it ends.
  void Start(std::function<void()> onEnd = {});
  // Asks the workers to end, also in the middle of a try.
  void Cancel();
  // Waits up to `wait` for the workers to end (the budget or the tries used up, or cancelled);
  // true when they have, and then they are joined. The budget ends a try under way only while
  // someone waits here, or looks with a wait of 0.
  bool WaitFor(std::chrono::milliseconds wait);
  // Start, then wait to the end.
  void Run();

  int64_t Tries() const { return tries_.load(); }
  // Distinct positions the solver saw over all tries.
  int64_t Positions() const { return positions_.load(); }
  std::optional<GeneratedLevel> Best() const;

 private:
  struct Worker {
    SolverProgress progress;
    std::thread thread;
  };
  void Work(Worker& worker);
  void Offer(const Grid& level, int moves, int64_t index);
  bool TimeIsUp() const;

  const GenerateRequest request_;
  std::chrono::steady_clock::time_point deadline_;
  std::atomic<int64_t> nextTry_{0};
  std::atomic<int64_t> tries_{0};
  std::atomic<int64_t> positions_{0};
  std::atomic<bool> cancel_{false};
  std::atomic<int> running_{0};
  std::mutex endMutex_;
  std::condition_variable ended_;
  std::function<void()> onEnd_;
  mutable std::mutex bestMutex_;
  std::optional<GeneratedLevel> best_;
  std::vector<std::unique_ptr<Worker>> workers_;
};

}  // namespace merro
