// Files by number over POSIX file descriptors, with pread and pwrite at 1-based positions.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace merro {

namespace {

// Keeps a fixed table of slots, each with a descriptor, its path and a remembered position, and
// turns 1-based positions into file offsets for pread and pwrite, so the descriptor's own offset
// plays no part there. Open, OpenLocked and OpenForReading go through OpenRegular, which admits
// regular files only, while Adopt takes a descriptor as it is. Close empties a slot again, and a
// slot with a negative fd counts as closed. An empty Failure means success. The free functions
// after the table work on paths and share no state with it.
std::string ErrorText(int error) { return std::strerror(error); }

// PathOf returns a reference, so a handle out of range needs a string that outlives the call.
const std::string kNoPath;

constexpr char kNotRegular[] = "Not a regular file";

// Opens `path` without blocking on a FIFO or a device, and keeps the descriptor only for a
// regular file: anything else (a directory, a FIFO, /dev/zero) is refused at once with the
// reason. -1 with `error` set on failure.
int OpenRegular(const std::string& path, int flags, std::string& error) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = ErrorText(errno);
    return -1;
  }
  struct stat st {};
  // When fstat fails, st is still zeroed, so S_ISDIR is false and the reason becomes kNotRegular.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? ErrorText(EISDIR) : kNotRegular;
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

FileTable::~FileTable() {
  for (int h = 0; h < kHandles; ++h) Close(h);
}

const FileTable::Slot* FileTable::SlotOf(int handle) const {
  if (handle < 0 || handle >= kHandles) return nullptr;
  return &slots_[handle];
}

Failure FileTable::Open(int handle, const std::string& path) {
  if (handle < 0 || handle >= kHandles) return std::string("Bad file number");
  // The old file goes before the new one is tried, so a failed open leaves the handle closed, not
  // on its former file.
  Close(handle);
  std::string error;
  const int fd = OpenRegular(path, O_RDWR | O_CREAT, error);
  if (fd < 0) return error;
  slots_[handle] = Slot{fd, path};
  return std::nullopt;
}

Failure FileTable::OpenLocked(int handle, const std::string& path) {
  // Success here also proves `handle` is in range, which the direct indexing of slots_ below
  // relies on.
  if (auto error = Open(handle, path)) return error;
  // The zeroed struct matters: open file description locks require l_pid to be 0.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // the whole file, however long it grows
  if (::fcntl(slots_[handle].fd, F_OFD_SETLK, &lock) != 0) {
    // Saved first because Close may overwrite errno.
    const int error = errno;
    Close(handle);
    // F_OFD_SETLK does not wait: a conflicting lock is reported at once, as either of these two
    // errors.
    if (error == EAGAIN || error == EACCES) return std::string(kFileLockedText);
    return ErrorText(error);
  }
  return std::nullopt;
}

Failure FileTable::OpenForReading(int handle, const std::string& path) {
  if (handle < 0 || handle >= kHandles) return std::string("Bad file number");
  Close(handle);
  std::string error;
  const int fd = OpenRegular(path, O_RDONLY, error);
  if (fd < 0) return error;
  slots_[handle] = Slot{fd, path};
  return std::nullopt;
}

// Ownership of `fd` passes here in every case: even when the handle is out of range, the
// descriptor is closed and the caller must not use it again.
void FileTable::Adopt(int handle, int fd, const std::string& path) {
  if (handle < 0 || handle >= kHandles) {
    ::close(fd);
    return;
  }
  Close(handle);
  slots_[handle] = Slot{fd, path};
}

void FileTable::Close(int handle) {
  if (handle < 0 || handle >= kHandles) return;
  Slot& slot = slots_[handle];
  if (slot.fd >= 0) ::close(slot.fd);
  // The fresh Slot also clears the path and puts the position back to 1.
  slot = Slot{};
}

bool FileTable::IsOpen(int handle) const {
  const Slot* slot = SlotOf(handle);
  return slot && slot->fd >= 0;
}

const std::string& FileTable::PathOf(int handle) const {
  const Slot* slot = SlotOf(handle);
  return slot ? slot->path : kNoPath;
}

int64_t FileTable::Length(int handle) const {
  const Slot* slot = SlotOf(handle);
  if (!slot || slot->fd < 0) return 0;
  struct stat st {};
  if (fstat(slot->fd, &st) != 0) return 0;
  return st.st_size;
}

