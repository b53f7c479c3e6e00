// Reading and writing initialisation files line by line, keeping every line not written to.
#include "platform/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "platform/files.h"
#include "platform/number_text.h"

namespace merro {

namespace {

// Holds an initialisation file as a list of raw lines, so that a change touches one entry and the
// rest is written back as it was read. Load splits the text and notes its line-end style, Find
// locates a section and key for both Value and Set, and Text joins the lines again for
// SaveIniDocument. Names are compared without regard to case, and the first match counts. The free
// Ini functions load the file afresh on each call, so several reads are cheaper through one
// IniDocument.
constexpr char kBlanks[] = " \t\r";
constexpr size_t kReadChunk = 1 << 16;

std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  const size_t last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

// The parameters are unsigned char because std::tolower is undefined for negative values other
// than EOF, which a plain char above 127 could give.
bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// The whole file; nothing with `missing` set when there is none, nothing with it clear when it
// is there but cannot be read. O_NONBLOCK keeps a FIFO from holding the program up; only a
// regular file is read.
std::optional<std::string> ReadWholeFile(const std::string& path, bool& missing) {
  missing = false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    missing = errno == ENOENT || errno == ENOTDIR;
    return std::nullopt;
  }
  std::optional<std::string> text;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    // Set before reading, so an empty file yields an empty string and not "nothing", which Load
    // would take for unreadable.
    text.emplace();
    // The size is only a hint; the loop reads until the end, even if the file has grown since.
    text->reserve(static_cast<size_t>(st.st_size));
    std::string chunk(kReadChunk, '\0');
    for (;;) {
      const ssize_t n = ::read(fd, chunk.data(), chunk.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        text.reset();
        break;
      }
      if (n == 0) break;
      text->append(chunk.data(), static_cast<size_t>(n));
    }
  }
  ::close(fd);
  return text;
}

// "[name]": the section's name; nothing for any other line.
std::optional<std::string> SectionName(const std::string& line) {
  const std::string t = Trim(line);
  if (t.empty() || t[0] != '[') return std::nullopt;
  const size_t close = t.find(']');
  // For "[ab]" the bracket is at 3, so 2 characters are taken from index 1. Without a closing
  // bracket the rest of the line is the name, and "[]" gives an empty name that still counts as a
  // header.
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
      // The next header ends the section, so a later section of the same name is not searched.
      if (found.header) break;
      if (SameName(*name, section)) found.header = found.lastEntry = i;
      continue;
    }
    if (!found.header) continue;
    // Goes on after the key is found. Comments count as entries, blank lines do not, so a new key
    // lands before the blank lines that separate sections.
    if (!Trim(lines[i]).empty()) found.lastEntry = i;
    if (!found.key) {
      auto name = KeyName(lines[i]);
      if (name && SameName(*name, key)) found.key = i;
    }
  }
  return found;
}

}  // namespace

IniDocument IniDocument::Load(const std::string& path) {
  IniDocument document;
  bool missing = false;
  const std::optional<std::string> text = ReadWholeFile(path, missing);
  if (!text) {
    // IniWriteString depends on this distinction: it may create a missing file but must not
    // overwrite an unreadable one.
    document.source_ = missing ? Source::Missing : Source::Unreadable;
    return document;
  }
  document.source_ = Source::Read;
  size_t start = 0;
  while (start < text->size()) {
    const size_t end = text->find('\n', start);
    if (end == std::string::npos) {
      document.lines_.push_back(text->substr(start));
      // "a\nb" ends here with "b" as its last line, while "a\n" leaves the loop with the single
      // line "a" and the flag unchanged.
      document.endsInNewline_ = false;
      break;
    }
    document.lines_.push_back(text->substr(start, end - start));
    start = end + 1;
  }
  const auto& lines = document.lines_;
  // The first line alone decides the style for new entries. Lines read keep their own '\r', which
  // Trim drops when they are examined.
  document.crlf_ = !lines.empty() && !lines[0].empty() && lines[0].back() == '\r';
  return document;
}

