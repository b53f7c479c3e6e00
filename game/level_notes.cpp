// The side file of level names and notes: its text form, the record checksums and the matching
// of its entries to the levels of a game.
#include "game/level_notes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <thread>

#include "engine/level_grid.h"
#include "game/game_file.h"
#include "platform/number_text.h"
#include "platform/processors.h"

namespace merro {

namespace {

// ReadLevelNotes compares this with the whole first line, so any other ending digit, or a carriage
// return before the line end, makes the text no side file at all.
constexpr std::string_view kHeader = "merrozot level notes 1";
constexpr char kExtension[] = ".notes";
// A side file is a few lines a level; a larger file is not one.
constexpr int64_t kMaxNotesBytes = int64_t{64} << 20;
// Each thread that sums the checksums of a game has at least this many of its bytes.
constexpr int64_t kBytesPerThread = int64_t{4} << 20;

// Takes exactly the form ChecksumText writes. Sixteen digits fill 64 bits, so the value cannot
// overflow; from_chars stops at the first character that is no hex digit, hence the check that it
// reached the end.
std::optional<uint64_t> ParseHex(std::string_view text) {
  if (text.size() != 16) return std::nullopt;
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Splits "key value" at the first blank; the value keeps every byte after it.
std::pair<std::string_view, std::string_view> KeyAndValue(std::string_view line) {
  // "level 3 00ab..." is split twice by the reader: first into "level" and the rest, then the rest
  // into number and checksum. A line without a blank, such as "end", is all key.
  const size_t space = line.find(' ');
  if (space == std::string_view::npos) return {line, {}};
  return {line.substr(0, space), line.substr(space + 1)};
}

// A record's byte with its visit mark taken off.
uint8_t WithoutMark(uint8_t byte) {
  return byte >= code::kVisitMark ? static_cast<uint8_t>(byte - code::kVisitMark) : byte;
}

// The first `count` cells of four records, one sum each.
template <bool kMarks>
void SumLanes(const std::array<const RecordBytes*, 4>& lane, size_t count,
              std::array<uint64_t, 4>& hash) {
  // The choice is made at compile time, so records without marks pay for no comparison on each
  // byte.
  const auto byte = [](uint8_t b) { return kMarks ? WithoutMark(b) : b; };
  const uint8_t *a = lane[0]->cells.data(), *b = lane[1]->cells.data(), *c = lane[2]->cells.data(),
                *d = lane[3]->cells.data();
  // The sums run in locals because a byte pointer may alias any object: updating `hash` inside the
  // loop could force a store and reload at each step.
  uint64_t ha = hash[0], hb = hash[1], hc = hash[2], hd = hash[3];
  for (size_t i = 0; i < count; ++i) {
    ha = MixChecksum(ha, byte(a[i]));
    hb = MixChecksum(hb, byte(b[i]));
    hc = MixChecksum(hc, byte(c[i]));
    hd = MixChecksum(hd, byte(d[i]));
  }
  hash = {ha, hb, hc, hd};
}

}  // namespace

// Filled from the right, lowest four bits first; the leading zeros stay, so 0x1F gives
// "000000000000001f". ParseHex refuses anything shorter.
std::string ChecksumText(uint64_t value) {
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4)
    text[static_cast<size_t>(i)] = "0123456789abcdef"[value & 0xF];
  return text;
}

std::optional<std::string> ReadSmallFile(const std::string& path, int64_t maxBytes) {
  FileTable files;
  if (files.OpenForReading(1, path)) return std::nullopt;
  const int64_t length = files.Length(1);
  // Tested before the string is allocated, so an oversized file costs no memory.
  if (length > maxBytes) return std::nullopt;
  std::string text(static_cast<size_t>(length), '\0');
  auto* bytes = reinterpret_cast<uint8_t*>(text.data());
  // Positions in a file count from 1. A read that brings fewer bytes than the length promised
  // gives nothing rather than a text padded with zeros.
  if (files.Read(1, 1, std::span<uint8_t>(bytes, text.size())) != length) return std::nullopt;
  return text;
}

std::string NotesPathOf(const std::string& gamePath) {
  const size_t slash = gamePath.rfind('/');
  const size_t dot = gamePath.rfind('.');
  // A dot before the last slash belongs to a directory: "a.b/game" becomes "a.b/game.notes", while
  // "a.b/game.zot" loses its extension first.
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? gamePath.substr(0, dot) : gamePath) + kExtension;
}

namespace {

// The record at `pos` read into `bytes`, seen in place.
RecordBytes ReadRecordBytes(const FileTable& files, int handle, int64_t pos,
                            std::vector<uint8_t>& bytes) {
  // A record is its width, its height, width times height cells and then the time byte. For 3 by
  // 2, the cells are bytes[0] to bytes[5] and the time byte is bytes[6].
  uint8_t size[2] = {0, 0};
  files.Read(handle, pos, size);
  const size_t cells = size_t{size[0]} * size[1];
  bytes.assign(static_cast<size_t>(RecordSize(size[0], size[1])) - 2, 0);
  files.Read(handle, pos + 2, bytes);
  // The cells are a view into `bytes`: the caller must keep that vector alive and unchanged while
  // it uses the record, and needs one vector for each record it holds at the same time.
  return {size[0], size[1], std::span<const uint8_t>(bytes.data(), cells), bytes[cells]};
}

}  // namespace

