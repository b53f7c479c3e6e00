// The breadth-first search over moves, one depth at a time: the positions of a depth are
// expanded by every thread, each on a headless engine of its own; the new positions are
// checked against the seen set by every thread, a shard each, and copied into the next depth by
// every thread, each chunk at its place, in the order a single thread would find them, so that
// the search finds the same solution on any number of threads.
#include "engine/solver/solver.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <thread>

#include "engine/engine.h"
#include "engine/solver/headless_engine.h"
#include "engine/solver/position_key.h"
#include "engine/solver/position_store.h"

namespace merro {

namespace {

constexpr int kShards = 64;
// Chunks of a depth's positions are handed out to the threads one at a time; small enough that
// every thread has several, large enough that taking one costs little.
constexpr size_t kMostParentsPerChunk = 32;
constexpr size_t kChunksPerThread = 8;
// Below these numbers of new positions a step runs on the calling thread alone.
constexpr size_t kFewToStore = 1024;
constexpr size_t kFewToCopy = 4096;
constexpr int kMaxThreads = 64;
constexpr uint32_t kNoParent = UINT32_MAX;

// Threads that run one job together and wait for each other at its end. The calling thread is
// worker 0. A search hands out several jobs a depth in quick succession, so a thread spins a
// little before it sleeps: waking one from sleep costs more than such a job's share on a small
// depth.
class WorkerPool {
 public:
  explicit WorkerPool(int threads) {
    for (int i = 1; i < threads; ++i) threads_.emplace_back([this, i] { Serve(i); });
  }
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  ~WorkerPool() {
    stop_.store(true, std::memory_order_relaxed);
    generation_.fetch_add(1, std::memory_order_release);
    generation_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }
  int Threads() const { return static_cast<int>(threads_.size()) + 1; }

  // Runs `job(worker)` on every thread and returns when all have ended.
  void Run(const std::function<void(int)>& job) {
    if (threads_.empty()) {
      job(0);
      return;
    }
    job_ = &job;
    running_.store(static_cast<int>(threads_.size()), std::memory_order_relaxed);
    generation_.fetch_add(1, std::memory_order_release);
    generation_.notify_all();
    job(0);
    for (int spin = 0;; ++spin) {
      const int running = running_.load(std::memory_order_acquire);
      if (running == 0) break;
      if (spin < kSpins)
        Pause();
      else
        running_.wait(running, std::memory_order_acquire);
    }
    job_ = nullptr;
  }

 private:
  static constexpr int kSpins = 100;
  static void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }

  void Serve(int worker) {
    uint64_t seen = 0;
    for (;;) {
      uint64_t now;
      for (int spin = 0; (now = generation_.load(std::memory_order_acquire)) == seen; ++spin) {
        if (spin < kSpins)
          Pause();
        else
          generation_.wait(seen, std::memory_order_acquire);
      }
      seen = now;
      if (stop_.load(std::memory_order_relaxed)) return;
      (*job_)(worker);
      if (running_.fetch_sub(1, std::memory_order_acq_rel) == 1) running_.notify_one();
    }
  }

  std::vector<std::thread> threads_;
  const std::function<void(int)>* job_ = nullptr;
  std::atomic<uint64_t> generation_{0};
  std::atomic<int> running_{0};
  std::atomic<bool> stop_{false};
};

// The positions one chunk of parents led to, in the order found, and the shard of each.
struct ChunkOut {
  std::vector<uint8_t> keys;
  std::vector<uint32_t> parents;
  std::vector<uint64_t> hashes;
  std::vector<uint8_t> solved;
  std::vector<uint8_t> fresh;
  std::vector<uint32_t> byShard;                   // entry numbers grouped by shard, in order
  std::array<uint32_t, kShards + 1> shardStart{};  // where each shard's group begins
  size_t firstNew = 0;     // the number, among the depth's new positions, of this chunk's first
  size_t firstSolved = 0;  // the first entry that is solved, or Size()

