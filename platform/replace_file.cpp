// Whole-file replacement through an exclusive, locked temporary file renamed into place.
#include "platform/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace merro {

namespace {

constexpr int kMaxLinks = 40;  // as the system's own limit on links in one path
constexpr char kSuffixPattern[] = "XXXXXX";
constexpr size_t kSuffixLength = sizeof kSuffixPattern - 1;

std::string Failure(const std::string& path, int error) {
  return path + ": " + std::strerror(error);
}

std::string DirectoryPart(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NamePart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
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
  if (name.size() != fileName.size() + 1 + kSuffixLength) return false;
  if (name.compare(0, fileName.size(), fileName) != 0 || name[fileName.size()] != '.') return false;
  for (size_t i = fileName.size() + 1; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

Replacement::Replacement(const std::string& path) : target_(FollowLinks(path)) {
  std::string pattern = target_ + "." + kSuffixPattern;
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) {
    error_ = Failure(target_, errno);
    return;
  }
  temp_ = pattern;
  // The lock tells RemoveStaleReplacements that a writer is alive.
  ::flock(fd_, LOCK_EX | LOCK_NB);
  struct stat st {};
  ::fchmod(fd_, ::stat(target_.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
}

Replacement::~Replacement() { Discard(); }

void Replacement::Discard() {
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::optional<std::string> Replacement::Commit(const ReplaceObserver& observer) {
  if (error_) return error_;
  if (::fsync(fd_) != 0) {
    const std::string failure = Failure(temp_, errno);
    Discard();
    return failure;
  }
  if (observer) observer(ReplaceStep::Synced);
  // Renamed while still open and locked, so that no cleaner takes it for a stale one.
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    const std::string failure = Failure(target_, errno);
    Discard();
    return failure;
  }
  temp_.clear();
  if (observer) observer(ReplaceStep::Renamed);
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) return Failure(target_, errno);
  return std::nullopt;
}

std::optional<std::string> ReplaceFile(const std::string& path, std::string_view bytes,
                                       const ReplaceObserver& observer) {
  Replacement replacement(path);
  if (replacement.Error()) return replacement.Error();
  if (observer) observer(ReplaceStep::Created);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(replacement.Descriptor(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Failure(replacement.TempPath(), n < 0 ? errno : ENOSPC);
    done += static_cast<size_t>(n);
  }
  if (observer) observer(ReplaceStep::Written);
  return replacement.Commit(observer);
}

namespace {

void RemoveStaleIn(const std::string& directory, const std::string& fileName) {
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!IsReplacementName(name, fileName)) continue;
    const std::string path = directory + "/" + name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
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
