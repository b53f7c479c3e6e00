// `zot build`: compiles the text form of a game's levels into a game file under a password, with
// the side file of the levels' names and notes beside it.
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/zot_arguments.h"
#include "cli/zot_commands.h"
#include "cli/zot_messages.h"
#include "game/game_builder.h"
#include "game/game_file.h"
#include "game/level_notes.h"
#include "game/level_text.h"
#include "game/notes_builder.h"
#include "platform/files.h"

namespace merro {

namespace {

// The source text read in pieces through the file table, so that only a piece is held (and a
// line longer than one), its lines seen where they lie in the piece rather than copied out one
// by one. A FIFO or a device is refused at once rather than waited on, as the file table opens
// only a regular file.
class SourceLines {
 public:
  static constexpr size_t kPiece = size_t{1} << 16;  // read faster than larger ones

  // The system's reason when the file cannot be opened.
  Failure Open(const std::string& path) {
    if (auto failure = files_.OpenForReading(kGameHandle, path)) return failure;
    length_ = files_.Length(kGameHandle);
    return std::nullopt;
  }
  // The file came out shorter than it was when opened.
  bool Shortened() const { return shortened_; }

  // The next line without its line end, good until the next call; nothing at the end. A last
  // line without a line end is a line.
  std::optional<std::string_view> Next() {
    for (;;) {
      const char* begin = buffer_.data() + begin_;
      const void* newline = begin_ < end_ ? std::memchr(begin, '\n', end_ - begin_) : nullptr;
      if (newline) {
        const auto length = static_cast<size_t>(static_cast<const char*>(newline) - begin);
        begin_ += length + 1;
        return std::string_view(begin, length);
      }
      if (!ReadPiece()) break;
    }
    if (begin_ == end_) return std::nullopt;
    const std::string_view last(buffer_.data() + begin_, end_ - begin_);
    begin_ = end_;
    return last;
  }

 private:
  // The next piece after what is left of the last: false at the end of the file, or where it
  // came out shorter (then nothing of the piece is read).
  bool ReadPiece() {
    if (at_ >= length_ || shortened_) return false;
    if (begin_ > 0) {  // a line begun: to the front, moved once however long it grows
      std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
      end_ -= begin_;
      begin_ = 0;
    }
    const auto count = static_cast<size_t>(std::min<int64_t>(kPiece, length_ - at_));
    if (buffer_.size() < end_ + count) buffer_.resize(end_ + count);
    const int64_t got = files_.Read(
        kGameHandle, at_ + 1, std::span(reinterpret_cast<uint8_t*>(buffer_.data() + end_), count));
    if (got != static_cast<int64_t>(count)) {
      shortened_ = true;
      return false;
    }
    at_ += got;
    end_ += count;
    return true;
  }

  FileTable files_;
  int64_t length_ = 0;
  int64_t at_ = 0;
  bool shortened_ = false;
  std::vector<char> buffer_;
  size_t begin_ = 0, end_ = 0;  // what of the buffer is not yet given
};

// What the side file says of each level, with its record's checksum, worked out on a thread of
// its own while the next levels are read and written. The levels go to the thread in batches,
// each with one lock and one wake-up rather than one for each level, and it sums their
// checksums four side by side (RecordChecksums). A few batches at most wait for it, so that a
// moment the thread is not run costs the reading nothing. The levels' storage goes round
// between the two threads, so that none is allocated or copied per level.
class NoteWorker {
 public:
  NoteWorker() : thread_([this] { Serve(); }) {}
  NoteWorker(const NoteWorker&) = delete;
  NoteWorker& operator=(const NoteWorker&) = delete;
  ~NoteWorker() {
    filling_.clear();
    {
      std::lock_guard lock(mutex_);
      waiting_.clear();
    }
    Finish();
  }

  // The level the reader gave last: its name, note and solution are taken from `text` (which
  // gets other storage back), its cells from the reader (likewise). Returns its record, which
  // stays as it is until the next call.
  RecordBytes Add(levels::LevelText& text, levels::LevelReader& reader) {
    if (filling_.size() == kBatch) Hand();
    if (spare_.empty()) spare_.push_back(std::make_unique<Work>());
    std::unique_ptr<Work>& work = filling_.emplace_back(std::move(spare_.back()));
    spare_.pop_back();
    std::swap(work->text.name, text.name);
    std::swap(work->text.note, text.note);
    std::swap(work->text.solution, text.solution);
    work->text.timeByte = text.timeByte;
    const levels::MapCells cells = reader.Cells();
    work->width = cells.width;
    work->height = cells.height;
    reader.ExchangeCells(work->cells);
    return work->Record();
  }
  // Waits until every level given has its note and checksum.
  void Finish() {
    if (!filling_.empty()) Hand();
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    work_.notify_one();
    if (thread_.joinable()) thread_.join();
  }
  // Once finished: in the order the levels were given.
  const std::vector<LevelNoteText>& Notes() const { return notes_; }
  const std::vector<uint64_t>& Checksums() const { return sums_; }