  void Clear() {
    keys.clear();
    parents.clear();
    hashes.clear();
    solved.clear();
  }
  size_t Size() const { return parents.size(); }
  void GroupByShard() {
    shardStart.fill(0);
    for (const uint64_t hash : hashes) ++shardStart[(hash % kShards) + 1];
    for (int s = 0; s < kShards; ++s) shardStart[s + 1] += shardStart[s];
    std::array<uint32_t, kShards> next{};
    std::copy(shardStart.begin(), shardStart.end() - 1, next.begin());
    byShard.resize(hashes.size());
    for (size_t i = 0; i < hashes.size(); ++i)
      byShard[next[hashes[i] % kShards]++] = static_cast<uint32_t>(i);
    fresh.assign(hashes.size(), 0);
  }
};

// One thread's engine and the position it stands on. The engine's grid and element layer
// differ from the parent's only at the cells in `dirty_`, so a move costs the cells it touches,
// not a copy of the level.
class Expander {
 public:
  Expander(const SolverPosition& start, const PositionKey& key, bool checkKeys)
      : key_(key),
        engine_(start.layout, start.gates),
        grid_(key.BaseGrid()),
        elements_(key.BaseElements()),
        childKey_(key.Bytes()),
        checkKeys_(checkKeys) {
    changed_.assign(key.ChangeableCells().size(), 0);
    engine_.SetPosition(grid_, elements_, 0);
  }
  int64_t movesRun = 0;
  bool keyMismatch = false;

  // Every move of every block from the position of `parentKey`, the new positions into `out`.
  void Expand(const uint8_t* parentKey, uint32_t parent, ChunkOut& out) {
    StandOn(parentKey);
    const int w = grid_.Width();
    for (const KeyBlock& block : blocks_) {
      for (int d = 0; d < 4; ++d) {
        const SolverMove move{block.cell % w, block.cell / w, d};
        const auto send = DirectionClick(grid_, move);
        if (!send) continue;
        engine_.SetPositionAt(grid_, elements_, static_cast<int>(blocks_.size()), dirty_);
        dirty_.clear();
        if (checkKeys_ && !(engine_.level().grid == grid_ && engine_.level().elements == elements_))
          keyMismatch = true;
        ++movesRun;
        const bool played = engine_.Play({move.column, move.row}, *send);
        const bool encoded = played && EncodeChild();
        NoteDirtyAfterMove();
        if (!encoded) continue;
        const size_t at = out.keys.size();
        out.keys.insert(out.keys.end(), childKey_.begin(), childKey_.end());
        out.parents.push_back(parent);
        out.hashes.push_back(KeyHash(out.keys.data() + at, key_.Bytes()));
        out.solved.push_back(engine_.Solved() ? 1 : 0);
      }
    }
  }

 private:
  // Makes the parent's grid and element layer those of `parentKey`.
  void StandOn(const uint8_t* parentKey) {
    const Grid& base = key_.BaseGrid();
    const int w = grid_.Width();
    for (const KeyBlock& block : blocks_) {
      grid_.Set(block.cell % w, block.cell / w, base.At(block.cell % w, block.cell / w));
      dirty_.push_back(block.cell);
    }
    key_.Decode(parentKey, blocks_, changed_);
    const auto& changeable = key_.ChangeableCells();
    for (size_t j = 0; j < changeable.size(); ++j) {
      const int c = changeable[j] % w, r = changeable[j] / w;
      grid_.Set(c, r, key_.GridCode(j, changed_[j]));
      elements_.Set(c, r, key_.ElementCode(j, changed_[j]));
      dirty_.push_back(changeable[j]);
    }
    for (const KeyBlock& block : blocks_) {
      grid_.Set(block.cell % w, block.cell / w, block.colour);
      dirty_.push_back(block.cell);
    }
  }

  // The key of the position the engine stands on after a move: its blocks are among the
  // parent's and the cells the move drew on.
  bool EncodeChild() {
    const Grid& after = engine_.level().grid;
    childBlocks_.clear();
    if (engine_.TouchedAll()) {
      const auto& cells = after.Cells();
      for (size_t i = 0; i < cells.size(); ++i)
        if (IsBlock(cells[i])) childBlocks_.push_back({static_cast<int32_t>(i), cells[i]});
    } else {
      candidates_ = engine_.Touched();
      for (const KeyBlock& block : blocks_) candidates_.push_back(block.cell);
      std::sort(candidates_.begin(), candidates_.end());
      candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
      const auto& cells = after.Cells();
      for (const int32_t cell : candidates_)
        if (IsBlock(cells[static_cast<size_t>(cell)])) childBlocks_.push_back({cell, cells[cell]});
    }
    if (!key_.Encode(childBlocks_, engine_.level().elements, childKey_.data())) return false;
    if (checkKeys_) {
      Grid grid, elements;
      key_.Decode(childKey_.data(), grid, elements);
      if (!(grid == after) || !(elements == engine_.level().elements)) keyMismatch = true;
    }
    return true;
  }

