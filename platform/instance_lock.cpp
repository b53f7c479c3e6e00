// The instance lock: an advisory lock on a file in the writable directory, which the system
// releases when the process ends however it ends.
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace merro {

namespace {

constexpr char kLockName[] = "merrozot.lock";

}  // namespace

InstanceLock::InstanceLock(std::string directory) {
  if (directory.empty() || directory.back() != '/') directory += '/';
  path_ = directory + kLockName;
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    acquired_ = true;
    return;
  }
  int result;
  do {
    result = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  acquired_ = result == 0 || errno != EWOULDBLOCK;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace merro
