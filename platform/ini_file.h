// Initialisation files ("key=value" lines under "[section]" headers) read and written the way the
// Windows profile functions do: names compared without regard to case, other lines kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace merro {

// The integer of `key`: `defaultValue` when the file, the section or the key is missing or the
// value is empty; otherwise the leading decimal number of the value ("12abc" reads 12), and 0
// when the value does not start with one.
int32_t IniReadInt(const std::string& path, const std::string& section, const std::string& key,
                   int32_t defaultValue);

// The text of `key` (blanks around it and a pair of enclosing quotes taken off), or
// `defaultValue` when it is missing; at most `bufferSize` - 1 characters, as a buffer of
// `bufferSize` characters holds.
std::string IniReadString(const std::string& path, const std::string& section,
                          const std::string& key, const std::string& defaultValue,
                          size_t bufferSize);

// Sets `key` to `value`: in place when the key exists, else as a new last line of its section,
// else in a new section at the end of a new or existing file. Every other line stays as it was.
// The file is replaced through a temporary file beside it; false when that failed.
bool IniWriteString(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& value);

}  // namespace merro