  // The cells where the engine may now differ from the parent.
  void NoteDirtyAfterMove() {
    if (engine_.TouchedAll()) {
      dirty_.resize(grid_.Cells().size());
      for (size_t i = 0; i < dirty_.size(); ++i) dirty_[i] = static_cast<int32_t>(i);
      return;
    }
    const auto& touched = engine_.Touched();
    dirty_.insert(dirty_.end(), touched.begin(), touched.end());
    const auto& changeable = key_.ChangeableCells();
    dirty_.insert(dirty_.end(), changeable.begin(), changeable.end());
  }

  const PositionKey& key_;
  HeadlessEngine engine_;
  Grid grid_, elements_;  // the parent's position
  std::vector<KeyBlock> blocks_;
  std::vector<uint8_t> changed_;
  std::vector<int32_t> dirty_;
  std::vector<int32_t> candidates_;
  std::vector<KeyBlock> childBlocks_;
  std::vector<uint8_t> childKey_;
  bool checkKeys_;
};

// The move from the position of `parentKey` that leads to `childKey`: the first of them in
// the order the search plays them, which is the one it reached the child by.
std::optional<SolverMove> MoveBetween(HeadlessEngine& engine, const PositionKey& key,
                                      const uint8_t* parentKey, const uint8_t* childKey,
                                      Grid& grid) {
  Grid elements;
  const int blocks = key.Decode(parentKey, grid, elements);
  std::vector<uint8_t> reached(key.Bytes());
  const auto& cells = grid.Cells();
  for (size_t i = 0; i < cells.size(); ++i) {
    if (!IsBlock(cells[i])) continue;
    for (int d = 0; d < 4; ++d) {
      const SolverMove move{static_cast<int>(i) % grid.Width(), static_cast<int>(i) / grid.Width(),
                            d};
      const auto send = DirectionClick(grid, move);
      if (!send) continue;
      engine.SetPosition(grid, elements, blocks);
      if (!engine.Play({move.column, move.row}, *send)) continue;
      if (!key.Encode(engine.level().grid, engine.level().elements, reached.data())) continue;
      if (std::equal(reached.begin(), reached.end(), childKey)) return move;
    }
  }
  return std::nullopt;
}

int ThreadsFor(const SolverLimits& limits) {
  int threads = limits.threads;
  if (threads <= 0) threads = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(threads, 1, kMaxThreads);
}

class Search {
 public:
  Search(const SolverPosition& start, const SolverLimits& limits, SolverProgress* progress)
      : start_(start), limits_(limits), progress_(progress), key_(start), budget_(limits.maxBytes) {
    for (KeySet& shard : shards_) shard.Init(key_.Bytes(), budget_);
  }

  Solution Run();

 private:
  Solution Finish(SolveResult result, int depth);
  void Report(int depth) {
    if (!progress_) return;
    progress_->positions.store(positions_, std::memory_order_relaxed);
    progress_->depth.store(depth, std::memory_order_relaxed);
  }
  bool Cancelled() const { return progress_ && progress_->cancel.load(std::memory_order_relaxed); }
  void ExpandPiece(const DepthList& depth, size_t piece);
  bool StorePiece();  // false when the memory limit was reached
  // Counts the new positions of the chunks, and numbers each chunk's first among them.
  size_t NumberNewPositions();
  // The first of the new positions that is solved, if any is: its number among them, its
  // chunk and its entry there.
  struct NewPosition {
    size_t number, chunk, entry;
  };
  std::optional<NewPosition> FirstSolved() const;
  // Copies the first `count` new positions into `next`.
  bool CopyNewPositions(size_t count, DepthList& next);
  template <typename Job>
  void RunOnAll(size_t items, size_t fewest, const Job& job);
  void TraceBack(int depth, const uint8_t* goalKey, uint32_t parent);

