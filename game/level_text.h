// The readable text form of a game's levels: one character per cell code, with each level's
// name, note, time byte and solution. Read by `zot build` and by the tests of the default game.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/click_codec.h"
#include "engine/level_grid.h"
#include "platform/number_text.h"

namespace merro::levels {

// The character of each cell code 0 to 39, in code order.
inline constexpr std::string_view kLegend = ".12345%#@^>v<ABCDEFGHIJKLMNOPQRST|-*+~xw";
static_assert(kLegend.size() == code::kWallMaker + 1);

// The cell code of every character, -1 for one that is not in the legend.
inline constexpr std::array<int8_t, 256> kCodeOfChar = [] {
  std::array<int8_t, 256> table{};
  table.fill(-1);
  for (size_t i = 0; i < kLegend.size(); ++i)
    table[static_cast<unsigned char>(kLegend[i])] = static_cast<int8_t>(i);
  return table;
}();

inline std::optional<int> CodeOf(char c) {
  const int code = kCodeOfChar[static_cast<unsigned char>(c)];
  if (code < 0) return std::nullopt;
  return code;
}

struct LevelText {
  std::string name;
  std::string note;
  int timeByte = 0;
  std::vector<Click> solution;
  Grid grid;
  int line = 0;  // where the level starts in its file
};

// A map's cells, one byte each, row by row, as a game record holds them.
struct MapCells {
  int width = 0, height = 0;
  std::span<const uint8_t> cells;
};

struct ParseResult {
  std::vector<LevelText> levels;
  std::string error;  // empty when the whole text was read
};

// The checks every level of a game must pass: walls on the whole border, and never a single
// gate of a colour (its partner slot would be empty). Empty when the level is sound.
std::string CheckLevel(const Grid& grid);

// Reads the text of a game. Lines starting with '#' outside a map are comments. A level is
//   level NAME
//   note TEXT            (optional, may repeat)
//   time QUARTER_MINUTES (optional, 0 = no limit)
//   solution C,R C,R ... (optional, may repeat; the clicks that solve it)
//   map
//   ROWS OF LEGEND CHARACTERS
//   end
ParseResult ParseLevels(std::istream& in);

// The same one level at a time, holding no more than the level being read.
class LevelReader {
 public:
  // Each call gives the next line of the text without its line end, the view good until the
  // next call; nothing at the end of the text.
  using LineSource = std::function<std::optional<std::string_view>()>;

  // The lines of `in`, read one at a time as they are needed.
  explicit LevelReader(std::istream& in);
  explicit LevelReader(LineSource lines) : lines_(std::move(lines)) {}
  LevelReader(const LevelReader&) = delete;
  LevelReader& operator=(const LevelReader&) = delete;
  // The next level, checked; nothing at the end of the text or at an error (Error() then says
  // which, and no level follows).
  std::optional<LevelText> Next();
  // The same into `level`, whose storage is used again (a reader of many large levels then
  // allocates nothing per level); false where Next() gives nothing.
  bool Next(LevelText& level);
  // The same with the level's cells left in Cells() alone, its grid not made: for a reader
  // that wants them as a game record holds them.
  bool NextCells(LevelText& level);
  // Hands over the storage of the cells of the level last given, which are its first
  // Cells().cells.size() bytes, taking that of `spare` for the levels to come: another thread
  // then takes the cells without a copy. Cells() is empty after it.
  void ExchangeCells(std::vector<uint8_t>& spare) {
    std::swap(spare, codes_);
    mapBytes_ = 0;
    rowLengths_.clear();
  }
  // The cells of the level last given, one byte each, row by row.
  MapCells Cells() const {
    return {static_cast<int>(rowLengths_.empty() ? 0 : rowLengths_[0]),
            static_cast<int>(rowLengths_.size()),
            {codes_.data(), mapBytes_}};
  }
  // Empty while the text reads well; "line N: what" otherwise, "no level" for a text without.
  const std::string& Error() const { return error_; }
  int Levels() const { return levels_; }

 private:
  static constexpr size_t kNoRow = SIZE_MAX;

  bool Read(LevelText& level, bool withGrid);
  bool Fail(int line, const std::string& what);
  void AddRow(std::string_view row);
  bool CheckMap(const LevelText& level);

  LineSource lines_;
  std::string error_;
  int lineNo_ = 0;
  int levels_ = 0;
  bool done_ = false;
  std::string raw_;  // the line of an istream
  // The cell codes of the map's rows one after another (the first mapBytes_ bytes; the storage
  // only grows), the length of each row, and the first row with a character outside the
  // legend, with that character.
  std::vector<uint8_t> codes_;
  size_t mapBytes_ = 0;
  std::vector<size_t> rowLengths_;
  size_t unknownRow_ = 0;
  char unknownChar_ = 0;
};
ParseResult ParseLevelFile(const std::string& path);

}  // namespace merro::levels
