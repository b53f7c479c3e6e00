// Replacing a file as a whole: a new file beside it, renamed into place, so that any failure or
// kill leaves the old version or the new one; and the removal of what a killed writer left.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace merro {

// The file a path names once every symbolic link on the way has been followed; the path as
// given when it is no link. A dangling link gives the path the link points to.
std::string FollowLinks(const std::string& path);

// The steps of a replacement, in order, for tests that stop a writer between two of them.
enum class ReplaceStep { Created, Written, Synced, Renamed };
using ReplaceObserver = std::function<void(ReplaceStep)>;

// A new file created exclusively beside the file that `path` names (links followed, so that a
// link stays a link), named after that file plus "." and six characters, locked for as long as
// this object lives, and given the old file's mode. Write it through TempPath(), then Commit()
// puts it in the file's place; without a commit it is removed.
class Replacement {
 public:
  explicit Replacement(const std::string& path);
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  ~Replacement();

  // "FILE: reason" when the temporary file could not be made.
  const std::optional<std::string>& Error() const { return error_; }
  const std::string& TempPath() const { return temp_; }
  const std::string& Target() const { return target_; }
  int Descriptor() const { return fd_; }

  // Flushes the new file to the disk and renames it over the target. "FILE: reason" on failure,
  // with the target unchanged and the temporary file gone.
  std::optional<std::string> Commit(const ReplaceObserver& observer = {});

 private:
  void Discard();
  std::string target_;
  std::string temp_;
  int fd_ = -1;
  std::optional<std::string> error_;
};

// Writes `bytes` as the new content of `path` through a Replacement. "FILE: reason" on failure,
// with the old file unchanged and no temporary left.
std::optional<std::string> ReplaceFile(const std::string& path, std::string_view bytes,
                                       const ReplaceObserver& observer = {});

// Removes the temporary files that a writer of `path` left when it was killed: regular files
// named as a Replacement names them, beside the file (and beside a link's target), owned by this
// user and locked by no living writer.
void RemoveStaleReplacements(const std::string& path);

// Whether `name` is the name of a Replacement's temporary file for the file named `fileName`.
bool IsReplacementName(const std::string& name, const std::string& fileName);

}  // namespace merro