uint64_t RecordChecksum(const FileTable& files, int handle, int64_t pos) {
  std::vector<uint8_t> bytes;
  const RecordBytes record = ReadRecordBytes(files, handle, pos, bytes);
  return RecordChecksums(std::span<const RecordBytes>(&record, 1))[0];
}

// Must mix the same bytes in the same order as RecordChecksums: width, height, cells, time byte.
// The sum depends on the order, so a change to one alone would stop notes from matching their
// levels.
uint64_t RecordChecksum(const Grid& grid, uint8_t timeByte) {
  uint64_t hash = MixChecksum(MixChecksum(kChecksumStart, static_cast<uint8_t>(grid.Width())),
                              static_cast<uint8_t>(grid.Height()));
  for (const int16_t cell : grid.Cells())
    hash = MixChecksum(hash, WithoutMark(static_cast<uint8_t>(cell)));
  return MixChecksum(hash, timeByte);
}

std::vector<uint64_t> RecordChecksums(std::span<const RecordBytes> records) {
  std::vector<uint64_t> sums;
  sums.reserve(records.size());
  for (size_t first = 0; first < records.size(); first += 4) {
    // Four lanes; a group of fewer records fills the rest with its first, summed for nothing.
    std::array<const RecordBytes*, 4> lane{};
    // With six records the second group starts at 4 and its lanes are records 4, 5, 4, 4.
    for (size_t k = 0; k < lane.size(); ++k)
      lane[k] = &records[first + (first + k < records.size() ? k : 0)];
    std::array<uint64_t, 4> hash{};
    size_t common = lane[0]->cells.size();
    for (size_t k = 0; k < lane.size(); ++k) {
      hash[k] = MixChecksum(MixChecksum(kChecksumStart, static_cast<uint8_t>(lane[k]->width)),
                            static_cast<uint8_t>(lane[k]->height));
      // The lanes can only run together as far as the shortest record goes. With 100, 100, 120 and
      // 80 cells that is 80, and the loop further down finishes the other 20, 20 and 40 singly.
      common = std::min(common, lane[k]->cells.size());
    }
    // Records without a visit mark (all that a level text gives) skip the taking off.
    uint8_t most = 0;
    for (const RecordBytes* record : lane)
      for (const uint8_t byte : record->cells) most = std::max(most, byte);
    if (most >= code::kVisitMark)
      SumLanes<true>(lane, common, hash);
    else
      SumLanes<false>(lane, common, hash);
    // Stops before the filler lanes, so the result has one sum for each record, in the order
    // given.
    for (size_t k = 0; k < lane.size() && first + k < records.size(); ++k) {
      const std::span<const uint8_t> cells = lane[k]->cells;
      for (size_t i = common; i < cells.size(); ++i)
        hash[k] = MixChecksum(hash[k], WithoutMark(cells[i]));
      sums.push_back(MixChecksum(hash[k], lane[k]->timeByte));
    }
  }
  return sums;
}

std::vector<uint64_t> LevelChecksums(const FileTable& files, int handle) {
  std::vector<int64_t> places;
  const int64_t length = files.Length(handle);
  // The places are gathered first, on one thread, because a record's start is known only from the
  // sizes of those before it.
  for (int64_t pos = kFirstLevelPos; pos < length; pos = NextRecordPos(files, handle, pos))
    places.push_back(pos);
  std::vector<uint64_t> sums(places.size());
  // The checksum takes a multiplication after each byte of a record, one after the other: a
  // large game's records are summed four side by side, groups of four shared among threads.
  constexpr size_t kGroup = 4;
  // Rounded up: nine records make three groups, the last with a single record.
  const size_t groups = (places.size() + kGroup - 1) / kGroup;
  // One thread for each full 4 MiB, within the processors and at most eight: a 10 MiB game gets
  // two where the processors allow it, and one below 4 MiB gets one.
  const auto threads = static_cast<size_t>(
      std::clamp<int64_t>(std::min<int64_t>(length / kBytesPerThread, UsableProcessors()), 1, 8));
  // Runs on several threads at once, so the buffers are its own, while `files` is shared and only
  // read.
  auto sum = [&](size_t firstGroup) {
    std::array<std::vector<uint8_t>, kGroup> bytes;
    std::array<RecordBytes, kGroup> records;
    // Each thread strides over the groups: with three threads, the second takes groups 1, 4, 7 and
    // so on. No two write the same element of `sums`, which already has its full size, so no lock
    // is needed.
    for (size_t g = firstGroup; g < groups; g += threads) {
      const size_t first = g * kGroup;
      const size_t count = std::min(kGroup, places.size() - first);
      for (size_t k = 0; k < count; ++k)
        records[k] = ReadRecordBytes(files, handle, places[first + k], bytes[k]);
      const std::vector<uint64_t> four =
          RecordChecksums(std::span<const RecordBytes>(records.data(), count));
      std::copy(four.begin(), four.end(), sums.begin() + static_cast<std::ptrdiff_t>(first));
    }
  };
  std::vector<std::thread> helpers;
  for (size_t t = 1; t < threads; ++t) helpers.emplace_back(sum, t);
  // The calling thread takes the first share itself, so a small game starts no helper. The helpers
  // use this function's locals by reference and must be joined before it returns.
  sum(0);
  for (std::thread& helper : helpers) helper.join();
  return sums;
}

