// Whole-file replacement through an exclusive, locked temporary file renamed into place, and the
// cleaner of what killed writers left.
#include "platform/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <random>

namespace merro {

std::string SystemReason(int error) { return std::strerror(error); }

Failure SystemFailure(const std::string& path, int error) {
  return path + ": " + SystemReason(error);
}

namespace {

constexpr int kMaxLinks = 40;  // as the system's own limit on links in one path
constexpr size_t kSuffixLength = 6;
constexpr size_t kBufferSize = 1 << 20;
constexpr char kNoTempFile[] = "could not create a temporary file beside it";

std::string DirectoryPart(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NamePart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::mt19937& Random() {
  static std::mt19937 random{std::random_device{}()};
  return random;
}

std::string RandomSuffix() {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string suffix(kSuffixLength, 'a');
  for (char& c : suffix) c = kLetters[Random()() % (sizeof kLetters - 1)];
  return suffix;
}

std::string LogTempName(unsigned number) {
  char name[16];
  std::snprintf(name, sizeof name, "Log%04X.TMP", number & 0xFFFF);
  return name;
}

// Takes the lock that tells the cleaner a writer is alive: an open file description lock, which
// the logging file and its backup hold too, so one test covers them all.
bool LockForWriting(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Whether some open file holds a lock on `fd`'s file (either kind the program ever took).
bool LockedByAnother(int fd) {
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_GETLK, &probe) != 0 || probe.l_type != F_UNLCK) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return true;
  ::flock(fd, LOCK_UN);
  return false;
}

// Makes a new file in `directory`, locked before it has a name, under the first free name that
// `nameOf` gives; the descriptor, or -1 with errno set. A file system without nameless files
// gets the name at once and the lock right after.
int MakeLockedFile(const std::string& directory, const std::function<std::string(int)>& nameOf,
                   int attempts, std::string& path) {
  const int unnamed = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (unnamed >= 0) {
    LockForWriting(unnamed);
    const std::string self = "/proc/self/fd/" + std::to_string(unnamed);
    for (int i = 0; i < attempts; ++i) {
      path = (directory == "/" ? "" : directory) + "/" + nameOf(i);
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return unnamed;
      if (errno != EEXIST) break;
    }
    const int error = errno;
    ::close(unnamed);
    errno = error;
    if (error != ENOENT) return -1;  // /proc is not mounted: try the named way
  } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
    return -1;
  }
  for (int i = 0; i < attempts; ++i) {
    path = (directory == "/" ? "" : directory) + "/" + nameOf(i);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      LockForWriting(fd);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

// Writes all of `bytes` at `offset`; the errno of the failure, or 0.
int WriteAll(int fd, const uint8_t* bytes, int64_t count, int64_t offset) {
  while (count > 0) {
    const ssize_t n = ::pwrite(fd, bytes, static_cast<size_t>(count), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    bytes += n;
    count -= n;
    offset += n;
  }
  return 0;
}

constexpr int64_t kBlock = 4096;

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

// Copies a run of data inside the kernel, without passing it through this program. Returns the
// bytes copied before the file system refused (0 when it offers no such copy); `error` is set
// for a real failure.
int64_t CopyInKernel(int in, int64_t from, int64_t count, int out, int64_t to, int& error) {
  int64_t done = 0;
  error = 0;
  while (done < count) {
    off64_t inAt = from + done, outAt = to + done;
    const ssize_t n =
        ::copy_file_range(in, &inAt, out, &outAt, static_cast<size_t>(count - done), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Not offered between these files: the caller copies through a buffer.
      if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL &&
          errno != EBADF)
        error = errno;
      break;
    }
    if (n == 0) {
      error = EIO;  // the source became shorter while it was copied
      break;
    }
    done += n;
  }
  return done;
}

// Copies one run of the source's data.
int CopyData(int in, int64_t from, int64_t count, int out, int64_t to) {
  // At the same place within a block (Save, a copy), the kernel copies the data run as it
  // stands, as cp does; the source's holes are left out already. Shifted by a length that is no
  // multiple of a block (Insert, Delete), the buffer copy finds the blocks of zeros, so that a
  // sparse game stays sparse.
  if ((to - from) % kBlock == 0) {
    int error = 0;
    const int64_t copied = CopyInKernel(in, from, count, out, to, error);
    if (error) return error;
    from += copied;
    to += copied;
    count -= copied;
    if (count == 0) return 0;
  }
  std::vector<uint8_t> buffer(static_cast<size_t>(std::min<int64_t>(count, kBufferSize)));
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

}  // namespace

std::string FollowLinks(const std::string& path) {
  std::string current = path;
  for (int i = 0; i < kMaxLinks; ++i) {
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t n = ::readlink(current.c_str(), target.data(), PATH_MAX);
    if (n < 0) return current;  // no link (or nothing there): this is the file
    const std::string link(target.data(), static_cast<size_t>(n));
    // A relative target is relative to the link's own directory.
    current = link.front() == '/' || current.find('/') == std::string::npos
                  ? link
                  : DirectoryPart(current) + "/" + link;
  }
  return current;
}

bool IsReplacementName(const std::string& name, const std::string& fileName) {
  const size_t dotted = !name.empty() && name[0] == '.' ? 1 : 0;  // as older versions named it
  if (name.size() != dotted + fileName.size() + 1 + kSuffixLength) return false;
  if (name.compare(dotted, fileName.size(), fileName) != 0) return false;
  if (name[dotted + fileName.size()] != '.') return false;
  for (size_t i = dotted + fileName.size() + 1; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

bool IsLogTempName(const std::string& name) {
  if (name.size() != 11 || name.compare(0, 3, "Log") != 0 || name.compare(7, 4, ".TMP") != 0)
    return false;
  return std::all_of(name.begin() + 3, name.begin() + 7,
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

Failure CreateLockedLogTemp(const std::string& directory, LockedTempFile& made) {
  std::string dir = directory;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  if (dir.empty()) dir = "/";
  const unsigned start = Random()();
  made.fd = MakeLockedFile(
      dir, [start](int i) { return LogTempName(start + static_cast<unsigned>(i)); }, 0x10000,
      made.path);
  if (made.fd < 0) return SystemFailure(dir, errno);
  return std::nullopt;
}

Replacement::Replacement(const std::string& path, ReplaceOptions options)
    : shown_(path), target_(FollowLinks(path)), options_(std::move(options)) {
  int fd = -1;
  if (!options_.fixedTemp.empty()) {
    temp_ = options_.fixedTemp;
    ::unlink(temp_.c_str());
    fd = ::open(temp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) LockForWriting(fd);
  } else if (options_.naming == TempNaming::LogTemp) {
    LockedTempFile made;
    if (!CreateLockedLogTemp(DirectoryPart(target_), made)) fd = made.fd;
    temp_ = made.path;
  } else {
    const std::string name = NamePart(target_);
    fd = MakeLockedFile(
        DirectoryPart(target_), [&name](int) { return name + "." + RandomSuffix(); }, 100, temp_);
  }
  if (fd < 0) {
    reason_ = SystemReason(errno);
    error_ = shown_ + ": " + kNoTempFile + ": " + reason_;
    temp_.clear();
    return;
  }
  fd_ = fd;
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0) {
    // Owner and group can only be kept by a privileged user; the mode always.
    if (::fchown(fd_, st.st_uid, st.st_gid) != 0) { /* kept as the writing user's */
    }
    if (::fchmod(fd_, st.st_mode & 07777) != 0) {
      Fail(errno).Ignore();  // kept as Error()
      return;
    }
  }
  if (options_.observer) options_.observer(ReplaceStep::Created);
}

Replacement::~Replacement() { Discard(); }

void Replacement::Discard() {
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

Failure Replacement::Fail(int error) {
  if (!error_) {
    reason_ = SystemReason(error);
    error_ = shown_ + ": " + reason_;
  }
  Discard();
  return error_;
}

Failure Replacement::Flush() {
  if (error_) return error_;
  if (buffer_.empty()) return std::nullopt;
  if (int error = WriteAll(fd_, buffer_.data(), static_cast<int64_t>(buffer_.size()), written_))
    return Fail(error);
  written_ += static_cast<int64_t>(buffer_.size());
  buffer_.clear();
  return std::nullopt;
}

Failure Replacement::Append(std::span<const uint8_t> bytes) {
  if (error_) return error_;
  if (buffer_.size() + bytes.size() > kBufferSize) {
    if (auto failure = Flush()) return failure;
    if (bytes.size() > kBufferSize) {
      if (int error = WriteAll(fd_, bytes.data(), static_cast<int64_t>(bytes.size()), written_))
        return Fail(error);
      written_ += static_cast<int64_t>(bytes.size());
      return std::nullopt;
    }
  }
  if (buffer_.capacity() < kBufferSize) buffer_.reserve(kBufferSize);
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  return std::nullopt;
}

Failure Replacement::Append(std::string_view bytes) {
  return Append(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

Failure Replacement::AppendPieces(int source, const std::vector<FilePiece>& pieces) {
  if (auto failure = Flush()) return failure;
  if (!PiecesInside(source, pieces)) return Fail(EINVAL);
  for (const FilePiece& piece : pieces) {
    if (piece.count > 0) {
      if (int error = CopyRange(source, piece.from - 1, piece.count, fd_, written_))
        return Fail(error);
      written_ += piece.count;
    } else if (!piece.bytes.empty()) {
      if (auto failure = Append(piece.bytes)) return failure;
      if (auto failure = Flush()) return failure;
    }
  }
  return std::nullopt;
}

Failure Replacement::WriteAt(int64_t offset, std::span<const uint8_t> bytes) {
  if (auto failure = Flush()) return failure;
  if (int error = WriteAll(fd_, bytes.data(), static_cast<int64_t>(bytes.size()), offset))
    return Fail(error);
  written_ = std::max(written_, offset + static_cast<int64_t>(bytes.size()));
  return std::nullopt;
}

void Replacement::StartWriteBack() {
  if (fd_ < 0 || !options_.durable || written_ <= writeBackFrom_) return;
  // A failure is no failure of the replacement: Commit's flush writes what this did not.
  ::sync_file_range(fd_, writeBackFrom_, written_ - writeBackFrom_, SYNC_FILE_RANGE_WRITE);
  writeBackFrom_ = written_;
}

Failure Replacement::Commit() {
  if (auto failure = Flush()) return failure;
  // The full length, so that a source's holes at the end stay holes of the new file.
  if (::ftruncate(fd_, written_) != 0) return Fail(errno);
  const ReplaceObserver& observer = options_.observer;
  if (observer) observer(ReplaceStep::Written);
  if (options_.durable) {
    // The data reaches the disk before the name points at it: after a crash the old or the new.
    if (::fsync(fd_) != 0) return Fail(errno);
    if (observer) observer(ReplaceStep::Synced);
  }
  // Renamed while still open and locked, so that no cleaner takes it for a stale one.
  bool exchanged = false;
  if (!options_.durable)
    exchanged =
        ::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) == 0;
  if (!exchanged && ::rename(temp_.c_str(), target_.c_str()) != 0) return Fail(errno);
  if (exchanged) ::unlink(temp_.c_str());  // the old file, now under the temporary name
  temp_.clear();
  committed_ = true;
  if (observer) observer(ReplaceStep::Renamed);
  if (options_.durable) {
    const int dir = ::open(DirectoryPart(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);  // the rename itself; too late to refuse the replacement
      ::close(dir);
    }
  }
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) {
    reason_ = SystemReason(errno);
    error_ = shown_ + ": " + reason_;
  }
  return error_;
}

Failure ReplaceFile(const std::string& path, std::string_view bytes,
                    const ReplaceObserver& observer) {
  Replacement replacement(path, ReplaceOptions{.observer = observer});
  if (auto failure = replacement.Append(bytes)) return failure;
  return replacement.Commit();
}

Failure ReplaceFileFromPieces(const std::string& source, const std::string& target,
                              const std::vector<FilePiece>& pieces, ReplaceOptions options) {
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return SystemFailure(source, errno);
  Replacement replacement(target, std::move(options));
  Failure failure = replacement.AppendPieces(in, pieces);
  ::close(in);
  if (failure) return failure;
  return replacement.Commit();
}

Failure ReplaceFileWithCopy(const std::string& source, const std::string& target,
                            ReplaceOptions options) {
  struct stat st {};
  if (::stat(source.c_str(), &st) != 0) return SystemFailure(source, errno);
  if (!S_ISREG(st.st_mode)) return SystemFailure(source, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  std::vector<FilePiece> whole;
  if (st.st_size > 0) whole.push_back(FilePiece{1, st.st_size, {}});
  return ReplaceFileFromPieces(source, target, whole, std::move(options));
}

namespace {

void RemoveStaleIn(const std::string& directory, const std::string& fileName) {
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!IsReplacementName(name, fileName) && !IsLogTempName(name)) continue;
    const std::string path = directory + "/" + name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        !LockedByAnother(fd))
      ::unlink(path.c_str());
    ::close(fd);
  }
  ::closedir(dir);
}

}  // namespace

void RemoveStaleReplacements(const std::string& path) {
  const std::string target = FollowLinks(path);
  RemoveStaleIn(DirectoryPart(path), NamePart(path));
  if (target != path) RemoveStaleIn(DirectoryPart(target), NamePart(target));
}

}  // namespace merro
