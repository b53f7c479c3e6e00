// Real file-system faults for tests that run as root: a disk that takes no more bytes, and the
// permission checks that root normally skips.
//
// No space: RLIMIT_FSIZE makes the kernel refuse every write past the limit (EFBIG, with
// SIGXFSZ ignored) exactly where a full disk would refuse it, in whatever file is written.
// No permission: root's writes into a read-only directory succeed because of the capability
// CAP_DAC_OVERRIDE; taking it (and its companions) out of this thread's effective set makes the
// mode bits count again, and putting it back restores root. A tiny tmpfs would need a mount,
// which a test cannot count on.
#pragma once

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace merro {

class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;
  ~ScopedFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

class ScopedPermissionChecks {
 public:
  ScopedPermissionChecks() {
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    header_.pid = 0;
    if (syscall(SYS_capget, &header_, old_) != 0) return;
    __user_cap_data_struct reduced[2] = {old_[0], old_[1]};
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
      reduced[cap / 32].effective &= ~(1u << (cap % 32));
    active_ = syscall(SYS_capset, &header_, reduced) == 0;
  }
  ScopedPermissionChecks(const ScopedPermissionChecks&) = delete;
  ScopedPermissionChecks& operator=(const ScopedPermissionChecks&) = delete;
  ~ScopedPermissionChecks() {
    if (active_) syscall(SYS_capset, &header_, old_);
  }

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct old_[2]{};
  bool active_ = false;
};

// Makes a directory read-only for its lifetime (and writable again afterwards, for cleanup).
class ScopedReadOnlyDirectory {
 public:
  explicit ScopedReadOnlyDirectory(std::string path) : path_(std::move(path)) {
    chmod(path_.c_str(), 0555);
  }
  ScopedReadOnlyDirectory(const ScopedReadOnlyDirectory&) = delete;
  ScopedReadOnlyDirectory& operator=(const ScopedReadOnlyDirectory&) = delete;
  ~ScopedReadOnlyDirectory() { chmod(path_.c_str(), 0755); }

 private:
  std::string path_;
};

}  // namespace merro
