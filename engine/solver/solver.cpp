// The breadth-first search over moves, one depth at a time: the positions of a depth are
// expanded by every thread, each on a headless engine of its own, which drops the positions
// already seen; the rest are checked against the seen set by every thread, a shard each,
// and copied into the next depth by every thread, each chunk at its place, in the order a single
// thread would find them, so that the search finds the same solution on any number of threads.
#include "engine/solver/solver.h"

#include <algorithm>
#include <array>
#include <chrono>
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
// Below this number of positions a piece of a depth is expanded by the calling thread alone.
constexpr size_t kFewToShare = 8;
constexpr int kMaxThreads = 64;
constexpr uint32_t kNoParent = UINT32_MAX;
constexpr uint32_t kLookAhead = 4;

// Threads that run one job together, meeting inside it at Sync. The calling thread is worker
// 0. A depth of the hardest levels is a millisecond or two of work, cut into a few steps that
// every thread must finish before the next begins, so a thread waits often and briefly. It
// waits by yielding its core over and over, not by sleeping: a thread woken from sleep on a
// busy machine queues behind whatever took its core, and one that only yields is back at once,
// while a thread with work that shares its core still runs. Only a long wait ends in sleep.
class WorkerPool {
 public:
  explicit WorkerPool(int threads) : threads_(threads) {
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this, i] { Serve(i); });
  }
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  ~WorkerPool() {
    stop_.store(true, std::memory_order_relaxed);
    Advance(jobs_);
    for (std::thread& thread : workers_) thread.join();
  }
  int Threads() const { return threads_; }

  // Runs `job(worker)` on every thread, or on the calling thread alone, and returns when all
  // have ended.
  void Run(const std::function<void(int)>& job, bool allThreads = true) {
    if (threads_ == 1 || !allThreads) {
      alone_ = true;
      job(0);
      alone_ = false;
      return;
    }
    job_ = &job;
    Advance(jobs_);
    job(0);
    Sync();
    job_ = nullptr;
  }

  // Called by every thread of a job: returns once all have called it.
  void Sync() {
    if (alone_) return;
    const uint32_t meeting = meetings_.load(std::memory_order_acquire);
    if (arrived_.fetch_add(1, std::memory_order_acq_rel) + 1 == threads_) {
      arrived_.store(0, std::memory_order_relaxed);
      Advance(meetings_);
    } else {
      AwaitChange(meetings_, meeting);
    }
  }

 private:
  // How long a waiting thread yields before it sleeps: longer than the steps of a depth keep a
  // thread waiting even on a loaded machine (measured: 20 to 200 microseconds lose a third of
  // the rate on 8 threads there), short beside a search.
  static constexpr std::chrono::microseconds kSpinFor{2000};
  static constexpr int kPausesPerLook = 64;
  static void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }

  void Advance(std::atomic<uint32_t>& word) {
    word.fetch_add(1, std::memory_order_seq_cst);
    if (sleepers_.load(std::memory_order_seq_cst) > 0) word.notify_all();
  }
  void AwaitChange(const std::atomic<uint32_t>& word, uint32_t old) {
    const auto until = std::chrono::steady_clock::now() + kSpinFor;
    while (word.load(std::memory_order_acquire) == old) {
      for (int i = 0; i < kPausesPerLook; ++i) Pause();
      if (std::chrono::steady_clock::now() < until) {
        std::this_thread::yield();
        continue;
      }
      // A thread that advances the word after this count is raised sees it and wakes the
      // sleepers; one that advanced it before is seen by the load in wait().
      sleepers_.fetch_add(1, std::memory_order_seq_cst);
      while (word.load(std::memory_order_seq_cst) == old) word.wait(old, std::memory_order_acquire);
      sleepers_.fetch_sub(1, std::memory_order_relaxed);
      return;
    }
  }

  void Serve(int worker) {
    uint32_t seen = 0;
    for (;;) {
      AwaitChange(jobs_, seen);
      seen = jobs_.load(std::memory_order_acquire);
      if (stop_.load(std::memory_order_relaxed)) return;
      (*job_)(worker);
      Sync();
    }
  }

  const int threads_;
  std::vector<std::thread> workers_;
  const std::function<void(int)>* job_ = nullptr;
  bool alone_ = false;  // the job runs on the calling thread alone
  std::atomic<bool> stop_{false};
  alignas(64) std::atomic<uint32_t> jobs_{0};
  alignas(64) std::atomic<uint32_t> meetings_{0};
  alignas(64) std::atomic<int> arrived_{0};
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
  std::vector<uint8_t> fresh;
  std::vector<uint32_t> byShard;                   // entry numbers grouped by shard, in order
  std::array<uint32_t, kShards + 1> shardStart{};  // where each shard's group begins
  size_t firstNew = 0;     // the number, among the depth's new positions, of this chunk's first
  size_t firstSolved = 0;  // the first entry that is solved, or Size()
  size_t newCount = 0;     // of its entries, those new to the depth

  void Clear() {
    keys.clear();
    parents.clear();
    hashes.clear();
    solved.clear();
  }
  size_t Size() const { return hashes.size(); }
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
      // A handful of blocks, mostly in order already.
      for (size_t i = 1; i < childBlocks_.size(); ++i)
        for (size_t j = i; j > 0 && childBlocks_[j].cell < childBlocks_[j - 1].cell; --j)
          std::swap(childBlocks_[j], childBlocks_[j - 1]);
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

  // How a piece of a depth ended.
  enum class PieceEnd {
    Copied,     // its new positions, as many as the limit lets in, are in the next depth
    Cancelled,  // asked to end
    Full,       // the seen set could not take all its new positions
    Solved,     // one of its new positions is solved
    NoRoom,     // the next depth could not take its new positions
  };
  // The first of the new positions that is solved: its number among them, its chunk and its
  // entry there.
  struct NewPosition {
    size_t number, chunk, entry;
  };
  // Expands one piece of a depth and finds which of the positions it leads to are new, in the
  // order a single thread finds them; then copies them to the end of `next` unless the search
  // ends there. Every step is run by every thread, one job for the whole piece.
  PieceEnd RunPiece(const DepthList& now, size_t piece, DepthList& next);
  // The steps of RunPiece.
  void ExpandChunks(const DepthList& now, int worker);
  void StoreShards();
  void CountNew();
  void Decide(DepthList& next);  // on one thread
  void CopyChunks(DepthList& next);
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
  int64_t positions_ = 0;
  Solution solution_;

  // The piece in hand.
  size_t pieceFirst_ = 0;  // the index in its depth of its first position
  size_t pieceSize_ = 0;
  size_t perChunk_ = 1;
  size_t chunksUsed_ = 0;
  // Work is handed out by these counters, one for each step so that none needs a reset
  // between steps.
  alignas(64) std::atomic<size_t> nextToExpand_{0};
  alignas(64) std::atomic<size_t> nextToStore_{0};
  alignas(64) std::atomic<size_t> nextToCount_{0};
  alignas(64) std::atomic<size_t> nextToCopy_{0};
  alignas(64) std::atomic<size_t> solvedChunk_{0};  // the first chunk with a solved position
  std::atomic<bool> full_{false};
  // Decided once the new positions are known.
  PieceEnd end_ = PieceEnd::Copied;
  size_t found_ = 0;  // new positions, up to the first solved
  size_t room_ = 0;   // new positions the limit lets in
  size_t taken_ = 0;  // those copied to the next depth
  size_t copyTo_ = 0;
  NewPosition solved_{};
};

