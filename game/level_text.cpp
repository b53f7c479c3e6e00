// Reading the level text: the parser and the checks of each level.
#include "game/level_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <type_traits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace merro::levels {

namespace {

// The checks of a level's cells, row by row: the grid's codes or the bytes of a record.
template <class Cell>
std::string CheckCells(const Cell* cells, int w, int h) {
  if (w < kMinSide || h < kMinSide || w > kMaxSide || h > kMaxSide)
    return "a level has 3 to 180 columns and rows";
  std::array<int, kColours> gates{};
  for (int r = 0; r < h; ++r) {
    const Cell* row = cells + static_cast<size_t>(r) * w;
    // The border first, in the order cells are read; then one pass over the row for gates.
    const bool borderRow = r == 0 || r == h - 1;
    for (int c = 0; c < w; c += borderRow || c == w - 1 ? 1 : w - 1) {
      if (!IsWall(row[c]))
        return "the border cell " + std::to_string(c) + "," + std::to_string(r) + " is no wall";
    }
    // Written so that the compiler compares many cells at once (the answers kept as wide as
    // a cell, not widened).
    using Unsigned = std::make_unsigned_t<Cell>;
    Unsigned anyGate = 0;
    for (int c = 0; c < w; ++c)
      anyGate |= static_cast<Unsigned>(static_cast<Unsigned>(row[c] - code::kFirstGate) <=
                                       code::kLastGate - code::kFirstGate);
    if (!anyGate) continue;
    for (int c = 0; c < w; ++c)
      if (IsGate(row[c])) ++gates[row[c] - code::kFirstGate];
  }
  for (int k = 0; k < kColours; ++k)
    if (gates[k] == 1) return "colour " + std::to_string(k + 1) + " has a single gate";
  return {};
}

}  // namespace

std::string CheckLevel(const Grid& grid) {
  return CheckCells(grid.Cells().data(), grid.Width(), grid.Height());
}

namespace {

std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

bool ParseInt(const std::string& s, int& out) {
  const std::optional<int> value = merro::ParseInt(s);
  if (value) out = *value;
  return value.has_value();
}

bool ParseSolution(const std::string& text, std::vector<Click>& out) {
  std::optional<std::vector<Click>> clicks = ParseClicks(text);
  if (!clicks) return false;
  out.insert(out.end(), clicks->begin(), clicks->end());
  return true;
}

// The text of a message with its control characters shown as "\xNN": a NUL byte would end the
// message where it stands, and a line break or an escape sequence would garble the terminal.
std::string Escaped(const std::string& text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      shown += c;
      continue;
    }
    char code[5];
    std::snprintf(code, sizeof code, "\\x%02X", byte);
    shown += code;
  }
  return shown;
}

// Characters of a map row to cell codes. The table lookup of one character after another takes
// most of the reading of a large text, so where the processor has AVX2 the characters are looked
// up thirty-two at a time: a code is found by a character's low four bits in the table of its
// high four bits (a byte shuffle), for each of the eight tables of the characters below 128.
constexpr std::array<std::array<uint8_t, 16>, 8> kCodePlusOneByNibbles = [] {
  std::array<std::array<uint8_t, 16>, 8> table{};  // 0: not in the legend
  for (size_t c = 0; c < 128; ++c) table[c >> 4][c & 15] = static_cast<uint8_t>(kCodeOfChar[c] + 1);
  return table;
}();
constexpr std::array<bool, 8> kNibbleUsed = [] {
  std::array<bool, 8> used{};
  for (size_t high = 0; high < used.size(); ++high)
    for (const uint8_t code : kCodePlusOneByNibbles[high]) used[high] = used[high] || code != 0;
  return used;
}();

// One by one; whether a character is outside the legend (its code then -1).
bool CodesOneByOne(const char* chars, size_t count, uint8_t* codes) {
  int unknown = 0;
  for (size_t c = 0; c < count; ++c) {
    const int8_t code = kCodeOfChar[static_cast<unsigned char>(chars[c])];
    unknown |= code;
    codes[c] = static_cast<uint8_t>(code);
  }
  return unknown < 0;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define MERRO_CODES_AVX2 1
// Thirty-two at a time; a row that is no multiple of that ends with a step that overlaps the one
// before it.
[[gnu::target("avx2")]] bool CodesAvx2(const char* chars, size_t count, uint8_t* codes) {
  if (count < 32) return CodesOneByOne(chars, count, codes);
  __m256i tables[8];
  for (size_t high = 0; high < 8; ++high)
    tables[high] = _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(kCodePlusOneByNibbles[high].data())));
  const __m256i low4 = _mm256_set1_epi8(0x0F);
  const __m256i zero = _mm256_setzero_si256();
  __m256i unknown = zero;
  for (size_t at = 0;; at = std::min(at + 32, count - 32)) {
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(chars + at));
    const __m256i low = _mm256_and_si256(c, low4);
    // Characters of 128 and more have high bits of 8 to 15, found in no table: unknown.
    const __m256i high = _mm256_and_si256(_mm256_srli_epi16(c, 4), low4);
    __m256i plusOne = zero;
    for (int h = 0; h < 8; ++h) {
      if (!kNibbleUsed[static_cast<size_t>(h)]) continue;
      const __m256i mine = _mm256_cmpeq_epi8(high, _mm256_set1_epi8(static_cast<char>(h)));
      plusOne =
          _mm256_or_si256(plusOne, _mm256_and_si256(mine, _mm256_shuffle_epi8(tables[h], low)));
    }
    unknown = _mm256_or_si256(unknown, _mm256_cmpeq_epi8(plusOne, zero));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(codes + at),
                        _mm256_sub_epi8(plusOne, _mm256_set1_epi8(1)));
    if (at + 32 == count) break;
  }
  return !_mm256_testz_si256(unknown, unknown);
}
#endif