  const SolverPosition& start_;
  const SolverLimits& limits_;
  SolverProgress* progress_;
  PositionKey key_;
  MemoryBudget budget_;
  std::array<KeySet, kShards> shards_;
  std::vector<std::unique_ptr<DepthList>> depths_;
  std::unique_ptr<WorkerPool> pool_;  // made once the search has more than its start
  std::vector<std::unique_ptr<Expander>> expanders_;
  std::vector<ChunkOut> chunks_;
  size_t chunksUsed_ = 0;
  // Per shard and chunk, the chunk's new positions in the shard.
  std::vector<uint32_t> newByShard_;
  size_t solvedChunk_ = 0;  // the first chunk with a solved position, or chunksUsed_
  int64_t positions_ = 0;
  Solution solution_;
};

template <typename Job>
void Search::RunOnAll(size_t items, size_t fewest, const Job& job) {
  if (items < fewest || pool_->Threads() == 1)
    job(0);
  else
    pool_->Run(job);
}

void Search::ExpandPiece(const DepthList& depth, size_t piece) {
  const size_t first = piece * DepthList::kPiece;
  const size_t count = depth.PieceSize(piece);
  const size_t perChunk = std::clamp<size_t>(
      count / (kChunksPerThread * static_cast<size_t>(pool_->Threads())), 1, kMostParentsPerChunk);
  chunksUsed_ = (count + perChunk - 1) / perChunk;
  if (chunks_.size() < chunksUsed_) chunks_.resize(chunksUsed_);
  std::atomic<size_t> nextChunk{0};
  auto work = [&](int worker) {
    Expander& expander = *expanders_[static_cast<size_t>(worker)];
    std::vector<uint8_t> parentKey(key_.Bytes());
    for (size_t chunk; (chunk = nextChunk.fetch_add(1)) < chunksUsed_;) {
      ChunkOut& out = chunks_[chunk];
      out.Clear();
      const size_t end = std::min(count, (chunk + 1) * perChunk);
      for (size_t i = chunk * perChunk; i < end; ++i) {
        if (Cancelled()) break;
        depth.Key(first + i, parentKey.data());
        expander.Expand(parentKey.data(), static_cast<uint32_t>(first + i), out);
      }
      out.firstSolved = static_cast<size_t>(std::find(out.solved.begin(), out.solved.end(), 1) -
                                            out.solved.begin());
      out.GroupByShard();
    }
  };
  RunOnAll(chunksUsed_, 2, work);
  solvedChunk_ = 0;
  while (solvedChunk_ < chunksUsed_ &&
         chunks_[solvedChunk_].firstSolved == chunks_[solvedChunk_].Size())
    ++solvedChunk_;
}

bool Search::StorePiece() {
  std::atomic<int> nextShard{0};
  std::atomic<bool> full{false};
  const size_t keyBytes = key_.Bytes();
  newByShard_.assign(kShards * chunksUsed_, 0);
  auto work = [&](int) {
    for (int s; (s = nextShard.fetch_add(1)) < kShards;) {
      KeySet& shard = shards_[static_cast<size_t>(s)];
      uint32_t* counts = newByShard_.data() + static_cast<size_t>(s) * chunksUsed_;
      // Nothing after the first solved position is needed: the search ends there.
      const size_t chunks = std::min(chunksUsed_, solvedChunk_ + 1);
      for (size_t c = 0; c < chunks && !full.load(std::memory_order_relaxed); ++c) {
        ChunkOut& out = chunks_[c];
        for (uint32_t g = out.shardStart[s]; g < out.shardStart[s + 1]; ++g) {
          const uint32_t i = out.byShard[g];
          if (i >= out.firstSolved) continue;
          const auto added = shard.Add(out.keys.data() + i * keyBytes, out.hashes[i]);
          if (added == KeySet::Added::Full) {
            full = true;
            break;
          }
          out.fresh[i] = added == KeySet::Added::Fresh;
          counts[c] += out.fresh[i];
        }
      }
    }
  };
  size_t entries = 0;
  for (size_t c = 0; c < chunksUsed_; ++c) entries += chunks_[c].Size();
  RunOnAll(entries, kFewToStore, work);
  return !full;
}

size_t Search::NumberNewPositions() {
  size_t total = 0;
  for (size_t c = 0; c < chunksUsed_; ++c) {
    chunks_[c].firstNew = total;
    for (int s = 0; s < kShards; ++s)
      total += newByShard_[static_cast<size_t>(s) * chunksUsed_ + c];
  }
  return total;
}

std::optional<Search::NewPosition> Search::FirstSolved() const {
  // The first solved position is always new: a solved position has no block, and the search
  // ends at the first.
  if (solvedChunk_ == chunksUsed_) return std::nullopt;
  const ChunkOut& out = chunks_[solvedChunk_];
  const auto before = static_cast<size_t>(std::count(
      out.fresh.begin(), out.fresh.begin() + static_cast<ptrdiff_t>(out.firstSolved), 1));
  return NewPosition{out.firstNew + before, solvedChunk_, out.firstSolved};
}

bool Search::CopyNewPositions(size_t count, DepthList& next) {
  const size_t base = next.Size();
  if (!next.Extend(count)) return false;
  const size_t keyBytes = key_.Bytes();
  std::atomic<size_t> nextChunk{0};
  auto work = [&](int) {
    for (size_t c; (c = nextChunk.fetch_add(1)) < chunksUsed_;) {
      const ChunkOut& out = chunks_[c];
      size_t number = out.firstNew;
      for (size_t i = 0; i < out.Size() && number < count; ++i) {
        if (!out.fresh[i]) continue;
        next.Put(base + number, out.keys.data() + i * keyBytes, out.parents[i]);
        ++number;
      }
    }
  };
  RunOnAll(count, kFewToCopy, work);
  return true;
}

void Search::TraceBack(int depth, const uint8_t* goalKey, uint32_t parent) {
  std::vector<std::vector<uint8_t>> keys{{goalKey, goalKey + key_.Bytes()}};
  for (int d = depth; d >= 0; --d) {
    keys.emplace_back(key_.Bytes());
    depths_[static_cast<size_t>(d)]->Key(parent, keys.back().data());
    parent = depths_[static_cast<size_t>(d)]->Parent(parent);
  }
  std::reverse(keys.begin(), keys.end());
  HeadlessEngine engine(start_.layout, start_.gates);
  Grid grid;
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    const auto move = MoveBetween(engine, key_, keys[i].data(), keys[i + 1].data(), grid);
    if (!move) {
      // The engine played a stored move differently the second time.
      solution_.keyMismatch = true;
      solution_.moves.clear();
      solution_.clicks.clear();
      return;
    }
    solution_.moves.push_back(*move);
    solution_.clicks.push_back({move->column, move->row});
    solution_.clicks.push_back(*DirectionClick(grid, *move));
  }
}