Search::PieceEnd Search::RunPiece(const DepthList& now, size_t piece, DepthList& next) {
  pieceFirst_ = piece * DepthList::kPiece;
  pieceSize_ = now.PieceSize(piece);
  perChunk_ =
      std::clamp<size_t>(pieceSize_ / (kChunksPerThread * static_cast<size_t>(pool_->Threads())), 1,
                         kMostParentsPerChunk);
  chunksUsed_ = (pieceSize_ + perChunk_ - 1) / perChunk_;
  if (chunks_.size() < chunksUsed_) chunks_.resize(chunksUsed_);
  nextToExpand_ = nextToStore_ = nextToCount_ = nextToCopy_ = 0;
  solvedChunk_ = chunksUsed_;
  full_ = false;
  auto job = [&](int worker) {
    ExpandChunks(now, worker);
    pool_->Sync();
    StoreShards();
    pool_->Sync();
    CountNew();
    pool_->Sync();
    if (worker == 0) Decide(next);
    pool_->Sync();
    if (end_ == PieceEnd::Copied) CopyChunks(next);
  };
  // A piece of a few positions is done sooner than the threads would meet.
  pool_->Run(job, pieceSize_ >= kFewToShare);
  return end_;
}

void Search::ExpandChunks(const DepthList& now, int worker) {
  Expander& expander = *expanders_[static_cast<size_t>(worker)];
  std::vector<uint8_t> parentKey(key_.Bytes());
  for (size_t chunk; (chunk = nextToExpand_.fetch_add(1)) < chunksUsed_;) {
    ChunkOut& out = chunks_[chunk];
    out.Clear();
    const size_t end = std::min(pieceSize_, (chunk + 1) * perChunk_);
    for (size_t i = chunk * perChunk_; i < end; ++i) {
      if (Cancelled()) break;
      now.Key(pieceFirst_ + i, parentKey.data());
      expander.Expand(parentKey.data(), static_cast<uint32_t>(pieceFirst_ + i), out);
    }
    out.firstSolved = static_cast<size_t>(std::find(out.solved.begin(), out.solved.end(), 1) -
                                          out.solved.begin());
    if (out.firstSolved < out.Size()) {
      size_t first = solvedChunk_.load();
      while (chunk < first && !solvedChunk_.compare_exchange_weak(first, chunk)) {
      }
    }
    out.GroupByShard();
  }
}

