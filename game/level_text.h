// The readable text form of a game's levels: one character per cell code, with each level's
// name, note, time byte and solution. Read by `zot build` and by the tests of the default game.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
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
  explicit LevelReader(std::istream& in) : in_(in) {}
  // The next level, checked; nothing at the end of the text or at an error (Error() then says
  // which, and no level follows).
  std::optional<LevelText> Next();
  // Empty while the text reads well; "line N: what" otherwise, "no level" for a text without.
  const std::string& Error() const { return error_; }
  int Levels() const { return levels_; }

 private:
  std::optional<LevelText> Fail(int line, const std::string& what);
  bool FillGrid(LevelText& level);

  std::istream& in_;
  std::string error_;
  int lineNo_ = 0;
  int levels_ = 0;
  bool done_ = false;
  std::string raw_;
  // The map's rows one after another, and the length of each.
  std::string mapChars_;
  std::vector<size_t> rowLengths_;
};
ParseResult ParseLevelFile(const std::string& path);

}  // namespace merro::levels
