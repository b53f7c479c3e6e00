// The game file builder: records and header through a Replacement.
#include "game/game_builder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "game/game_file.h"
#include "game/pass_code.h"
#include "platform/files.h"

namespace merro {

namespace {

constexpr char kNotRegular[] = "Not a regular file";

std::string Refusal(const std::string& path, const char* reason) { return path + ": " + reason; }

void AppendRecord(const RecordBytes& record, std::vector<uint8_t>& bytes) {
  bytes.push_back(static_cast<uint8_t>(record.width));
  bytes.push_back(static_cast<uint8_t>(record.height));
  bytes.insert(bytes.end(), record.cells.begin(), record.cells.end());
  bytes.push_back(record.timeByte);
  bytes.push_back(static_cast<uint8_t>(record.width));
  bytes.push_back(static_cast<uint8_t>(record.height));
}

// The pieces of a game written on a thread of their own, the disk set writing each as soon as
// it is written, while the next levels are read and checked: the copying into the file and the
// file system's work for the disk then cost the reading nothing. The pieces' storage goes round
// between the two threads.
class PieceWriter {
 public:
  explicit PieceWriter(Replacement& replacement)
      : replacement_(replacement), thread_([this] { Serve(); }) {}
  PieceWriter(const PieceWriter&) = delete;
  PieceWriter& operator=(const PieceWriter&) = delete;
  ~PieceWriter() { Finish().Ignore(); }

  // Hands `piece` over to be written, and gives back an empty one to fill; waits while
  // kMostWaiting are still being written. The first failure of a piece handed over before, if
  // any (the pieces after it are not written).
  Failure Write(std::vector<uint8_t>& piece) {
    {
      std::unique_lock lock(mutex_);
      room_.wait(lock, [&] { return error_ || unwritten_ < kMostWaiting; });
      if (error_) return error_;
      waiting_.push_back(std::move(piece));
      ++unwritten_;
      piece.clear();
      if (!spare_.empty()) {
        piece = std::move(spare_.back());
        spare_.pop_back();
      }
    }
    work_.notify_one();
    return std::nullopt;
  }
  // Waits until every piece handed over is written; the first failure.
  Failure Finish() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    work_.notify_one();
    if (thread_.joinable()) thread_.join();
    return error_;
  }

 private:
  static constexpr int kMostWaiting = 2;

  void Serve() {
    for (;;) {
      std::vector<uint8_t> piece;
      {
        std::unique_lock lock(mutex_);
        work_.wait(lock, [&] { return done_ || !waiting_.empty(); });
        if (waiting_.empty()) return;
        piece = std::move(waiting_.front());
        waiting_.pop_front();
      }
      Failure error = replacement_.Append(piece);
      if (!error) replacement_.StartWriteBack();
      piece.clear();
      {
        std::lock_guard lock(mutex_);
        if (error && !error_) error_ = std::move(error);
        --unwritten_;
        spare_.push_back(std::move(piece));
      }
      room_.notify_one();
    }
  }

  Replacement& replacement_;
  std::mutex mutex_;
  std::condition_variable work_, room_;
  std::deque<std::vector<uint8_t>> waiting_;
  std::vector<std::vector<uint8_t>> spare_;
  int unwritten_ = 0;
  Failure error_;
  bool done_ = false;
  std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace

Failure BuildGameFile(const std::vector<GameLevel>& levels, const std::string& password,
                      const std::string& output, const ReplaceObserver& observer) {
  if (levels.size() > static_cast<size_t>(kMaxGameLevels))
    return output + ": a game holds at most " + std::to_string(kMaxGameLevels) + " levels, not " +
           std::to_string(levels.size());
  size_t at = 0;
  std::vector<uint8_t> cells;
  return BuildGameFile(
      [&](std::optional<RecordBytes>& record) -> Failure {
        if (at == levels.size()) return std::nullopt;
        const GameLevel& level = levels[at++];
        const std::vector<int16_t>& codes = level.grid.Cells();
        cells.resize(codes.size());
        std::transform(codes.begin(), codes.end(), cells.begin(),
                       [](int16_t cell) { return static_cast<uint8_t>(cell); });
        record = RecordBytes{level.grid.Width(), level.grid.Height(), cells, level.timeByte};
        return std::nullopt;
      },
      password, output, observer);
}

Failure BuildGameFile(const RecordSource& next, const std::string& password,
                      const std::string& output, const ReplaceObserver& observer) {
  // Only a regular file is replaced: a directory, a FIFO or a device in its place is refused;
  // and, as the editor's Save refuses it, a game made read-only.
  const std::string target = FollowLinks(output);
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode))
      return Refusal(output, S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : kNotRegular);
    if (WriteProtected(target)) return Refusal(output, std::strerror(EACCES));
  }

  RemoveStaleReplacements(output);
  Replacement replacement(output, ReplaceOptions{.observer = observer});
  if (replacement.Error()) return replacement.Error();
  const std::string& temp = replacement.TempPath();

  // Written in pieces of about a megabyte: few calls, and little held. A failure of the source
  // or of the count waits for the pieces before it: a failed write among them is the first
  // failure, as it would be were each piece written before the next levels are read.
  PieceWriter writer(replacement);
  const auto failure = [&writer](Failure failure) -> Failure {
    if (auto error = writer.Finish()) return error;
    return failure;
  };
  std::vector<uint8_t> bytes(kPasswordLength, 0);
  int64_t written = 0;
  for (;;) {
    std::optional<RecordBytes> record;
    if (auto error = next(record)) return failure(error);
    if (!record) break;
    if (++written > kMaxGameLevels) {
      // Counted to the end for the message, without writing.
      for (;;) {
        std::optional<RecordBytes> more;
        if (auto error = next(more)) return failure(error);
        if (!more) break;
        ++written;
      }
      return failure(output + ": a game holds at most " + std::to_string(kMaxGameLevels) +
                     " levels, not " + std::to_string(written));
    }
    AppendRecord(*record, bytes);
    if (bytes.size() >= (size_t{1} << 20)) {
      if (auto error = writer.Write(bytes)) return failure(error);
    }
  }
  if (auto error = writer.Write(bytes)) return failure(error);
  if (auto error = writer.Finish()) return error;
  // The password header last, since its scrambling reads the finished level area.
  if (auto error = replacement.WriteAt(0, {})) return error;  // everything on the file
  FileTable files;
  if (files.OpenForReading(kGameHandle, temp))
    return Refusal(output, "the written game does not read back");
  const int count = CountLevels(files, kGameHandle);
  if (count != written) return Refusal(output, "the written game does not read back");
  const std::string scrambled = ScramblePassword(files, count, password, true);
  files.Close(kGameHandle);
  if (scrambled.size() != static_cast<size_t>(kPasswordLength))
    return Refusal(output, "the password has exactly 8 characters");
  if (auto error = replacement.WriteAt(
          0, std::span(reinterpret_cast<const uint8_t*>(scrambled.data()), scrambled.size())))
    return error;
  return replacement.Commit();
}

}  // namespace merro
