// Reading and writing initialisation files line by line, keeping every line not written to.
#include "platform/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace merro {

namespace {

constexpr char kBlanks[] = " \t\r";

std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  const size_t last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// The file as lines without their "\n"; a "\r" before it stays part of the line.
struct Lines {
  std::vector<std::string> lines;
  bool crlf = false;          // the file ends its lines with "\r\n"
  bool endsInNewline = true;  // the last line has its line end
};

std::optional<Lines> ReadLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Lines result;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      result.lines.push_back(text.substr(start));
      result.endsInNewline = false;
      break;
    }
    result.lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  result.crlf = !result.lines.empty() && !result.lines[0].empty() && result.lines[0].back() == '\r';
  return result;
}

// "[name]": the section's name; nothing for any other line.
std::optional<std::string> SectionName(const std::string& line) {
  const std::string t = Trim(line);
  if (t.empty() || t[0] != '[') return std::nullopt;
  const size_t close = t.find(']');
  return Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
}

bool IsComment(const std::string& trimmed) { return !trimmed.empty() && trimmed[0] == ';'; }

// "key=value": the key's name; nothing for headers, comments and lines without "=".
std::optional<std::string> KeyName(const std::string& line) {
  const std::string t = Trim(line);
  if (t.empty() || t[0] == '[' || IsComment(t)) return std::nullopt;
  const size_t eq = t.find('=');
  if (eq == std::string::npos) return std::nullopt;
  return Trim(t.substr(0, eq));
}

struct Found {
  std::optional<size_t> header;  // the line of the section's header
  std::optional<size_t> key;     // the line of the key inside it
  size_t lastEntry = 0;          // the last non-blank line of the section
};

// The first section of that name and the first line of the key in it.
Found Find(const std::vector<std::string>& lines, const std::string& section,
           const std::string& key) {
  Found found;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (auto name = SectionName(lines[i])) {
      if (found.header) break;
      if (SameName(*name, section)) found.header = found.lastEntry = i;
      continue;
    }
    if (!found.header) continue;
    if (!Trim(lines[i]).empty()) found.lastEntry = i;
    if (!found.key) {
      auto name = KeyName(lines[i]);
      if (name && SameName(*name, key)) found.key = i;
    }
  }
  return found;
}

std::optional<std::string> ValueOf(const std::string& path, const std::string& section,
                                   const std::string& key) {
  auto file = ReadLines(path);
  if (!file) return std::nullopt;
  const Found found = Find(file->lines, section, key);
  if (!found.key) return std::nullopt;
  const std::string& line = file->lines[*found.key];
  std::string value = Trim(line.substr(line.find('=') + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return value;
}

bool WriteWhole(const std::string& path, const std::string& text) {
  std::string pattern = path + ".XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return false;
  struct stat st {};
  ::fchmod(fd, ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
  size_t done = 0;
  bool ok = true;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(pattern.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(pattern.c_str());
  return ok;
}

}  // namespace

int32_t IniReadInt(const std::string& path, const std::string& section, const std::string& key,
                   int32_t defaultValue) {
  const auto value = ValueOf(path, section, key);
  if (!value || value->empty()) return defaultValue;
  // The system's reading: an optional sign, then decimal digits for as long as they go; the
  // number wraps at 32 bits as the system's does.
  size_t i = 0;
  bool negative = false;
  if ((*value)[i] == '-' || (*value)[i] == '+') negative = (*value)[i++] == '-';
  uint32_t number = 0;
  for (; i < value->size() && std::isdigit(static_cast<unsigned char>((*value)[i])); ++i)
    number = number * 10u + static_cast<uint32_t>((*value)[i] - '0');
  if (negative) number = 0u - number;
  return static_cast<int32_t>(number);
}

std::string IniReadString(const std::string& path, const std::string& section,
                          const std::string& key, const std::string& defaultValue,
                          size_t bufferSize) {
  if (bufferSize == 0) return {};
  std::string value = ValueOf(path, section, key).value_or(defaultValue);
  if (value.size() > bufferSize - 1) value.resize(bufferSize - 1);
  return value;
}

bool IniWriteString(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& value) {
  Lines file = ReadLines(path).value_or(Lines{});
  const std::string cr = file.crlf ? "\r" : "";
  const Found found = Find(file.lines, section, key);
  const std::string entry = key + "=" + value + cr;
  const size_t originalCount = file.lines.size();
  bool appendedAtEnd = false;
  if (found.key) {
    // Keep the key as the file spells it.
    std::string& line = file.lines[*found.key];
    line = Trim(line.substr(0, line.find('='))) + "=" + value + cr;
  } else if (found.header) {
    appendedAtEnd = found.lastEntry + 1 == originalCount;
    file.lines.insert(file.lines.begin() + static_cast<std::ptrdiff_t>(found.lastEntry) + 1, entry);
  } else {
    appendedAtEnd = true;
    file.lines.push_back("[" + section + "]" + cr);
    file.lines.push_back(entry);
  }
  std::string text;
  for (size_t i = 0; i < file.lines.size(); ++i) {
    text += file.lines[i];
    // A last line that had no line end gets one only when lines now follow it.
    if (i + 1 < file.lines.size() || file.endsInNewline || appendedAtEnd) text += '\n';
  }
  return WriteWhole(path, text);
}

}  // namespace merro