uint8_t FileTable::Get(int handle, int64_t position) const {
  // Read leaves its buffer untouched for a closed handle or a position below 1, so this zero is
  // then the result.
  uint8_t byte = 0;
  Read(handle, position, std::span<uint8_t>(&byte, 1));
  return byte;
}

Failure FileTable::Put(int handle, int64_t position, uint8_t byte) {
  return Write(handle, position, std::span<const uint8_t>(&byte, 1));
}

int64_t FileTable::Read(int handle, int64_t position, std::span<uint8_t> out) const {
  const Slot* slot = SlotOf(handle);
  if (!slot || slot->fd < 0 || position < 1) return 0;
  int64_t done = 0;
  while (done < static_cast<int64_t>(out.size())) {
    // Reading 4 bytes at position 9 of a 10-byte file asks for offset 8 and gets 2, then asks for
    // offset 10 and gets 0, which ends the loop; the other 2 bytes are zeroed and 2 is returned.
    ssize_t n = ::pread(slot->fd, out.data() + done, out.size() - done, position - 1 + done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  // Bytes past the end of the file read as zero.
  std::memset(out.data() + done, 0, out.size() - done);
  return done;
}

Failure FileTable::Write(int handle, int64_t position, std::span<const uint8_t> bytes) {
  const Slot* slot = SlotOf(handle);
  if (!slot || slot->fd < 0 || position < 1) return std::string("Bad file number");
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::pwrite(slot->fd, bytes.data() + done, bytes.size() - done, position - 1 + done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return SystemFailure(slot->path, errno);
    // A write of nothing sets no errno, so a reason is supplied, and the loop cannot spin.
    if (n == 0) return SystemFailure(slot->path, ENOSPC);
    done += n;
  }
  return std::nullopt;
}

Failure FileTable::Truncate(int handle, int64_t length) {
  const Slot* slot = SlotOf(handle);
  if (!slot || slot->fd < 0) return std::string("Bad file number");
  if (::ftruncate(slot->fd, length) != 0) return SystemFailure(slot->path, errno);
  return std::nullopt;
}

Failure FileTable::Sync(int handle) {
  const Slot* slot = SlotOf(handle);
  if (!slot || slot->fd < 0) return std::string("Bad file number");
  if (::fsync(slot->fd) != 0) return SystemFailure(slot->path, errno);
  return std::nullopt;
}

bool FileTable::StillNamedBy(int handle, const std::string& path) const {
  const Slot* slot = SlotOf(handle);
  struct stat held {
  }, named{};
  if (!slot || slot->fd < 0 || ::fstat(slot->fd, &held) != 0) return false;
  if (::stat(path.c_str(), &named) != 0) return false;
  // Device and inode together identify a file, so a new file renamed onto the same path compares
  // unequal.
  return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

int64_t FileTable::Position(int handle) const {
  const Slot* slot = SlotOf(handle);
  return slot ? slot->position : 1;
}

void FileTable::SetPosition(int handle, int64_t position) {
  if (handle < 0 || handle >= kHandles) return;
  slots_[handle].position = position;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool WriteProtected(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  return (st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

bool FileMissing(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  // ENOTDIR means that a part of the path is a file, so nothing can lie beneath it.
  return errno == ENOENT || errno == ENOTDIR;
}

Failure CopyFile(const std::string& from, const std::string& to) {
  std::string openError;
  const int in = OpenRegular(from, O_RDONLY, openError);
  if (in < 0) return openError;
  int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) {
    int e = errno;
    ::close(in);
    return ErrorText(e);
  }
  std::vector<char> buffer(1 << 20);
  Failure error;
  for (;;) {
    ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = ErrorText(errno);
      break;
    }
    if (n == 0) break;
    ssize_t written = 0;
    while (written < n) {
      ssize_t w = ::write(out, buffer.data() + written, n - written);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        error = ErrorText(errno);
        break;
      }
      written += w;
    }
    // The break above leaves only the inner loop; this one ends the copy.
    if (error) break;
  }
  ::close(in);
  // Some write errors appear only at close; an earlier error is kept in preference.
  if (::close(out) != 0 && !error) error = ErrorText(errno);
  return error;
}

Failure RenameFile(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return ErrorText(errno);
  return std::nullopt;
}

Failure DeleteFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return ErrorText(errno);
  return std::nullopt;
}

}  // namespace merro
