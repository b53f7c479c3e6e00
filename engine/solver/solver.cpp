// The breadth-first search over moves, one depth at a time, in batches of its positions: they are
// expanded by every thread, each on a headless engine of its own, which drops the positions
// already seen; the rest are checked against the seen set by every thread, a shard each,
// and copied into the next depth by every thread, each chunk at its place, in the order a single
// thread would find them, so that the search finds the same solution on any number of threads.
#include "engine/solver/solver.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "engine/engine.h"
#include "engine/solver/headless_engine.h"
#include "engine/solver/position_key.h"
#include "engine/solver/position_store.h"
#include "platform/processors.h"

namespace merro {

namespace {

constexpr int kShards = 64;
// Storing a batch is shared out a few shards at a time: what it reads of each chunk for them
// is one cache line, which a thread mostly has to fetch from the core that filled the chunk.
constexpr size_t kShardsPerStore = 4;
constexpr size_t kStores = kShards / kShardsPerStore;
// Chunks of a batch of positions are handed out to the threads one at a time, each a share of
// what is left: large while much is left, so that there are few to store and copy, and down to
// one position at the end, so that the threads end their last ones close together.
constexpr size_t kMostParentsPerChunk = 32;
constexpr size_t kShareOfWhatIsLeft = 2;  // per thread
// Below this number of positions a batch is expanded by the calling thread alone.
constexpr size_t kFewToShare = 8;
constexpr int kMaxThreads = 64;
constexpr uint32_t kNoParent = UINT32_MAX;
constexpr uint32_t kLookAhead = 4;

// Threads that share out the work of a job: a run of steps, each a number of items that any
// thread takes one at a time. The thread that finishes the last item of a step decides what
// follows, at once, and the calling thread (worker 0) works like the others until the job has
// ended. No step waits for every thread to arrive, only for its items to be done: on a busy
// machine a thread whose core another program has taken costs the share it would have done,
// not a wait of everyone until it is back.
//
// A thread with nothing to take waits by yielding its core over and over, not by sleeping: a
// thread woken from sleep on a busy machine queues behind whatever took its core, and one that
// only yields is back at once, while a thread with work that shares its core still runs. Only a
// long wait ends in sleep.
class WorkerPool {
 public:
  // What the items of a job's steps are, and what follows each step.
  class Job {
   public:
    virtual void Item(int step, size_t item, int worker) = 0;
    // Called once every item of `step` is done, on one thread: begins the next step with
    // Begin, or leaves the job ended.
    virtual void StepDone(int step) = 0;

   protected:
    ~Job() = default;
  };

  static constexpr size_t kMostItems = 0xffff;

  explicit WorkerPool(int threads) : threads_(threads) {
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this, i] { Serve(i); });
  }
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  ~WorkerPool() {
    stop_.store(true, std::memory_order_relaxed);
    Publish(kEnded, 0);
    for (std::thread& thread : workers_) thread.join();
  }
  int Threads() const { return threads_; }

  // Runs `job` from `step`, of `items` items, and returns once it has ended: on every thread,
  // or on the calling thread alone.
  void Run(Job& job, int step, size_t items, bool allThreads = true) {
    job_ = &job;
    if (threads_ == 1 || !allThreads) {
      for (;;) {
        for (size_t i = 0; i < items; ++i) job.Item(step, i, 0);
        begun_ = false;
        job.StepDone(step);
        if (!begun_) break;
        step = nextStep_;
        items = nextItems_;
      }
      return;
    }
    if (items == 0) {
      Follow(step);
    } else {
      done_.store(0, std::memory_order_relaxed);
      Publish(step, items);
    }
    Work(0);
  }

  // From Job::StepDone: the step that follows, of `items` (at most kMostItems) items. A step of
  // none is done at once.
  void Begin(int step, size_t items) {
    assert(items <= kMostItems);
    begun_ = true;
    nextStep_ = step;
    nextItems_ = items;
  }

