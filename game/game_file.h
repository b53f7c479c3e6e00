// The game file: its layout of a password header and level records, the scan that accepts a
// file as a game, and the reading and writing of level records.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/level.h"
#include "engine/level_grid.h"
#include "engine/level_record.h"
#include "platform/files.h"

namespace merro {

inline constexpr int64_t kFirstLevelPos = 9;
inline constexpr int64_t kMinGameFileLength = 14;
inline constexpr int kPasswordLength = 8;
// Level numbers and counts are 16-bit: a file of more records than that is no game.
inline constexpr int kMaxLevelCount = 32767;

// What a level record holds, seen in place: its sizes, its cells row by row and its time byte.
struct RecordBytes {
  int width = 0, height = 0;
  std::span<const uint8_t> cells;
  uint8_t timeByte = 0;
};

// The number of level records of the file on `handle`, or -1 when it is not a game file (also
// when it holds more than kMaxLevelCount records; the scan stops there).
int CountLevels(const FileTable& files, int handle);

// Reads the record at `pos` of handle 1 into the level's record, grid and gate table, taking visit
// marks off; marks that an older run left in the file are taken off there too (where the file
// may be written). Returns the time byte. With Level::ElementLayer::Built the element layer is
// made in the same pass over the cells.
uint8_t LoadLevel(FileTable& files, int64_t pos, Level& level,
                  Level::ElementLayer layer = Level::ElementLayer::Kept);

// Writes the grid and the time byte as one record at `pos` of `handle`; "PATH: reason" when the
// write failed.
Failure WriteLevel(FileTable& files, int handle, int64_t pos, const Grid& grid, uint8_t timeByte);

// The record after the one at `pos`, and whether one starts there.
int64_t NextRecordPos(const FileTable& files, int handle, int64_t pos);
// The record before the one at `pos`; `pos` itself when it is the first.
int64_t PreviousRecordPos(const FileTable& files, int handle, int64_t pos);

// The 8 header bytes of the game on handle 1, read through that handle: a game renamed, replaced
// or removed meanwhile still gives the header of the game being played. Zeros where the file has
// no bytes.
std::string ReadPasswordHeader(const FileTable& files);

// True for the program's own scratch files, which are never games or logging files.
bool IsReservedName(const std::string& path, const std::string& workingCopyPath,
                    const std::string& scratchPath);

}  // namespace merro
