// Files by number: open files addressed by handle, read and written at 1-based byte positions,
// and the few whole-file operations (exists, copy, rename, delete, temporary names).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/failure.h"

namespace merro {

// The file handles with fixed roles.
inline constexpr int kGameHandle = 1;      // the open game, or the working copy
inline constexpr int kScratchHandle = 2;   // the scratch file, or a file being saved
inline constexpr int kLogHandle = 3;       // the logging file, for reading
inline constexpr int kLogWriteHandle = 4;  // the logging file, for appending
inline constexpr int kLogTempHandle = 5;   // a temporary file while logs are deleted
inline constexpr int kBackupHandle = 6;    // the logging file's backup

class FileTable {
 public:
  static constexpr int kHandles = 8;

  FileTable() = default;
  FileTable(const FileTable&) = delete;
  FileTable& operator=(const FileTable&) = delete;
  ~FileTable();

  // Opens `path` for reading and writing as `handle`, creating it when missing. Returns the
  // system's description of the error when that fails. A handle already open is closed first.
  // Only a regular file is opened: a directory, a FIFO or a device is refused at once, without
  // waiting on it.
  Failure Open(int handle, const std::string& path);
  // Opens an existing file for reading only.
  Failure OpenForReading(int handle, const std::string& path);
  // Opens `path` for reading and writing as `Open` does, and locks it against writing by other
  // programs (an open file description lock on the whole file, released when the handle closes).
  // Another program may still read it. When another open file holds a lock on it, the file is
  // not opened and the error is kFileLockedText.
  Failure OpenLocked(int handle, const std::string& path);
  // Takes over `fd`, an open descriptor of `path`, as `handle` (a handle already open is closed).
  void Adopt(int handle, int fd, const std::string& path);
  void Close(int handle);
  bool IsOpen(int handle) const;
  const std::string& PathOf(int handle) const;

  // Length of the open file in bytes (0 when the handle is closed).
  int64_t Length(int handle) const;
  // One byte at a 1-based position; 0 past the end of the file.
  uint8_t Get(int handle, int64_t position) const;
  // Writes one byte at a 1-based position, as Write does.
  Failure Put(int handle, int64_t position, uint8_t byte);
  // Reads bytes from a 1-based position; returns how many were there to read.
  int64_t Read(int handle, int64_t position, std::span<uint8_t> out) const;
  // Writes bytes at a 1-based position: "PATH: reason" when that failed (a full disk, a file
  // too large), and what part went out stays written.
  Failure Write(int handle, int64_t position, std::span<const uint8_t> bytes);
  // Cuts the file to `length` bytes. "PATH: reason" when that failed.
  Failure Truncate(int handle, int64_t length);
  // Writes what the system still holds of the file to the disk. "PATH: reason" when that failed.
  Failure Sync(int handle);
  // Whether `path` still names the file open as `handle` (links followed): false when the file
  // was removed or another file was put in its place.
  bool StillNamedBy(int handle, const std::string& path) const;

  // The handle's current position, 1-based: 1 after opening, kept until set again. The file
  // table itself never moves it; readers and writers at positions ignore it.
  int64_t Position(int handle) const;
  void SetPosition(int handle, int64_t position);

 private:
  struct Slot {
    int fd = -1;
    std::string path;
    int64_t position = 1;
  };
  const Slot* SlotOf(int handle) const;
  std::array<Slot, kHandles> slots_{};
};

// The error text of OpenLocked when another program holds the file.
inline constexpr char kFileLockedText[] =
    "Another program is using the file and holds a lock on it.";

bool FileExists(const std::string& path);
// Whether the file at `path` may not be written: its mode lets no one write it, or this user may
// not. The mode counts as well as the permission, so that a file its owner made read-only stays
// so for a program running with more rights than the owner (as root). False when nothing is there.
bool WriteProtected(const std::string& path);
// True when nothing, or only a directory, is at `path`. A path the system refuses to examine
// (a directory on it may not be searched) is not missing: opening it tells the real reason.
bool FileMissing(const std::string& path);
// Each returns the system's description of the error when it fails. CopyFile copies only from a
// regular file, as FileTable::Open opens only one.
Failure CopyFile(const std::string& from, const std::string& to);
Failure RenameFile(const std::string& from, const std::string& to);
Failure DeleteFile(const std::string& path);

// The hidden attribute has no meaning on this system; kept so that callers read as they do.
inline void SetHidden(const std::string&) {}
inline void ClearAttributes(const std::string&) {}

// Directory part and file part of a path with the native separator.
inline constexpr char kPathSeparator = '/';

}  // namespace merro