 private:
  // The word that hands out the items: a number that every step raises, the step, its items
  // and the next item to take.
  static constexpr int kEnded = 15;
  static uint64_t Word(uint64_t serial, int step, size_t items, size_t next) {
    return serial << 36 | uint64_t(step) << 32 | uint64_t(items) << 16 | next;
  }
  static int StepOf(uint64_t word) { return static_cast<int>(word >> 32 & 15); }
  static size_t ItemsOf(uint64_t word) { return word >> 16 & 0xffff; }
  static size_t NextOf(uint64_t word) { return word & 0xffff; }

  // How long a waiting thread yields before it sleeps: longer than a thread waits between the
  // steps of a depth even on a loaded machine, short beside a search.
  static constexpr std::chrono::microseconds kSpinFor{2000};
  static constexpr int kPausesPerLook = 64;
  static void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }

  // On the thread that finished the last item of `step`: begins what follows, or ends the job.
  void Follow(int step) {
    for (;;) {
      begun_ = false;
      job_->StepDone(step);
      if (!begun_) {
        Publish(kEnded, 0);
        return;
      }
      if (nextItems_ > 0) {
        done_.store(0, std::memory_order_relaxed);
        Publish(nextStep_, nextItems_);
        return;
      }
      step = nextStep_;
    }
  }

  void Publish(int step, size_t items) {
    // Only the thread that ends a step publishes, so the serial has one writer at a time.
    ++serial_;
    work_.store(Word(serial_, step, items, 0), std::memory_order_seq_cst);
    if (sleepers_.load(std::memory_order_seq_cst) > 0) work_.notify_all();
  }

  // Takes items until there are none; the calling thread returns once its job has ended.
  void Work(int worker) {
    for (;;) {
      uint64_t word = work_.load(std::memory_order_acquire);
      if (NextOf(word) < ItemsOf(word)) {
        if (!work_.compare_exchange_weak(word, word + 1, std::memory_order_acq_rel)) continue;
        const int step = StepOf(word);
        job_->Item(step, NextOf(word), worker);
        if (done_.fetch_add(1, std::memory_order_acq_rel) + 1 == ItemsOf(word)) Follow(step);
        continue;
      }
      if (worker == 0 && StepOf(word) == kEnded) return;
      if (stop_.load(std::memory_order_relaxed)) return;
      AwaitChange(word);
    }
  }

  void AwaitChange(uint64_t old) {
    const auto until = std::chrono::steady_clock::now() + kSpinFor;
    while (work_.load(std::memory_order_acquire) == old) {
      for (int i = 0; i < kPausesPerLook; ++i) Pause();
      if (std::chrono::steady_clock::now() < until) {
        std::this_thread::yield();
        continue;
      }
      // A thread that publishes after this count is raised sees it and wakes the sleepers;
      // one that published before is seen by the load in wait().
      sleepers_.fetch_add(1, std::memory_order_seq_cst);
      while (work_.load(std::memory_order_seq_cst) == old)
        work_.wait(old, std::memory_order_acquire);
      sleepers_.fetch_sub(1, std::memory_order_relaxed);
      return;
    }
  }

  void Serve(int worker) { Work(worker); }

  const int threads_;
  std::vector<std::thread> workers_;
  Job* job_ = nullptr;
  // Written by the thread that ends a step, read by the next that does.
  bool begun_ = false;
  int nextStep_ = 0;
  size_t nextItems_ = 0;
  uint64_t serial_ = 0;
  std::atomic<bool> stop_{false};
  alignas(64) std::atomic<uint64_t> work_{0};
  alignas(64) std::atomic<size_t> done_{0};  // items of the step in hand that are done
  alignas(64) std::atomic<int> sleepers_{0};
};

// The positions one chunk of parents led to that no earlier depth has, in the order found, and
// the shard of each. Filled by one thread and read by others: kept off its neighbours' cache
// lines.
struct alignas(64) ChunkOut {
  std::vector<uint8_t> keys;
  std::vector<uint32_t> parents;
  std::vector<uint64_t> hashes;
  std::vector<uint8_t> solved;
  std::vector<uint8_t> fresh;     // per entry, whether it is new: gathered from the shards
  std::vector<uint32_t> byShard;  // entry numbers grouped by shard, in order
  std::array<uint32_t, kShards + 1> shardStart{};  // where each shard's group begins
  size_t firstNew = 0;     // the number, among the depth's new positions, of this chunk's first
  size_t firstSolved = 0;  // the first entry that is solved, or Size()
  int64_t moves = 0;       // the moves played from its parents