// The codes of `count` characters into `codes`; whether one of them is outside the legend.
bool CellCodes(const char* chars, size_t count, uint8_t* codes) {
#ifdef MERRO_CODES_AVX2
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) return CodesAvx2(chars, count, codes);
#endif
  return CodesOneByOne(chars, count, codes);
}

}  // namespace

LevelReader::LevelReader(std::istream& in)
    : lines_([this, &in]() -> std::optional<std::string_view> {
        if (!std::getline(in, raw_)) return std::nullopt;
        return raw_;
      }) {}

bool LevelReader::Fail(int line, const std::string& what) {
  error_ = "line " + std::to_string(line) + ": " + Escaped(what);
  done_ = true;
  return false;
}

void LevelReader::AddRow(std::string_view row) {
  if (codes_.size() < mapBytes_ + row.size())
    codes_.resize(std::max(mapBytes_ + row.size(), 2 * codes_.size()));
  // A character outside the legend is looked for only in a row that has one, and only the
  // first such row is kept.
  if (CellCodes(row.data(), row.size(), codes_.data() + mapBytes_) && unknownRow_ == kNoRow) {
    unknownRow_ = rowLengths_.size();
    for (const char c : row)
      if (!CodeOf(c)) {
        unknownChar_ = c;
        break;
      }
  }
  mapBytes_ += row.size();
  rowLengths_.push_back(row.size());
}

bool LevelReader::CheckMap(const LevelText& level) {
  const int w = static_cast<int>(rowLengths_[0]), h = static_cast<int>(rowLengths_.size());
  // The faults in the order of the rows: a row of another length, or the first unknown cell.
  for (int r = 0; r < h; ++r) {
    if (rowLengths_[static_cast<size_t>(r)] != static_cast<size_t>(w))
      return Fail(lineNo_ - h + r, "rows of a map have one length");
    if (static_cast<size_t>(r) == unknownRow_)
      return Fail(lineNo_ - h + r, std::string("unknown cell '") + unknownChar_ + "'");
  }
  if (std::string problem = CheckCells(codes_.data(), w, h); !problem.empty())
    return Fail(level.line, level.name + ": " + problem);
  for (const Click& click : level.solution)
    if (click.column < 0 || click.row < 0 || click.column >= w || click.row >= h)
      return Fail(level.line, level.name + ": a solution click lies outside the level");
  return true;
}

std::optional<LevelText> LevelReader::Next() {
  LevelText level;
  if (!Next(level)) return std::nullopt;
  return level;
}

bool LevelReader::Next(LevelText& level) { return Read(level, true); }

bool LevelReader::NextCells(LevelText& level) { return Read(level, false); }

bool LevelReader::Read(LevelText& level, bool withGrid) {
  if (done_) return false;
  bool started = false;
  bool inMap = false;
  mapBytes_ = 0;
  rowLengths_.clear();
  unknownRow_ = kNoRow;
  while (const std::optional<std::string_view> raw = lines_()) {
    ++lineNo_;
    const std::string_view line = Trim(*raw);
    if (inMap) {
      if (line != "end") {
        AddRow(line);
        continue;
      }
      if (rowLengths_.empty()) return Fail(lineNo_, "empty map");
      if (!CheckMap(level)) return false;
      if (withGrid) {
        const MapCells cells = Cells();
        std::copy(cells.cells.begin(), cells.cells.end(),
                  level.grid.ResizeForWriting(cells.width, cells.height));
      }
      ++levels_;
      return true;
    }
    if (line.empty() || line[0] == '#') continue;
    const size_t space = line.find(' ');
    const std::string_view key = line.substr(0, space);
    const std::string_view value = space == std::string_view::npos ? "" : Trim(line.substr(space));
    if (key == "level") {
      if (started) return Fail(lineNo_, "level without a map");
      started = true;
      level.name = value;
      level.note.clear();
      level.timeByte = 0;
      level.solution.clear();
      level.line = lineNo_;
      continue;
    }
    if (!started) return Fail(lineNo_, "expected 'level NAME'");
    if (key == "note") {
      if (!level.note.empty()) level.note += ' ';
      level.note += value;
    } else if (key == "time") {
      if (!ParseInt(std::string(value), level.timeByte) || level.timeByte < 0 ||
          level.timeByte > 255)
        return Fail(lineNo_, "time is 0 to 255 quarter minutes");
    } else if (key == "solution") {
      if (!ParseSolution(std::string(value), level.solution))
        return Fail(lineNo_, "solution clicks are COLUMN,ROW");
    } else if (key == "map") {
      inMap = true;
    } else {
      return Fail(lineNo_, "unknown key '" + std::string(key) + "'");
    }
  }
  if (inMap) return Fail(lineNo_, "map without 'end'");
  if (started) return Fail(lineNo_, "level without a map");
  if (levels_ == 0) return Fail(lineNo_, "no level");
  done_ = true;
  return false;
}

ParseResult ParseLevels(std::istream& in) {
  ParseResult result;
  LevelReader reader(in);
  while (auto level = reader.Next()) result.levels.push_back(std::move(*level));
  result.error = reader.Error();
  return result;
}

ParseResult ParseLevelFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return {{}, "cannot read " + path};
  return ParseLevels(in);
}

}  // namespace merro::levels