void Search::StoreShards() {
  const size_t keyBytes = key_.Bytes();
  // Nothing after the first solved position is needed: the search ends there.
  const size_t chunks = std::min(chunksUsed_, solvedChunk_.load() + 1);
  for (size_t s; (s = nextToStore_.fetch_add(1)) < kShards;) {
    if (Cancelled()) break;
    KeySet& shard = shards_[s];
    for (size_t c = 0; c < chunks && !full_.load(std::memory_order_relaxed); ++c) {
      ChunkOut& out = chunks_[c];
      const uint32_t end = out.shardStart[s + 1];
      for (uint32_t g = out.shardStart[s]; g < end; ++g) {
        // The slot of a key a few ahead asked for from memory while this one is added.
        if (g + kLookAhead < end) shard.Prefetch(out.hashes[out.byShard[g + kLookAhead]]);
        const uint32_t i = out.byShard[g];
        if (i >= out.firstSolved) continue;
        const auto added = shard.Add(out.keys.data() + i * keyBytes, out.hashes[i]);
        if (added == KeySet::Added::Full) {
          full_ = true;
          break;
        }
        out.fresh[i] = added == KeySet::Added::Fresh;
      }
    }
  }
}

void Search::CountNew() {
  for (size_t c; (c = nextToCount_.fetch_add(1)) < chunksUsed_;) {
    ChunkOut& out = chunks_[c];
    out.newCount = static_cast<size_t>(std::count(out.fresh.begin(), out.fresh.end(), 1));
  }
}

void Search::Decide(DepthList& next) {
  if (Cancelled()) {
    end_ = PieceEnd::Cancelled;
    return;
  }
  // The new positions in the order they were found, up to the first that is solved, or the
  // last the limit lets in.
  found_ = 0;
  for (size_t c = 0; c < chunksUsed_; ++c) {
    chunks_[c].firstNew = found_;
    found_ += chunks_[c].newCount;
  }
  room_ = static_cast<size_t>(std::max<int64_t>(0, limits_.maxPositions - positions_));
  if (full_) {
    end_ = PieceEnd::Full;
    return;
  }
  if (const size_t c = solvedChunk_.load(); c < chunksUsed_) {
    // The first solved position is always new: a solved position has no block, and the
    // search ends at the first.
    const ChunkOut& out = chunks_[c];
    const auto before = static_cast<size_t>(std::count(
        out.fresh.begin(), out.fresh.begin() + static_cast<ptrdiff_t>(out.firstSolved), 1));
    solved_ = {out.firstNew + before, c, out.firstSolved};
    end_ = PieceEnd::Solved;
    return;
  }
  taken_ = std::min(found_, room_);
  copyTo_ = next.Size();
  end_ = next.Extend(taken_) ? PieceEnd::Copied : PieceEnd::NoRoom;
}

void Search::CopyChunks(DepthList& next) {
  const size_t keyBytes = key_.Bytes();
  for (size_t c; (c = nextToCopy_.fetch_add(1)) < chunksUsed_;) {
    const ChunkOut& out = chunks_[c];
    size_t number = out.firstNew;
    for (size_t i = 0; i < out.Size() && number < taken_; ++i) {
      if (!out.fresh[i]) continue;
      next.Put(copyTo_ + number, out.keys.data() + i * keyBytes, out.parents[i]);
      ++number;
    }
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
  // Each thread makes its own engine, so that what it writes lies apart from the others'.
  expanders_.resize(static_cast<size_t>(pool_->Threads()));
  pool_->Run([this](int worker) {
    expanders_[static_cast<size_t>(worker)] =
        std::make_unique<Expander>(start_, key_, shards_.data(), limits_.checkKeys);
  });

  for (int depth = 0;; ++depth) {
    const DepthList& now = *depths_[static_cast<size_t>(depth)];
    if (now.Size() == 0) return Finish(SolveResult::Unsolvable, std::max(0, depth - 1));
    if (now.Size() >= kNoParent) return Finish(SolveResult::Unknown, depth);
    depths_.push_back(std::make_unique<DepthList>(key_.Bits(), now.Size(), budget_));
    DepthList& next = *depths_.back();
    for (size_t piece = 0; piece < now.Pieces(); ++piece) {
      Report(depth);
      switch (RunPiece(now, piece, next)) {
        case PieceEnd::Cancelled:
          return Finish(SolveResult::Cancelled, depth);
        case PieceEnd::Full:
          // The seen set is full: what it took is counted, and the search ends.
          positions_ += static_cast<int64_t>(std::min(found_, room_));
          return Finish(SolveResult::Unknown, depth);
        case PieceEnd::Solved: {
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
        case PieceEnd::NoRoom:
          return Finish(SolveResult::Unknown, depth);
        case PieceEnd::Copied:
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