  void Clear() {
    keys.clear();
    parents.clear();
    hashes.clear();
    solved.clear();
  }
  size_t Size() const { return hashes.size(); }
  // The hash and key of each entry in the order of byShard, side by side: storing reads them
  // in that order on another core, from as few cache lines as they fill.
  std::vector<uint8_t> grouped;
  void GroupByShard(size_t keyBytes) {
    shardStart.fill(0);
    for (const uint64_t hash : hashes) ++shardStart[(hash % kShards) + 1];
    for (int s = 0; s < kShards; ++s) shardStart[s + 1] += shardStart[s];
    std::array<uint32_t, kShards> next{};
    std::copy(shardStart.begin(), shardStart.end() - 1, next.begin());
    byShard.resize(hashes.size());
    for (size_t i = 0; i < hashes.size(); ++i)
      byShard[next[hashes[i] % kShards]++] = static_cast<uint32_t>(i);
    const size_t record = sizeof(uint64_t) + keyBytes;
    grouped.resize(hashes.size() * record);
    for (size_t g = 0; g < byShard.size(); ++g) {
      uint8_t* at = grouped.data() + g * record;
      std::memcpy(at, &hashes[byShard[g]], sizeof(uint64_t));
      std::memcpy(at + sizeof(uint64_t), keys.data() + byShard[g] * keyBytes, keyBytes);
    }
  }
  int64_t Bytes() const {
    return static_cast<int64_t>(keys.capacity() + parents.capacity() * sizeof(uint32_t) +
                                hashes.capacity() * sizeof(uint64_t) + solved.capacity() +
                                fresh.capacity() + byShard.capacity() * sizeof(uint32_t) +
                                grouped.capacity());
  }
};

// What storing a few shards' part of a batch found: per entry, in the order of the chunks, of
// the shards and of the entries of each chunk in the shard, whether it is new. Written by one
// thread: kept off its neighbours' cache lines.
struct alignas(64) ShardOut {
  std::vector<uint8_t> fresh;
};

// One thread's engine and the position it stands on. The engine's grid and element layer
// differ from the parent's only at the cells in `dirty_`, so a move costs the cells it touches,
// not a copy of the level.
class alignas(64) Expander {
 public:
  Expander(const SolverPosition& start, const PositionKey& key, const KeySet* seen, bool checkKeys)
      : key_(key),
        seen_(seen),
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

