// Initialisation files ("key=value" lines under "[section]" headers) read and written the way the
// Windows profile functions do: names compared without regard to case, other lines kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/replace_file.h"

namespace merro {

// An initialisation file as read once: its lines, and whether it could be read at all.
class IniDocument {
 public:
  enum class Source {
    Missing,     // no file: an empty document, which a write creates
    Read,        // the file's lines
    Unreadable,  // a file that is there but cannot be read, or is no regular file: empty
  };

  // Reads the file at `path` in one go, without blocking on a FIFO or a device and without
  // throwing; a read error makes it Unreadable.
  static IniDocument Load(const std::string& path);

  Source source() const { return source_; }

  // The integer of `key`: `defaultValue` when the section or the key is missing or the value is
  // empty; otherwise the leading decimal number of the value ("12abc" reads 12), and 0 when the
  // value does not start with one.
  int32_t ReadInt(const std::string& section, const std::string& key, int32_t defaultValue) const;
  // The text of `key` (blanks around it and a pair of enclosing quotes taken off), or
  // `defaultValue` when it is missing; at most `bufferSize` - 1 characters, as a buffer of
  // `bufferSize` characters holds.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue, size_t bufferSize) const;

  // Sets `key` to `value`: in place when the key exists, else as a new last line of its section,
  // else in a new section at the end. Every other line stays as it was.
  void Set(const std::string& section, const std::string& key, const std::string& value);

  // The document as the bytes of a file.
  std::string Text() const;

 private:
  std::optional<std::string> Value(const std::string& section, const std::string& key) const;

  Source source_ = Source::Missing;
  std::vector<std::string> lines_;  // without their "\n"; a "\r" before it stays in the line
  bool crlf_ = false;               // the file ends its lines with "\r\n"
  bool endsInNewline_ = true;       // the last line has its line end
};

// Whether the program may replace the file at `path`: false for a file that exists but is no
// regular file, or that its owner made read-only (no write permission, or a mode that grants
// nobody writing). A missing file may be created.
bool IniFileWritable(const std::string& path);

// Writes `document` as the file at `path`, in one atomic replacement (links followed).
// "FILE: reason" when that failed; the old file is then unchanged.
Failure SaveIniDocument(const IniDocument& document, const std::string& path,
                        const ReplaceObserver& observer = {});

// One-key reading of a file, as IniDocument::Load(path) followed by ReadInt or ReadString.
int32_t IniReadInt(const std::string& path, const std::string& section, const std::string& key,
                   int32_t defaultValue);
std::string IniReadString(const std::string& path, const std::string& section,
                          const std::string& key, const std::string& defaultValue,
                          size_t bufferSize);

// Sets one key in the file, replacing the file atomically. A file that cannot be read or is not
// writable (IniFileWritable) is left exactly as it is; false then, and when the write failed.
bool IniWriteString(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& value);

}  // namespace merro
