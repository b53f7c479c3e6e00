// One running instance per writable directory: a lock file beside the files it guards (the
// settings, the working copy, the scratch file), held for the life of the program.
#pragma once

#include <string>

namespace merro {

class InstanceLock {
 public:
  // Tries to take the lock of `directory`, the program's writable directory. Another copy of the
  // program that writes there is refused however it was started (another login, another
  // runtime directory), since the lock lives with the files and not with the session.
  explicit InstanceLock(std::string directory);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // False when another instance holds the lock. When the lock file cannot be made at all the
  // program runs anyway: being unable to tell is no reason to refuse the player.
  bool Acquired() const { return acquired_; }
  const std::string& Path() const { return path_; }

 private:
  int fd_ = -1;
  bool acquired_ = false;
  std::string path_;
};

}  // namespace merro
