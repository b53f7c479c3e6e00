// Replacing a file as a whole, the one way every rewrite of a user's file goes: a new file made
// and locked beside the target, written, flushed to the disk and renamed over the file the path
// names (links followed, so a link stays a link), with the old file's mode; any failure or kill
// leaves the old version or the new one. And the removal of what a killed writer left.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/failure.h"

namespace merro {

// The file a path names once every symbolic link on the way has been followed; the path as
// given when it is no link. A dangling link gives the path the link points to.
std::string FollowLinks(const std::string& path);

// The steps of a replacement, in order, for tests that stop a writer between two of them.
enum class ReplaceStep { Created, Written, Synced, Renamed };
using ReplaceObserver = std::function<void(ReplaceStep)>;

// How the temporary file is named.
enum class TempNaming {
  BesideTarget,  // the target's name, "." and six letters or digits
  LogTemp,       // "Log", four hexadecimal digits and ".TMP": the logging file's temporary files
};

struct ReplaceOptions {
  TempNaming naming = TempNaming::BesideTarget;
  // A fixed path for the temporary file instead (the editor's scratch file, which the program
  // alone uses): a leftover of that name is removed first.
  std::string fixedTemp{};
  // False for a file that does not outlive the program's run (the editor's working copy): it is
  // not flushed to the disk, and it is exchanged with the old file rather than renamed over it,
  // since a rename over a file makes ext4 write the whole new file out first.
  bool durable = true;
  ReplaceObserver observer{};
};

// One piece of a file being built: `count` bytes of the source from its 1-based position
// `from`, or, when `count` is 0, the given bytes.
struct FilePiece {
  int64_t from = 1;
  int64_t count = 0;
  std::span<const uint8_t> bytes;
};

// A replacement in progress. The temporary file is created exclusively and locked (an open file
// description lock, which the cleaner respects) before it has a name, and given the old file's
// mode (a new file gets the usual one). Write it with Append and AppendPieces (or through
// Descriptor()), then Commit() puts it in the target's place; without a commit it is removed.
// Failures name the path as the caller gave it, never the temporary file.
class Replacement {
 public:
  explicit Replacement(const std::string& path, ReplaceOptions options = {});
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  ~Replacement();

  // The first failure so far: "PATH: could not create a temporary file beside it: reason" when
  // it could not be made, "PATH: reason" for a write.
  const Failure& Error() const { return error_; }
  // The system's reason alone, for messages that name the file themselves.
  const std::string& Reason() const { return reason_; }
  // Whether the temporary file was made (false: the failure is that one).
  bool Created() const { return fd_ >= 0 || committed_; }
  const std::string& TempPath() const { return temp_; }
  const std::string& Target() const { return target_; }
  int Descriptor() const { return fd_; }

  // Adds bytes at the end of what is written so far (buffered).
  Failure Append(std::span<const uint8_t> bytes);
  Failure Append(std::string_view bytes);
  // Adds pieces of the open file `source`; the source's holes stay holes.
  Failure AppendPieces(int source, const std::vector<FilePiece>& pieces);
  // Writes bytes at a 0-based offset of what is written so far.
  Failure WriteAt(int64_t offset, std::span<const uint8_t> bytes);
  // Sets the disk writing what has reached the file so far, without waiting for it: a large
  // file written in pieces while other work goes on then leaves Commit's flush only the last
  // pieces to wait for. (Only a start: Commit still waits for all of it.)
  void StartWriteBack();

  // Flushes the new file to the disk and renames it over the target. On failure the target is
  // unchanged and the temporary file gone.
  Failure Commit();

 private:
  Failure Flush();
  Failure Fail(int error);
  void Discard();
  std::string shown_;   // the path as given, for the messages
  std::string target_;  // the file it names
  std::string temp_;
  ReplaceOptions options_;
  int fd_ = -1;
  int64_t written_ = 0;        // bytes in the file, the buffer not counted
  int64_t writeBackFrom_ = 0;  // where the disk was not yet set writing
  std::vector<uint8_t> buffer_;
  Failure error_;
  std::string reason_;
  bool committed_ = false;
};

// Writes `bytes` as the new content of `path` through a Replacement.
Failure ReplaceFile(const std::string& path, std::string_view bytes,
                    const ReplaceObserver& observer = {});
// Copies `source` over `target` through a Replacement (holes kept).
Failure ReplaceFileWithCopy(const std::string& source, const std::string& target,
                            ReplaceOptions options = {});
// Builds `target` anew from pieces of `source` through a Replacement.
Failure ReplaceFileFromPieces(const std::string& source, const std::string& target,
                              const std::vector<FilePiece>& pieces, ReplaceOptions options = {});

// Removes the temporary files that a writer of `path` left when it was killed: beside the file
// (and beside a link's target), every name a Replacement gives, the dotted one that older
// versions gave and the logging file's "LogXXXX.TMP"; only regular files owned by this user that
// no living writer holds locked.
void RemoveStaleReplacements(const std::string& path);

// Whether `name` is the name of a Replacement's temporary file for the file named `fileName`
// ("NAME.XXXXXX", or ".NAME.XXXXXX" as older versions named it).
bool IsReplacementName(const std::string& name, const std::string& fileName);
// Whether `name` is the logging file's kind of temporary name, "LogXXXX.TMP".
bool IsLogTempName(const std::string& name);

// Creates, exclusively and locked as a Replacement's file is, a new empty file in `directory`
// named "Log" + four hexadecimal digits + ".TMP", and returns its path and open descriptor; the
// failure "DIRECTORY: reason" when none could be made. (The logging file's backup.)
struct LockedTempFile {
  std::string path;
  int fd = -1;
};
Failure CreateLockedLogTemp(const std::string& directory, LockedTempFile& made);

}  // namespace merro
