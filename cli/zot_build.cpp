// `zot build`: compiles the text form of a game's levels into a game file under a password, with
// the side file of the levels' names and notes beside it.
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <istream>
#include <mutex>
#include <streambuf>
#include <string>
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

// The source text read in pieces through the file table, so that only a piece is held. A
// FIFO or a device is refused at once rather than waited on, as the file table opens only a
// regular file.
class SourceBuffer final : public std::streambuf {
 public:
  static constexpr size_t kPiece = size_t{1} << 20;

  // The system's reason when the file cannot be opened.
  Failure Open(const std::string& path) {
    if (auto failure = files_.OpenForReading(kGameHandle, path)) return failure;
    length_ = files_.Length(kGameHandle);
    return std::nullopt;
  }
  // The file came out shorter than it was when opened.
  bool Shortened() const { return shortened_; }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (at_ >= length_) return traits_type::eof();
    const auto count = static_cast<size_t>(std::min<int64_t>(kPiece, length_ - at_));
    piece_.resize(count);
    const int64_t got = files_.Read(kGameHandle, at_ + 1,
                                    std::span(reinterpret_cast<uint8_t*>(piece_.data()), count));
    if (got != static_cast<int64_t>(count)) {
      shortened_ = true;
      return traits_type::eof();
    }
    at_ += got;
    setg(piece_.data(), piece_.data(), piece_.data() + count);
    return traits_type::to_int_type(*gptr());
  }

 private:
  FileTable files_;
  int64_t length_ = 0;
  int64_t at_ = 0;
  bool shortened_ = false;
  std::vector<char> piece_;
};

// What the side file says of each level, with its record's checksum, worked out on a thread of
// its own while the next level is read and written: the checksum takes a multiplication after
// each cell, one after the other, and the par a search. A few levels at most wait for it, so
// that a moment the thread is not run costs the reading nothing.
class NoteWorker {
 public:
  NoteWorker() : thread_([this] { Serve(); }) {}
  NoteWorker(const NoteWorker&) = delete;
  NoteWorker& operator=(const NoteWorker&) = delete;
  ~NoteWorker() {
    {
      std::lock_guard lock(mutex_);
      waiting_.clear();
    }
    Finish();
  }

  void Add(levels::LevelText text) {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [&] { return waiting_.size() < kMostWaiting; });
    waiting_.push_back(std::move(text));
    work_.notify_one();
  }
  // Waits until every level given has its note and checksum.
  void Finish() {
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
  static constexpr size_t kMostWaiting = 8;

  void Serve() {
    for (;;) {
      levels::LevelText text;
      {
        std::unique_lock lock(mutex_);
        work_.wait(lock, [&] { return done_ || !waiting_.empty(); });
        if (waiting_.empty()) return;
        text = std::move(waiting_.front());
        waiting_.pop_front();
      }
      room_.notify_one();
      sums_.push_back(RecordChecksum(text.grid, static_cast<uint8_t>(text.timeByte)));
      notes_.push_back(NoteTextOf(text));
    }
  }

  std::vector<LevelNoteText> notes_;
  std::vector<uint64_t> sums_;
  std::mutex mutex_;
  std::condition_variable work_, room_;
  std::deque<levels::LevelText> waiting_;
  bool done_ = false;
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
  SourceBuffer buffer;
  if (auto failure = buffer.Open(source)) return FileFailure(source, *failure);
  std::istream in(&buffer);
  levels::LevelReader reader(in);

  // Each level parsed, checked and written before the next is read; only what the side file
  // says of each is kept.
  NoteWorker notes;
  std::string sourceError;
  const LevelSource next = [&](std::optional<GameLevel>& level) -> Failure {
    std::optional<levels::LevelText> text = reader.Next();
    if (buffer.Shortened())
      sourceError = "the file changed while it was read";
    else if (!reader.Error().empty())
      sourceError = reader.Error();
    if (!sourceError.empty()) return sourceError;
    if (!text) return std::nullopt;
    level = GameLevel{text->grid, static_cast<uint8_t>(text->timeByte)};
    notes.Add(std::move(*text));
    return std::nullopt;
  };
  if (auto error = BuildGameFile(next, password, output)) {
    if (!sourceError.empty()) return FileFailure(source, sourceError);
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