  // Every move of every block from the position of `parentKey`, the positions that are not in
  // the seen set into `out`. The seen set holds the depths before and does not change meanwhile.
  void Expand(const uint8_t* parentKey, uint32_t parent, ChunkOut& out) {
    StandOn(parentKey);
    const int w = grid_.Width();
    // The children are looked up in the seen set once all are found, each slot asked for from
    // memory as its child turns up, so that the wait for it passes under the moves after.
    const size_t first = out.Size();
    for (const KeyBlock& block : blocks_) {
      const int column = block.cell % w, row = block.cell / w;
      for (int d = 0; d < 4; ++d) {
        const SolverMove move{column, row, d};
        const auto send = SendClick(move);
        if (!send) continue;
        engine_.SetPositionAt(grid_, elements_, static_cast<int>(blocks_.size()), dirty_);
        dirty_.clear();
        if (checkKeys_ && !(engine_.level().grid == grid_ && engine_.level().elements == elements_))
          keyMismatch = true;
        ++movesRun;
        const bool played = engine_.Play({move.column, move.row}, *send);
        // A block sent against what stops it at once leaves the parent as it was, and the
        // parent is seen: no need to encode, hash and probe for it, nor to put anything back.
        if (played && LeftAsItWas()) continue;
        const bool encoded = played && EncodeChild();
        NoteDirtyAfterMove();
        if (!encoded) continue;
        if (SameKey(childKey_.data(), parentKey, key_.Bytes())) continue;
        const uint64_t hash = KeyHash(childKey_.data(), key_.Bytes());
        seen_[hash % kShards].Prefetch(hash);
        const size_t at = out.keys.size();
        out.keys.resize(at + childKey_.size());
        CopyKey(out.keys.data() + at, childKey_.data(), childKey_.size());
        out.hashes.push_back(hash);
        out.solved.push_back(engine_.Solved() ? 1 : 0);
      }
    }
    // Those seen before are dropped, the rest kept in the order found.
    const size_t bytes = childKey_.size();
    size_t kept = first;
    for (size_t i = first; i < out.hashes.size(); ++i) {
      const uint64_t hash = out.hashes[i];
      const uint8_t* key = out.keys.data() + i * bytes;
      if (seen_[hash % kShards].Contains(key, hash)) continue;
      if (kept != i) {
        CopyKey(out.keys.data() + kept * bytes, key, bytes);
        out.hashes[kept] = hash;
        out.solved[kept] = out.solved[i];
      }
      ++kept;
    }
    out.keys.resize(kept * bytes);
    out.hashes.resize(kept);
    out.solved.resize(kept);
    out.parents.resize(kept, parent);
  }

 private:
  // DirectionClick on the parent's grid: the cell at the level's edge that way unless a block
  // stands there, as on nearly every level, whose edge is wall.
  std::optional<Click> SendClick(const SolverMove& move) const {
    const int c = move.direction == kRight  ? grid_.Width() - 1
                  : move.direction == kLeft ? 0
                                            : move.column;
    const int r = move.direction == kDown ? grid_.Height() - 1
                  : move.direction == kUp ? 0
                                          : move.row;
    if ((c != move.column || r != move.row) && !IsBlock(grid_.At(c, r))) return Click{c, r};
    return DirectionClick(grid_, move);
  }

  // Makes the parent's grid and element layer those of `parentKey`.
  void StandOn(const uint8_t* parentKey) {
    const auto& base = key_.BaseGrid().Cells();
    for (const KeyBlock& block : blocks_) {
      grid_.SetIndex(static_cast<size_t>(block.cell), base[static_cast<size_t>(block.cell)]);
      dirty_.push_back(block.cell);
    }
    key_.Decode(parentKey, blocks_, changed_);
    const auto& changeable = key_.ChangeableCells();
    for (size_t j = 0; j < changeable.size(); ++j) {
      const auto cell = static_cast<size_t>(changeable[j]);
      grid_.SetIndex(cell, key_.GridCode(j, changed_[j]));
      elements_.SetIndex(cell, key_.ElementCode(j, changed_[j]));
      dirty_.push_back(changeable[j]);
    }
    for (const KeyBlock& block : blocks_) {
      grid_.SetIndex(static_cast<size_t>(block.cell), block.colour);
      dirty_.push_back(block.cell);
    }
  }

