// The side file of a game's level names and notes ("NAME.notes" beside "NAME.zot"), and the
// checksum of a level record that ties each entry to the level it was written for.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/click_codec.h"
#include "engine/level_grid.h"
#include "game/game_file.h"
#include "platform/files.h"

namespace merro {

// What the side file says of one level.
struct LevelNote {
  int level = 0;          // 1 for the first level of the game
  uint64_t checksum = 0;  // of the record it was written for (RecordChecksum)
  std::string name;
  std::string note;
  std::optional<int> par;       // the least number of moves that solves it, when known
  std::vector<Click> solution;  // the clicks the level text gave, when it gave any
  bool operator==(const LevelNote&) const = default;
};

// The whole of a small regular file; nothing when it cannot be read or is longer than
// `maxBytes` (a FIFO or a device is refused, not waited on).
std::optional<std::string> ReadSmallFile(const std::string& path, int64_t maxBytes);

// The side file's name for a game file: its extension replaced by ".notes" (a name without one
// gets it added).
std::string NotesPathOf(const std::string& gamePath);

// The checksums: FNV-1a of 64 bits, small and stable across machines and builds, and enough to
// tell an edited level from the one a note was written for. Written as 16 hexadecimal digits.
inline constexpr uint64_t kChecksumStart = 14695981039346656037ull;
inline uint64_t MixChecksum(uint64_t hash, uint8_t byte) {
  return (hash ^ byte) * 1099511628211ull;
}
std::string ChecksumText(uint64_t checksum);

// A checksum of the record at `pos` of `handle` (its sizes, cells and time byte), with the
// visit marks taken off the cells, so that play never changes it.
uint64_t RecordChecksum(const FileTable& files, int handle, int64_t pos);
// The same of the record a grid and time byte are written as.
uint64_t RecordChecksum(const Grid& grid, uint8_t timeByte);
// The checksums of several records at once, the same as RecordChecksum gives one by one. Each
// takes a multiplication after every byte, one after the other: summed four side by side, the
// records keep the multiplier busy where one alone leaves it waiting for the last product.
std::vector<uint64_t> RecordChecksums(std::span<const RecordBytes> records);
// The checksums of every record of the game on `handle`, in order.
std::vector<uint64_t> LevelChecksums(const FileTable& files, int handle);

// The side file's text, levels in the order given.
std::string WriteLevelNotes(const std::vector<LevelNote>& notes);
// The entries of a side file's text; nothing when the text is no side file at all. An entry
// that cannot be read ends the reading there, keeping the ones before it.
std::optional<std::vector<LevelNote>> ReadLevelNotes(std::string_view text);

// The notes of each level of a game with these record checksums: the side file's entry where
// its level number and checksum match, nothing for a level edited since the side file was made.
std::vector<std::optional<LevelNote>> MatchLevelNotes(const std::vector<LevelNote>& notes,
                                                      const std::vector<uint64_t>& checksums);

// Reads the side file beside the game open on `handle` and matches it to the game; every entry
// empty when there is no side file or it cannot be read.
std::vector<std::optional<LevelNote>> LoadLevelNotes(const FileTable& files, int handle,
                                                     const std::string& gamePath);
// The same for a game whose record checksums are already known, without reading it again.
std::vector<std::optional<LevelNote>> LoadLevelNotes(const std::vector<uint64_t>& checksums,
                                                     const std::string& gamePath);

}  // namespace merro
