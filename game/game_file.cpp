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

void LoadLevel(FileTable& files, int64_t pos, Grid& grid, GateTable& gates, uint8_t& timeByte) {
  gates.Clear();
  uint8_t size[2];
  files.Read(kGameHandle, pos, size);
  const int columns = size[0];
  const int rows = size[1];
  grid.Resize(columns, rows);

  // One read of the whole record: cells and time byte.
  std::vector<uint8_t> cells(static_cast<size_t>(columns) * rows + 1);
  files.Read(kGameHandle, pos + 2, cells);
  bool marked = false;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      uint8_t& b = cells[static_cast<size_t>(y) * columns + x];
      if (b >= code::kVisitMark) {
        b -= code::kVisitMark;
        marked = true;
      }
      if (IsGate(b)) gates.Enter(b - code::kFirstGate + 1, x, y);
      grid.Set(x, y, b);
    }
  }
  timeByte = cells.back();
  if (marked)
    files.Write(kGameHandle, pos + 2, std::span<const uint8_t>(cells.data(), cells.size() - 1));
}

bool WriteLevel(FileTable& files, int handle, int64_t pos, const Grid& grid, uint8_t timeByte) {
  const int columns = grid.Width();
  const int rows = grid.Height();
  std::vector<uint8_t> record;
  record.reserve(RecordSize(columns, rows));
  record.push_back(static_cast<uint8_t>(columns));
  record.push_back(static_cast<uint8_t>(rows));
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) record.push_back(static_cast<uint8_t>(grid.At(x, y)));
  record.push_back(timeByte);
  record.push_back(static_cast<uint8_t>(columns));
  record.push_back(static_cast<uint8_t>(rows));
  return files.Write(handle, pos, record);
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