Solution Search::Finish(SolveResult result, int depth) {
  solution_.result = result;
  solution_.positions = positions_;
  solution_.depth = depth;
  solution_.bytesUsed = budget_.Used();
  for (const auto& expander : expanders_) {
    solution_.movesRun += expander->movesRun;
    solution_.keyMismatch = solution_.keyMismatch || expander->keyMismatch;
  }
  Report(depth);
  return solution_;
}

Solution Search::Run() {
  // Positions are numbered in 32 bits within a depth.
  const int64_t maxPositions = limits_.maxPositions;
  if (progress_) progress_->limit.store(maxPositions, std::memory_order_relaxed);
  std::vector<uint8_t> startKey(key_.Bytes());
  if (!key_.Encode(start_.grid, start_.elements, startKey.data()))
    return Finish(SolveResult::Unknown, 0);
  depths_.push_back(std::make_unique<DepthList>(key_.Bits(), 0, budget_));
  if (!depths_[0]->Add(startKey.data(), kNoParent)) return Finish(SolveResult::Unknown, 0);
  const uint64_t startHash = KeyHash(startKey.data(), key_.Bytes());
  shards_[startHash % kShards].Add(startKey.data(), startHash);
  positions_ = 1;
  Grid grid, elements;
  if (key_.Decode(startKey.data(), grid, elements) == 0) return Finish(SolveResult::Solved, 0);
  pool_ = std::make_unique<WorkerPool>(ThreadsFor(limits_));
  for (int i = 0; i < pool_->Threads(); ++i)
    expanders_.push_back(std::make_unique<Expander>(start_, key_, limits_.checkKeys));

  for (int depth = 0;; ++depth) {
    const DepthList& now = *depths_[static_cast<size_t>(depth)];
    if (now.Size() == 0) return Finish(SolveResult::Unsolvable, std::max(0, depth - 1));
    if (now.Size() >= kNoParent) return Finish(SolveResult::Unknown, depth);
    depths_.push_back(std::make_unique<DepthList>(key_.Bits(), now.Size(), budget_));
    DepthList& next = *depths_.back();
    for (size_t piece = 0; piece < now.Pieces(); ++piece) {
      Report(depth);
      ExpandPiece(now, piece);
      if (Cancelled()) return Finish(SolveResult::Cancelled, depth);
      const bool stored = StorePiece();
      // The new positions in the order they were found, up to the first that is solved, or
      // the last the limit lets in.
      const size_t found = NumberNewPositions();
      const auto room = static_cast<size_t>(std::max<int64_t>(0, maxPositions - positions_));
      if (!stored) {
        // The seen set is full: what it took is counted, and the search ends.
        positions_ += static_cast<int64_t>(std::min(found, room));
        return Finish(SolveResult::Unknown, depth);
      }
      if (const std::optional<NewPosition> solved = FirstSolved()) {
        if (solved->number >= room) {
          positions_ += static_cast<int64_t>(room);
          return Finish(SolveResult::Unknown, depth);
        }
        positions_ += static_cast<int64_t>(solved->number) + 1;
        const ChunkOut& out = chunks_[solved->chunk];
        TraceBack(depth, out.keys.data() + solved->entry * key_.Bytes(),
                  out.parents[solved->entry]);
        if (solution_.keyMismatch) return Finish(SolveResult::Unknown, depth);
        return Finish(SolveResult::Solved, depth + 1);
      }
      const size_t taken = std::min(found, room);
      if (!CopyNewPositions(taken, next)) return Finish(SolveResult::Unknown, depth);
      positions_ += static_cast<int64_t>(taken);
      if (taken < found) return Finish(SolveResult::Unknown, depth);
    }
    next.Complete();
  }
}

}  // namespace