 private:
  static constexpr size_t kBatch = 16;
  static constexpr size_t kMostWaiting = 2;  // batches

  struct Work {
    levels::LevelText text;  // without its grid
    int width = 0, height = 0;
    std::vector<uint8_t> cells;  // the first width x height bytes
    RecordBytes Record() const {
      return {width,
              height,
              {cells.data(), static_cast<size_t>(width) * height},
              static_cast<uint8_t>(text.timeByte)};
    }
  };
  using Batch = std::vector<std::unique_ptr<Work>>;

  // Gives the thread the batch being filled, and takes back the storage of the levels it is
  // done with.
  void Hand() {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [&] { return waiting_.size() < kMostWaiting; });
    waiting_.push_back(std::move(filling_));
    filling_.clear();
    for (auto& work : done_with_) spare_.push_back(std::move(work));
    done_with_.clear();
    lock.unlock();
    work_.notify_one();
  }

  void Serve() {
    std::vector<RecordBytes> records;
    for (;;) {
      Batch batch;
      {
        std::unique_lock lock(mutex_);
        work_.wait(lock, [&] { return done_ || !waiting_.empty(); });
        if (waiting_.empty()) return;
        batch = std::move(waiting_.front());
        waiting_.pop_front();
      }
      room_.notify_one();
      records.clear();
      for (const auto& work : batch) records.push_back(work->Record());
      for (const uint64_t sum : RecordChecksums(records)) sums_.push_back(sum);
      for (const auto& work : batch) {
        const RecordBytes record = work->Record();
        notes_.push_back(NoteTextOf(work->text, {record.width, record.height, record.cells}));
      }
      std::lock_guard lock(mutex_);
      for (auto& work : batch) done_with_.push_back(std::move(work));
    }
  }

  // The reading thread's alone.
  Batch filling_;
  Batch spare_;
  // Shared, under the mutex.
  std::mutex mutex_;
  std::condition_variable work_, room_;
  std::deque<Batch> waiting_;
  Batch done_with_;
  bool done_ = false;
  // The thread's alone until it has finished.
  std::vector<LevelNoteText> notes_;
  std::vector<uint64_t> sums_;
  std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace

int ZotBuild(const std::vector<std::string>& args) {
  const ZotArguments read(args, {"--password"});
  const std::vector<std::string>& files = read.Operands(2, 2);
  const std::string& source = files[0];
  const std::string& output = files[1];
  const std::string& password = read.Value("--password");
  if (password.size() != kPasswordLength)
    return FileFailure(output, "the password has exactly 8 characters");
  SourceLines lines;
  if (auto failure = lines.Open(source)) return FileFailure(source, *failure);
  levels::LevelReader reader([&lines] { return lines.Next(); });

  // Each level parsed, checked and written before the next is read; only what the side file
  // says of each is kept.
  NoteWorker notes;
  levels::LevelText text;
  std::string sourceError;
  const RecordSource next = [&](std::optional<RecordBytes>& record) -> Failure {
    const bool read = reader.NextCells(text);
    if (lines.Shortened())
      sourceError = "the file changed while it was read";
    else if (!reader.Error().empty())
      sourceError = reader.Error();
    if (!sourceError.empty()) return sourceError;
    if (!read) return std::nullopt;
    record = notes.Add(text, reader);
    return std::nullopt;
  };
  if (auto error = BuildGameFile(next, password, output)) {
    // A write that failed before the source did is the failure (the builder says which).
    if (!sourceError.empty() && *error == sourceError) return FileFailure(source, sourceError);
    std::fprintf(stderr, "zot: %s\n", error->c_str());
    return kExitRefused;
  }
  notes.Finish();
  if (auto error = BuildLevelNotes(notes.Notes(), notes.Checksums(), output)) {
    std::fprintf(stderr, "zot: %s\n", error->c_str());
    return kExitRefused;
  }
  std::printf("zot: %s: %zu levels written\n", output.c_str(), notes.Notes().size());
  return 0;
}

}  // namespace merro
