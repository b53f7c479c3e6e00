// Whole-file writes over POSIX: pieces copied with their holes kept, renames for atomicity.
#include "platform/file_pieces.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/replace_file.h"

namespace merro {

namespace {

std::string ErrorText(int error) { return std::strerror(error); }

// A file descriptor closed on every way out.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now, so that a failing close (a late write error) is seen.
  int Close() {
    const int result = fd_ >= 0 ? ::close(fd_) : 0;
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// Writes all of `bytes` at `offset`; the errno of the failure, or 0.
int WriteAll(int fd, const uint8_t* bytes, int64_t count, int64_t offset) {
  while (count > 0) {
    const ssize_t n = ::pwrite(fd, bytes, static_cast<size_t>(count), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    bytes += n;
    count -= n;
    offset += n;
  }
  return 0;
}

constexpr int64_t kBlock = 4096;
constexpr int64_t kChunk = 1 << 20;

bool IsZero(const uint8_t* bytes, int64_t count) {
  static const uint8_t zeros[kBlock] = {};
  for (; count > 0; bytes += kBlock, count -= kBlock)
    if (std::memcmp(bytes, zeros, static_cast<size_t>(std::min(count, kBlock))) != 0) return false;
  return true;
}

// Writes `count` bytes to offset `to` of `out`, a file that holds nothing there yet, leaving out
// every block of the target that would be all zeros: it stays a hole. So a sparse game stays
// sparse however often its records are shifted by lengths that are no multiple of a block.
int WriteSparse(int out, const uint8_t* bytes, int64_t count, int64_t to) {
  int64_t runStart = -1;  // offset in `bytes` where a run of blocks to write begins
  int64_t at = 0;
  while (at < count) {
    const int64_t blockEnd = std::min(count, (to + at) / kBlock * kBlock + kBlock - to);
    const bool zero = IsZero(bytes + at, blockEnd - at);
    if (!zero && runStart < 0) runStart = at;
    if (zero && runStart >= 0) {
      if (int error = WriteAll(out, bytes + runStart, at - runStart, to + runStart)) return error;
      runStart = -1;
    }
    at = blockEnd;
  }
  if (runStart >= 0) return WriteAll(out, bytes + runStart, count - runStart, to + runStart);
  return 0;
}

// Copies one run of the source's data.
int CopyData(int in, int64_t from, int64_t count, int out, int64_t to) {
  std::vector<uint8_t> buffer(static_cast<size_t>(std::min(count, kChunk)));
  while (count > 0) {
    const ssize_t n = ::pread(in, buffer.data(), std::min<size_t>(buffer.size(), count), from);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;  // the source became shorter while it was copied
    if (int error = WriteSparse(out, buffer.data(), n, to)) return error;
    from += n;
    to += n;
    count -= n;
  }
  return 0;
}

// Copies `count` bytes of `in` from offset `from` to offset `to` of `out`, a file that holds
// nothing there yet: only the source's data runs are read, its holes are skipped and stay holes.
// (cp does the same for a whole file; nothing offers it for a range moved to another offset.)
int CopyRange(int in, int64_t from, int64_t count, int out, int64_t to) {
  const int64_t end = from + count;
  int64_t at = from;
  while (at < end) {
    off_t data = ::lseek(in, at, SEEK_DATA);
    if (data < 0 && errno == ENXIO) break;                                   // only a hole is left
    if (data < 0) return CopyData(in, at, end - at, out, to + (at - from));  // no hole support
    if (data >= end) break;
    off_t hole = ::lseek(in, data, SEEK_HOLE);
    if (hole < 0 || hole > end) hole = end;
    if (int error = CopyData(in, data, hole - data, out, to + (data - from))) return error;
    at = hole;
  }
  return 0;
}

// Writes the pieces into the empty file `out`, and gives it its full length (trailing holes).
int WritePieces(int in, int out, const std::vector<FilePiece>& pieces) {
  int64_t to = 0;
  for (const FilePiece& piece : pieces) {
    if (piece.count > 0) {
      if (int error = CopyRange(in, piece.from - 1, piece.count, out, to)) return error;
      to += piece.count;
    } else if (!piece.bytes.empty()) {
      if (int error = WriteAll(out, piece.bytes.data(), piece.bytes.size(), to)) return error;
      to += static_cast<int64_t>(piece.bytes.size());
    }
  }
  if (::ftruncate(out, to) != 0) return errno;
  return 0;
}

// Whether the source holds every byte the pieces take from it.
bool PiecesInside(int in, const std::vector<FilePiece>& pieces) {
  struct stat st {};
  if (::fstat(in, &st) != 0) return false;
  for (const FilePiece& piece : pieces)
    if (piece.count < 0 ||
        (piece.count > 0 && (piece.from < 1 || piece.from - 1 + piece.count > st.st_size)))
      return false;
  return true;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::optional<std::string> WriteFileFromPieces(const std::string& source, const std::string& target,
                                               const std::vector<FilePiece>& pieces) {
  Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) return ErrorText(errno);
  if (!PiecesInside(in.get(), pieces)) return ErrorText(EINVAL);
  ::unlink(target.c_str());
  Fd out(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (out.get() < 0) return ErrorText(errno);
  int error = WritePieces(in.get(), out.get(), pieces);
  if (out.Close() != 0 && !error) error = errno;
  if (error) {
    ::unlink(target.c_str());
    return ErrorText(error);
  }
  return std::nullopt;
}

std::optional<std::string> MoveOver(const std::string& from, const std::string& target) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
    ::unlink(from.c_str());
    return std::nullopt;
  }
  // No old file to exchange with, or a file system without exchange: a plain rename.
  if (::rename(from.c_str(), target.c_str()) != 0) return ErrorText(errno);
  return std::nullopt;
}

std::optional<std::string> ReplaceFileWithCopy(const std::string& source,
                                               const std::string& target) {
  // A link is followed: the file it names is replaced, the link stays.
  const std::string place = FollowLinks(target);
  struct stat old {};
  const bool existed = ::stat(place.c_str(), &old) == 0;

  Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) return ErrorText(errno);
  struct stat src {};
  if (::fstat(in.get(), &src) != 0) return ErrorText(errno);

  const std::filesystem::path path(place);
  std::string temp = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  if (path.parent_path().empty()) temp = "." + path.filename().string() + ".XXXXXX";
  Fd out(::mkostemp(temp.data(), O_CLOEXEC));
  if (out.get() < 0) return ErrorText(errno);

  const std::vector<FilePiece> whole = {FilePiece{1, src.st_size, {}}};
  int error = src.st_size > 0 ? WritePieces(in.get(), out.get(), whole) : 0;
  if (!error) {
    if (existed) {
      // Owner and group can only be kept by a privileged user; the mode always.
      if (::fchown(out.get(), old.st_uid, old.st_gid) != 0) { /* kept as the saving user's */
      }
      if (::fchmod(out.get(), old.st_mode & 07777) != 0) error = errno;
    } else if (::fchmod(out.get(), NewFileMode()) != 0) {
      error = errno;
    }
  }
  // The data reaches the disk before the name points at it: after a crash the old or the new.
  if (!error && ::fsync(out.get()) != 0) error = errno;
  if (out.Close() != 0 && !error) error = errno;
  if (!error && ::rename(temp.c_str(), place.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(temp.c_str());
    return ErrorText(error);
  }
  Fd dir(::open(path.parent_path().empty() ? "." : path.parent_path().c_str(),
                O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());  // the rename itself; too late to refuse the save
  return std::nullopt;
}

}  // namespace merro