namespace {

bool HasBlock(const Grid& grid) {
  return std::any_of(grid.Cells().begin(), grid.Cells().end(),
                     [](int16_t cell) { return IsBlock(cell); });
}

}  // namespace

SolverPosition LevelStartPosition(const Grid& layout, const GateTable& gates) {
  // Without a block there is nothing to zot.
  if (!HasBlock(layout)) return {layout, layout, BuildElementLayer(layout), gates};
  HeadlessEngine headless(layout, gates);
  headless.StartLevel();
  return {layout, headless.level().grid, headless.level().elements, gates};
}

SolverPosition CurrentPosition(const Level& level) {
  const Grid& grid = level.grid;
  SolverPosition position{Grid(grid.Width(), grid.Height()), grid, level.elements, level.gates};
  for (int r = 0; r < grid.Height(); ++r)
    for (int c = 0; c < grid.Width(); ++c) {
      int byte = level.RecordByte(c, r);
      if (byte >= code::kVisitMark) byte -= code::kVisitMark;
      position.layout.Set(c, r, byte);
    }
  return position;
}

std::optional<Click> DirectionClick(const Grid& grid, const SolverMove& move) {
  if (move.direction < 0 || move.direction > 3) return std::nullopt;
  const int dx = kStepX[move.direction], dy = kStepY[move.direction];
  std::optional<Click> farthest;
  for (int c = move.column + dx, r = move.row + dy; grid.Contains(c, r); c += dx, r += dy)
    if (!IsBlock(grid.At(c, r))) farthest = Click{c, r};
  return farthest;
}

Solution Solve(const SolverPosition& start, const SolverLimits& limits, SolverProgress* progress) {
  if (!HasBlock(start.grid)) {
    // Solved as it stands.
    Solution solution;
    solution.result = SolveResult::Solved;
    solution.positions = 1;
    if (progress) progress->positions = 1;
    return solution;
  }
  Search search(start, limits, progress);
  return search.Run();
}

Hint FindHint(const SolverPosition& position, const SolverLimits& limits,
              SolverProgress* progress) {
  const Solution solution = Solve(position, limits, progress);
  Hint hint;
  hint.result = solution.result;
  hint.positions = solution.positions;
  hint.movesLeft = static_cast<int>(solution.moves.size());
  if (solution.result == SolveResult::Solved && !solution.moves.empty()) {
    hint.move = solution.moves.front();
    hint.toSelect = solution.clicks[0];
    hint.toSend = solution.clicks[1];
  }
  return hint;
}

}  // namespace merro
