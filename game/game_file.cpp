// Reading and writing game files: the size-chain scan, level records and the password header.
#include "game/game_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

namespace merro {

int CountLevels(const FileTable& files, int handle) {
  const int64_t length = files.Length(handle);
  int64_t a = kFirstLevelPos;
  int count = 0;
  uint8_t size[2];
  while (a + 1 < length) {
    // A long file of small records (a disk image of zeros) would otherwise be walked for minutes.
    if (count == kMaxLevelCount) return -1;
    files.Read(handle, a, size);
    a += RecordSize(size[0], size[1]);
    ++count;
  }
  if (a != length + 1 || count < 1) return -1;
  return count;
}

uint8_t LoadLevel(FileTable& files, int64_t pos, Level& level, Level::ElementLayer layer) {
  // The record is read into the level's own, whose size from the level before is the guess at
  // this one's (the levels of a game mostly share a size, and Start loads the same level
  // again): one read where it is right, the rest read after it where it is short. What lies
  // past the end of a damaged file reads as 0.
  std::vector<uint8_t>& record = level.record;
  const size_t guess = std::max(record.size(), kRecordHeader);
  record.resize(guess);
  files.Read(kGameHandle, pos, record);
  const auto size = static_cast<size_t>(RecordSize(record[0], record[1]));
  record.resize(size);
  if (size > guess)
    files.Read(kGameHandle, pos + static_cast<int64_t>(guess),
               std::span<uint8_t>(record.data() + guess, size - guess));
  uint8_t timeByte = 0;
  if (level.UseRecord(timeByte, layer)) {
    const size_t cells = static_cast<size_t>(record[0]) * record[1];
    // A game that may not be written keeps its marks in the file; they are off in memory.
    const std::span<const uint8_t> unmarked(level.record.data() + kRecordHeader, cells);
    files.Write(kGameHandle, pos + 2, unmarked).Ignore();
  }
  return timeByte;
}

Failure WriteLevel(FileTable& files, int handle, int64_t pos, const Grid& grid, uint8_t timeByte) {
  return files.Write(handle, pos, EncodeLevelRecord(grid, timeByte));
}

int64_t NextRecordPos(const FileTable& files, int handle, int64_t pos) {
  uint8_t size[2];
  files.Read(handle, pos, size);
  return pos + RecordSize(size[0], size[1]);
}

int64_t PreviousRecordPos(const FileTable& files, int handle, int64_t pos) {
  if (pos <= kFirstLevelPos) return pos;
  uint8_t size[2];
  files.Read(handle, pos - 2, size);
  return pos - RecordSize(size[0], size[1]);
}

std::string ReadPasswordHeader(const FileTable& files) {
  // Reopening the game by its path, as the closing and reopening of handle 1 would, could read
  // another file or none; the open handle is the game.
  std::string header(kPasswordLength, '\0');
  files.Read(kGameHandle, 1,
             std::span<uint8_t>(reinterpret_cast<uint8_t*>(header.data()), header.size()));
  return header;
}

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// "*Log????.[Tt][Mm][Pp]": "Log" in exactly that case, four characters, ".tmp" in any case.
bool IsLogTempName(const std::string& path) {
  if (path.size() < 11) return false;
  const std::string tail = path.substr(path.size() - 11);
  return tail.compare(0, 3, "Log") == 0 && tail[7] == '.' && Lower(tail.substr(8)) == "tmp";
}

// The path as one spelling of its file: absolute, without "." and ".." steps, through links.
// The path as given when the system cannot say.
std::string OneSpelling(const std::string& path) {
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error || canonical.empty() ? path : canonical.string();
}

}  // namespace

bool IsReservedName(const std::string& path, const std::string& workingCopyPath,
                    const std::string& scratchPath) {
  // "./T~$emp0.zot" typed in the program's directory is the working copy all the same.
  const std::string lower = Lower(OneSpelling(path));
  return lower == Lower(OneSpelling(workingCopyPath)) || lower == Lower(OneSpelling(scratchPath)) ||
         IsLogTempName(path);
}

}  // namespace merro
