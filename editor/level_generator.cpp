// Generate's search: arrangements drawn on worker threads and proven by the solver.
#include "editor/level_generator.h"

#include <algorithm>
#include <array>

namespace merro {

namespace {

// Spreads neighbouring seeds apart (splitmix64), so that the tries of two searches whose seeds
// differ by a little are not the same arrangements shifted.
uint64_t Mixed(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

Grid ArrangementOf(const GenerateRequest& request, int64_t index) {
  SystemRandom random(Mixed(Mixed(request.seed) + static_cast<uint64_t>(index)));
  Grid level = request.level;
  const int inside = InsideCells(level);
  ScatterPool(MakePool(request.counts, inside, random), level, random);
  return level;
}

bool PlainlyUnsolvable(const Grid& level) {
  std::array<int, kColours + 1> blocks{}, gates{};
  bool takesBlocks = false;  // a changer or a block eater
  for (int16_t c : level.Cells()) {
    if (IsBlock(c)) ++blocks[c - code::kFirstBlock + 1];
    if (IsGate(c)) ++gates[c - code::kFirstGate + 1];
    if (IsChanger(c) || c == code::kBlockEater) takesBlocks = true;
  }
  for (int colour = 1; colour <= kColours; ++colour) {
    if (gates[colour] == 1) return true;
    if (blocks[colour] == 1 && !takesBlocks) return true;
  }
  return false;
}

LevelGenerator::LevelGenerator(GenerateRequest request) : request_(std::move(request)) {}

LevelGenerator::~LevelGenerator() {
  Cancel();
  for (auto& worker : workers_)
    if (worker->thread.joinable()) worker->thread.join();
}

void LevelGenerator::Start(std::function<void()> onEnd) {
  onEnd_ = std::move(onEnd);
  deadline_ = std::chrono::steady_clock::now() + request_.budget;
  const int threads = std::max(1, request_.threads);
  running_ = threads;
  for (int i = 0; i < threads; ++i) workers_.push_back(std::make_unique<Worker>());
  for (auto& worker : workers_)
    worker->thread = std::thread([this, w = worker.get()] { Work(*w); });
}

void LevelGenerator::Cancel() {
  cancel_ = true;
  for (auto& worker : workers_) worker->progress.cancel = true;
}

bool LevelGenerator::WaitFor(std::chrono::milliseconds wait) {
  const auto until = std::chrono::steady_clock::now() + wait;
  const auto over = [this] { return running_.load() == 0; };
  {
    std::unique_lock lock(endMutex_);
    for (;;) {
      // The budget also ends a try that is being searched.
      if (!cancel_ && TimeIsUp()) Cancel();
      // Woken at the budget's end to cut the tries short, else at the workers' end or `until`.
      const auto next = cancel_ ? until : std::min(until, deadline_);
      if (ended_.wait_until(lock, next, over)) break;
      if (std::chrono::steady_clock::now() >= until) return false;
    }
  }
  for (auto& worker : workers_)
    if (worker->thread.joinable()) worker->thread.join();
  return true;
}

void LevelGenerator::Run() {
  Start();
  while (!WaitFor(std::chrono::milliseconds(50))) {
  }
}

std::optional<GeneratedLevel> LevelGenerator::Best() const {
  const std::lock_guard lock(bestMutex_);
  return best_;
}

bool LevelGenerator::TimeIsUp() const { return std::chrono::steady_clock::now() >= deadline_; }

void LevelGenerator::Work(Worker& worker) {
  for (;;) {
    if (cancel_ || TimeIsUp()) break;
    const int64_t index = nextTry_++;
    if (request_.maxTries > 0 && index >= request_.maxTries) break;
    const Grid level = ArrangementOf(request_, index);
    if (!PlainlyUnsolvable(level)) {
      Solution solution;
      try {
        solution =
            Solve(LevelStartPosition(level, GatesOf(level)), request_.limits, &worker.progress);
      } catch (const std::bad_alloc&) {
        // Too big for this try's memory: given up like a try beyond its limits.
      }
      positions_ += solution.positions;
      // A try cut off by Cancel or the budget proves nothing and is not counted.
      if (solution.result == SolveResult::Cancelled) break;
      if (solution.result == SolveResult::Solved)
        Offer(level, static_cast<int>(solution.moves.size()), index);
    }
    ++tries_;
  }
  bool last = false;
  {
    const std::lock_guard lock(endMutex_);
    last = --running_ == 0;
  }
  ended_.notify_all();
  if (last && onEnd_) onEnd_();
}

void LevelGenerator::Offer(const Grid& level, int moves, int64_t index) {
  if (moves < request_.minMoves) return;
  const std::lock_guard lock(bestMutex_);
  // The most moves; among equals the earliest try, so that the result does not depend on which
  // thread was quicker.
  if (best_ && (best_->moves > moves || (best_->moves == moves && best_->tryIndex < index))) return;
  best_ = GeneratedLevel{level, moves, index};
}

}  // namespace merro