  // Whether the move changed nothing a key holds: it drew on no cell (every cell whose code
  // changes is drawn) and left every lock and tool as the parent has it.
  bool LeftAsItWas() {
    if (engine_.TouchedAll() || !engine_.Touched().empty()) return false;
    const auto& layer = engine_.level().elements.Cells();
    const auto& parent = elements_.Cells();
    for (const int32_t cell : key_.ChangeableCells())
      if (layer[static_cast<size_t>(cell)] != parent[static_cast<size_t>(cell)]) return false;
    if (checkKeys_ && !(engine_.level().grid == grid_ && engine_.level().elements == elements_))
      keyMismatch = true;
    return true;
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
      // The blocks on the cells drawn on, and the parent's blocks on cells not drawn on, which
      // are as they were.
      const auto& cells = after.Cells();
      for (const int32_t cell : engine_.Touched())
        if (IsBlock(cells[static_cast<size_t>(cell)]))
          childBlocks_.push_back({cell, cells[static_cast<size_t>(cell)]});
      for (const KeyBlock& block : blocks_)
        if (!engine_.WasTouched(block.cell)) childBlocks_.push_back(block);
      SortByCell(childBlocks_);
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
  const KeySet* seen_;  // its shards
  HeadlessEngine engine_;
  Grid grid_, elements_;  // the parent's position
  std::vector<KeyBlock> blocks_;
  std::vector<uint8_t> changed_;
  std::vector<int32_t> dirty_;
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
  if (threads <= 0) threads = UsableProcessors();
  return std::clamp(threads, 1, kMaxThreads);
}

class Search final : public WorkerPool::Job {
 public:
  Search(const SolverPosition& start, const SolverLimits& limits, SolverProgress* progress)
      : start_(start), limits_(limits), progress_(progress), key_(start), budget_(limits.maxBytes) {
    for (KeySet& shard : shards_) shard.Init(key_.Bytes(), budget_);
  }
  ~Search() { budget_.Give(workBytes_); }

  Solution Run();

 private:
  Solution Finish(SolveResult result, int depth);
  void Report(int depth) {
    if (!progress_) return;
    progress_->positions.store(positions_, std::memory_order_relaxed);
    progress_->depth.store(depth, std::memory_order_relaxed);
  }
  bool Cancelled() const { return progress_ && progress_->cancel.load(std::memory_order_relaxed); }

  // How a batch of a depth ended.
  enum class BatchEnd {
    Copied,     // its new positions, as many as the limit lets in, are in the next depth
    Cancelled,  // asked to end
    Full,       // the seen set, or the batch's own buffers, could not take all it found
    Solved,     // one of its new positions is solved
    NoRoom,     // the next depth could not take its new positions
  };
  // The first of the new positions that is solved: its number among them, its chunk and its
  // entry there.
  struct NewPosition {
    size_t number, chunk, entry;
  };
  // The parents a batch holds: as many as the buffers of the positions they lead to allow, so
  // that these stay small beside the limit. The same on any number of threads, and so are the
  // positions seen when a limit ends the search in the middle of a depth.
  size_t BatchParents() const;
  // Expands one batch of a depth's positions and finds which of the positions they lead to are
  // new, in the order a single thread finds them; then copies them to the end of `next` unless
  // the search ends there. One job of the pool: the steps below, each shared by the threads.
  BatchEnd RunBatch(const DepthList& now, size_t first, size_t size, DepthList& next);
  enum Step { kExpand, kStore, kCopy };
  void Item(int step, size_t item, int worker) override;
  void StepDone(int step) override;
  void ExpandChunk(size_t chunk, int worker);
  void StoreShards(size_t store);
  // Once the batch is stored, on the thread that stored the last shard: how the batch ends,
  // and where its new positions go.
  void Decide();
  void CopyChunk(size_t chunk);
  // Which entries of a chunk are new, from the shards' flags.
  void GatherFresh(size_t chunk);
  // Counts the growth of the batch's buffers against the limit; false when it cannot take it.
  bool TakeWorkBytes();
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
  int64_t workBytes_ = 0;  // of the budget, what the chunks' buffers hold
  int64_t positions_ = 0;
  int64_t movesRun_ = 0;
  Solution solution_;