std::optional<std::string> IniDocument::Value(const std::string& section,
                                              const std::string& key) const {
  const Found found = Find(lines_, section, key);
  if (!found.key) return std::nullopt;
  const std::string& line = lines_[*found.key];
  std::string value = Trim(line.substr(line.find('=') + 1));
  // One matching pair of quotes is removed after trimming, so blanks inside them survive; a lone
  // quote stays because of the size check.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return value;
}

int32_t IniDocument::ReadInt(const std::string& section, const std::string& key,
                             int32_t defaultValue) const {
  const auto value = Value(section, key);
  // A key with nothing after "=" counts as absent here, whereas ReadString returns the empty text.
  if (!value || value->empty()) return defaultValue;
  return LeadingInt32(*value);
}

std::string IniDocument::ReadString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, size_t bufferSize) const {
  if (bufferSize == 0) return {};
  std::string value = Value(section, key).value_or(defaultValue);
  // A bufferSize of 5 keeps at most 4 bytes, and the default is cut in the same way.
  if (value.size() > bufferSize - 1) value.resize(bufferSize - 1);
  return value;
}

void IniDocument::Set(const std::string& section, const std::string& key,
                      const std::string& value) {
  const std::string cr = crlf_ ? "\r" : "";
  const Found found = Find(lines_, section, key);
  const std::string entry = key + "=" + value + cr;
  const size_t originalCount = lines_.size();
  bool appendedAtEnd = false;
  if (found.key) {
    // Keep the key as the file spells it.
    std::string& line = lines_[*found.key];
    line = Trim(line.substr(0, line.find('='))) + "=" + value + cr;
  } else if (found.header) {
    // With lines "[A]", "x=1", "", "[B]", a new key for A has lastEntry 1 and is inserted at index
    // 2, before the blank line; 2 is not the count of 4, so the file's ending is left alone.
    appendedAtEnd = found.lastEntry + 1 == originalCount;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(found.lastEntry) + 1, entry);
  } else {
    appendedAtEnd = true;
    lines_.push_back("[" + section + "]" + cr);
    lines_.push_back(entry);
  }
  // A last line that had no line end gets one only when lines now follow it.
  endsInNewline_ = endsInNewline_ || appendedAtEnd;
}

std::string IniDocument::Text() const {
  std::string text;
  for (size_t i = 0; i < lines_.size(); ++i) {
    text += lines_[i];
    if (i + 1 < lines_.size() || endsInNewline_) text += '\n';
  }
  return text;
}

bool IniFileWritable(const std::string& path) {
  const std::string target = FollowLinks(path);
  struct stat st {};
  // A file that does not exist yet counts as writable, since saving can create it.
  if (::stat(target.c_str(), &st) != 0) return errno == ENOENT;
  return S_ISREG(st.st_mode) && !WriteProtected(target);
}

Failure SaveIniDocument(const IniDocument& document, const std::string& path,
                        const ReplaceObserver& observer) {
  return ReplaceFile(path, document.Text(), observer);
}

int32_t IniReadInt(const std::string& path, const std::string& section, const std::string& key,
                   int32_t defaultValue) {
  return IniDocument::Load(path).ReadInt(section, key, defaultValue);
}

std::string IniReadString(const std::string& path, const std::string& section,
                          const std::string& key, const std::string& defaultValue,
                          size_t bufferSize) {
  return IniDocument::Load(path).ReadString(section, key, defaultValue, bufferSize);
}

bool IniWriteString(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& value) {
  IniDocument document = IniDocument::Load(path);
  // An unreadable file loads with no lines, so saving it would replace its contents with just the
  // new entry.
  if (document.source() == IniDocument::Source::Unreadable || !IniFileWritable(path)) return false;
  document.Set(section, key, value);
  // An empty Failure means the save succeeded, hence the negation.
  return !SaveIniDocument(document, path);
}

}  // namespace merro