// The counterpart of ReadLevelNotes. Empty fields are left out and read back as empty. Name and
// note are written as they stand, each on one line, so they must hold no line break.
std::string WriteLevelNotes(const std::vector<LevelNote>& notes) {
  std::string text = std::string(kHeader) + "\n";
  for (const LevelNote& entry : notes) {
    text += "level " + std::to_string(entry.level) + " " + ChecksumText(entry.checksum) + "\n";
    if (!entry.name.empty()) text += "name " + entry.name + "\n";
    if (!entry.note.empty()) text += "note " + entry.note + "\n";
    // Tests whether a par is present, not its value: a par of 0 is written too.
    if (entry.par) text += "par " + std::to_string(*entry.par) + "\n";
    if (!entry.solution.empty()) {
      text += "solution";
      text += " " + FormatClicks(entry.solution);
      text += "\n";
    }
    text += "end\n";
  }
  return text;
}

std::optional<std::vector<LevelNote>> ReadLevelNotes(std::string_view text) {
  std::vector<LevelNote> notes;
  // Holds the entry being read and is empty between entries, where only a "level" line is
  // accepted. An entry joins `notes` at its "end" line, so one left open when the reading stops is
  // dropped.
  std::optional<LevelNote> entry;
  bool headerSeen = false;
  while (!text.empty()) {
    const size_t newline = text.find('\n');
    // A last line without its line end was cut short: it is not read.
    if (newline == std::string_view::npos) break;
    const std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline + 1);
    if (!headerSeen) {
      if (line != kHeader) return std::nullopt;
      headerSeen = true;
      continue;
    }
    const auto [key, value] = KeyAndValue(line);
    if (!entry) {
      if (key != "level") break;
      const auto [number, sum] = KeyAndValue(value);
      const std::optional<int> level = ParseInt(number);
      const std::optional<uint64_t> checksum = ParseHex(sum);
      // Levels count from 1; MatchLevelNotes subtracts one to get an index.
      if (!level || *level < 1 || !checksum) break;
      entry = LevelNote{*level, *checksum, {}, {}, {}, {}};
      continue;
    }
    if (key == "end") {
      notes.push_back(std::move(*entry));
      entry.reset();
    } else if (key == "name") {
      // The fields may come in any order, and a repeated one replaces the earlier.
      entry->name = value;
    } else if (key == "note") {
      entry->note = value;
    } else if (key == "par") {
      const std::optional<int> par = ParseInt(value);
      if (!par || *par < 0) break;
      entry->par = *par;
    } else if (key == "solution") {
      std::optional<std::vector<Click>> solution = ParseClicks(value);
      if (!solution) break;
      entry->solution = std::move(*solution);
    } else {
      break;
    }
  }
  // Reached with no header when the text is empty or has no complete line. A header alone is a
  // valid side file and gives an empty list.
  if (!headerSeen) return std::nullopt;
  return notes;
}

std::vector<std::optional<LevelNote>> MatchLevelNotes(const std::vector<LevelNote>& notes,
                                                      const std::vector<uint64_t>& checksums) {
  std::vector<std::optional<LevelNote>> matched(checksums.size());
  for (const LevelNote& entry : notes) {
    const size_t index = static_cast<size_t>(entry.level) - 1;
    // A level number beyond the game is skipped. When two entries fit the same level, the later
    // one wins.
    if (index < checksums.size() && checksums[index] == entry.checksum) matched[index] = entry;
  }
  return matched;
}

std::vector<std::optional<LevelNote>> LoadLevelNotes(const FileTable& files, int handle,
                                                     const std::string& gamePath) {
  return LoadLevelNotes(LevelChecksums(files, handle), gamePath);
}

std::vector<std::optional<LevelNote>> LoadLevelNotes(const std::vector<uint64_t>& sums,
                                                     const std::string& gamePath) {
  const std::optional<std::string> bytes = ReadSmallFile(NotesPathOf(gamePath), kMaxNotesBytes);
  // Still one empty slot for each level, so the result can be indexed by level whether or not the
  // side file was read.
  if (!bytes) return std::vector<std::optional<LevelNote>>(sums.size());
  const auto notes = ReadLevelNotes(*bytes);
  if (!notes) return std::vector<std::optional<LevelNote>>(sums.size());
  return MatchLevelNotes(*notes, sums);
}

}  // namespace merro