  // The batch in hand.
  const DepthList* now_ = nullptr;
  DepthList* next_ = nullptr;
  size_t batchFirst_ = 0;  // the index in its depth of its first position
  size_t batchSize_ = 0;
  std::vector<size_t> chunkStart_;  // where each chunk begins, and the end of the last
  size_t chunksUsed_ = 0;
  std::array<ShardOut, kStores> storesOut_;
  // Per store and chunk: the entries of the chunk in the store's shards that are new, and
  // where the store's flags for the chunk begin.
  std::vector<uint32_t> freshIn_, flagsAt_;
  std::vector<size_t> newIn_;                       // per chunk, its new entries
  alignas(64) std::atomic<size_t> solvedChunk_{0};  // the first chunk with a solved position
  std::atomic<bool> full_{false};
  // Decided once the new positions are known.
  BatchEnd end_ = BatchEnd::Copied;
  size_t found_ = 0;  // new positions, up to the first solved
  size_t room_ = 0;   // new positions the limit lets in
  size_t taken_ = 0;  // those copied to the next depth
  size_t copyTo_ = 0;
  NewPosition solved_{};
};

size_t Search::BatchParents() const {
  // A parent leads to at most four positions a block; each is held with its key, parent,
  // hash, two flags and its place in its shard's group.
  constexpr int64_t kMostBufferBytes = int64_t{16} << 20;
  const auto perParent =
      static_cast<int64_t>(4 * std::max(1, key_.MaxBlocks())) *
      static_cast<int64_t>(key_.Bytes() + 2 * sizeof(uint32_t) + sizeof(uint64_t) + 2);
  return static_cast<size_t>(std::clamp<int64_t>(kMostBufferBytes / perParent, 1024, 1 << 16));
}

Search::BatchEnd Search::RunBatch(const DepthList& now, size_t first, size_t size,
                                  DepthList& next) {
  now_ = &now;
  next_ = &next;
  batchFirst_ = first;
  batchSize_ = size;
  const size_t threads = static_cast<size_t>(pool_->Threads());
  chunkStart_.assign(1, 0);
  for (size_t left = size; left > 0;) {
    const size_t length =
        std::clamp<size_t>(left / (kShareOfWhatIsLeft * threads), 1, kMostParentsPerChunk);
    chunkStart_.push_back(chunkStart_.back() + length);
    left -= length;
  }
  chunksUsed_ = chunkStart_.size() - 1;
  if (chunks_.size() < chunksUsed_) chunks_.resize(chunksUsed_);
  freshIn_.assign(kStores * chunksUsed_, 0);
  flagsAt_.assign(kStores * chunksUsed_, 0);
  solvedChunk_ = chunksUsed_;
  full_ = false;
  end_ = BatchEnd::Copied;
  found_ = taken_ = 0;
  // A batch of a few positions is done sooner than the threads would take their parts.
  pool_->Run(*this, kExpand, chunksUsed_, size >= kFewToShare);
  return end_;
}

void Search::Item(int step, size_t item, int worker) {
  switch (step) {
    case kExpand:
      ExpandChunk(item, worker);
      break;
    case kStore:
      StoreShards(item);
      break;
    case kCopy:
      CopyChunk(item);
      break;
  }
}

void Search::StepDone(int step) {
  switch (step) {
    case kExpand:
      if (!TakeWorkBytes()) {
        // Nothing the batch found can be held.
        end_ = Cancelled() ? BatchEnd::Cancelled : BatchEnd::Full;
        return;
      }
      pool_->Begin(kStore, kStores);
      return;
    case kStore:
      Decide();
      if (end_ == BatchEnd::Copied) pool_->Begin(kCopy, chunksUsed_);
      return;
    default:
      return;
  }
}

void Search::ExpandChunk(size_t chunk, int worker) {
  auto& expander = expanders_[static_cast<size_t>(worker)];
  // Each thread makes its own engine, so that what it writes lies apart from the others'.
  if (!expander)
    expander = std::make_unique<Expander>(start_, key_, shards_.data(), limits_.checkKeys);
  ChunkOut& out = chunks_[chunk];
  out.Clear();
  out.moves = 0;
  // Nothing after the first solved position is needed: the search ends there.
  if (chunk <= solvedChunk_.load(std::memory_order_relaxed)) {
    thread_local std::vector<uint8_t> parentKey;
    parentKey.resize(key_.Bytes());
    for (size_t i = chunkStart_[chunk]; i < chunkStart_[chunk + 1]; ++i) {
      if (Cancelled()) break;
      const auto parent = static_cast<uint32_t>(batchFirst_ + i);
      now_->Key(parent, parentKey.data());
      const int64_t movesBefore = expander->movesRun;
      const size_t before = out.Size();
      expander->Expand(parentKey.data(), parent, out);
      out.moves += expander->movesRun - movesBefore;
      if (std::find(out.solved.begin() + static_cast<ptrdiff_t>(before), out.solved.end(), 1) !=
          out.solved.end())
        break;
    }
  }
  out.firstSolved =
      static_cast<size_t>(std::find(out.solved.begin(), out.solved.end(), 1) - out.solved.begin());
  if (out.firstSolved < out.Size()) {
    size_t first = solvedChunk_.load();
    while (chunk < first && !solvedChunk_.compare_exchange_weak(first, chunk)) {
    }
  }
  out.GroupByShard(key_.Bytes());
}

void Search::StoreShards(size_t store) {
  const size_t keyBytes = key_.Bytes();
  // Nothing after the first solved position is needed: the search ends there.
  const size_t chunks = std::min(chunksUsed_, solvedChunk_.load() + 1);
  std::vector<uint8_t>& flags = storesOut_[store].fresh;
  flags.clear();
  uint32_t* fresh = freshIn_.data() + store * chunksUsed_;
  uint32_t* at = flagsAt_.data() + store * chunksUsed_;
  const size_t firstShard = store * kShardsPerStore;
  for (size_t c = 0; c < chunks && !full_.load(std::memory_order_relaxed); ++c) {
    if (Cancelled()) return;
    const ChunkOut& out = chunks_[c];
    at[c] = static_cast<uint32_t>(flags.size());
    uint32_t count = 0;
    const uint32_t end = out.shardStart[firstShard + kShardsPerStore];
    const size_t record = sizeof(uint64_t) + keyBytes;
    for (uint32_t g = out.shardStart[firstShard]; g < end; ++g) {
      // The slot of a key a few ahead asked for from memory while this one is added.
      if (g + kLookAhead < end) {
        uint64_t ahead;
        std::memcpy(&ahead, out.grouped.data() + (g + kLookAhead) * record, sizeof ahead);
        shards_[ahead % kShards].Prefetch(ahead);
      }
      const uint32_t i = out.byShard[g];
      uint8_t isNew = 0;
      if (i < out.firstSolved) {
        const uint8_t* at = out.grouped.data() + g * record;
        uint64_t hash;
        std::memcpy(&hash, at, sizeof hash);
        const auto added = shards_[hash % kShards].Add(at + sizeof(uint64_t), hash);
        if (added == KeySet::Added::Full) {
          full_ = true;
          break;
        }
        isNew = added == KeySet::Added::Fresh;
      }
      flags.push_back(isNew);
      count += isNew;
    }
    fresh[c] = count;
  }
}

void Search::GatherFresh(size_t c) {
  ChunkOut& out = chunks_[c];
  out.fresh.assign(out.Size(), 0);
  for (size_t store = 0; store < kStores; ++store) {
    const size_t firstShard = store * kShardsPerStore;
    const uint32_t begin = out.shardStart[firstShard];
    const uint8_t* flags = storesOut_[store].fresh.data() + flagsAt_[store * chunksUsed_ + c];
    for (uint32_t g = begin; g < out.shardStart[firstShard + kShardsPerStore]; ++g)
      out.fresh[out.byShard[g]] = flags[g - begin];
  }
}

bool Search::TakeWorkBytes() {
  // The buffers only grow.
  int64_t bytes = 0;
  for (const ChunkOut& out : chunks_) bytes += out.Bytes();
  for (const ShardOut& out : storesOut_) bytes += static_cast<int64_t>(out.fresh.capacity());
  if (bytes <= workBytes_) return true;
  if (!budget_.Take(bytes - workBytes_)) return false;
  workBytes_ = bytes;
  return true;
}

void Search::Decide() {
  if (Cancelled()) {
    end_ = BatchEnd::Cancelled;
    return;
  }
  // The new positions in the order they were found, up to the first that is solved, or the
  // last the limit lets in; and the moves played to find them.
  found_ = 0;
  const size_t solvedChunk = solvedChunk_.load();
  newIn_.assign(chunksUsed_, 0);
  for (size_t store = 0; store < kStores; ++store)
    for (size_t c = 0; c < chunksUsed_; ++c) newIn_[c] += freshIn_[store * chunksUsed_ + c];
  for (size_t c = 0; c < chunksUsed_; ++c) {
    chunks_[c].firstNew = found_;
    found_ += newIn_[c];
    if (c <= solvedChunk) movesRun_ += chunks_[c].moves;
  }
  room_ = static_cast<size_t>(std::max<int64_t>(0, limits_.maxPositions - positions_));
  if (full_ || !TakeWorkBytes()) {
    end_ = BatchEnd::Full;
    return;
  }
  if (solvedChunk < chunksUsed_) {
    // The first solved position is always new: a solved position has no block, and the
    // search ends at the first.
    GatherFresh(solvedChunk);
    const ChunkOut& out = chunks_[solvedChunk];
    const auto before = static_cast<size_t>(std::count(
        out.fresh.begin(), out.fresh.begin() + static_cast<ptrdiff_t>(out.firstSolved), 1));
    solved_ = {out.firstNew + before, solvedChunk, out.firstSolved};
    end_ = BatchEnd::Solved;
    return;
  }
  taken_ = std::min(found_, room_);
  copyTo_ = next_->Size();
  end_ = next_->Extend(taken_) ? BatchEnd::Copied : BatchEnd::NoRoom;
}

void Search::CopyChunk(size_t c) {
  const size_t keyBytes = key_.Bytes();
  GatherFresh(c);
  const ChunkOut& out = chunks_[c];
  size_t number = out.firstNew;
  for (size_t i = 0; i < out.Size() && number < taken_; ++i) {
    if (!out.fresh[i]) continue;
    next_->Put(copyTo_ + number, out.keys.data() + i * keyBytes, out.parents[i]);
    ++number;
  }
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
  // The positions' storage, without the buffers of the last batch.
  solution_.bytesUsed = budget_.Used() - workBytes_;
  solution_.movesRun = movesRun_;
  for (const auto& expander : expanders_)
    solution_.keyMismatch = solution_.keyMismatch || (expander && expander->keyMismatch);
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
  expanders_.resize(static_cast<size_t>(pool_->Threads()));
  const size_t batchParents = BatchParents();

  for (int depth = 0;; ++depth) {
    const DepthList& now = *depths_[static_cast<size_t>(depth)];
    if (now.Size() == 0) return Finish(SolveResult::Unsolvable, std::max(0, depth - 1));
    if (now.Size() >= kNoParent) return Finish(SolveResult::Unknown, depth);
    depths_.push_back(std::make_unique<DepthList>(key_.Bits(), now.Size(), budget_));
    DepthList& next = *depths_.back();
    for (size_t first = 0; first < now.Size(); first += batchParents) {
      Report(depth);
      switch (RunBatch(now, first, std::min(batchParents, now.Size() - first), next)) {
        case BatchEnd::Cancelled:
          return Finish(SolveResult::Cancelled, depth);
        case BatchEnd::Full:
          // The seen set is full: what it took is counted, and the search ends.
          positions_ += static_cast<int64_t>(std::min(found_, room_));
          return Finish(SolveResult::Unknown, depth);
        case BatchEnd::Solved: {
          if (solved_.number >= room_) {
            positions_ += static_cast<int64_t>(room_);
            return Finish(SolveResult::Unknown, depth);
          }
          positions_ += static_cast<int64_t>(solved_.number) + 1;
          const ChunkOut& out = chunks_[solved_.chunk];
          TraceBack(depth, out.keys.data() + solved_.entry * key_.Bytes(),
                    out.parents[solved_.entry]);
          if (solution_.keyMismatch) return Finish(SolveResult::Unknown, depth);
          return Finish(SolveResult::Solved, depth + 1);
        }
        case BatchEnd::NoRoom:
          return Finish(SolveResult::Unknown, depth);
        case BatchEnd::Copied:
          positions_ += static_cast<int64_t>(taken_);
          if (taken_ < found_) return Finish(SolveResult::Unknown, depth);
          break;
      }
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
