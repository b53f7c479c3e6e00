// The readable text form of a game's levels: one character per cell code, with each level's
// name, note, time byte and solution. Read by `zot build` and by the tests of the default game.
#pragma once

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

inline std::optional<int> CodeOf(char c) {
  const size_t at = kLegend.find(c);
  if (at == std::string_view::npos) return std::nullopt;
  return static_cast<int>(at);
}

using Click = ClickCell;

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
ParseResult ParseLevelFile(const std::string& path);

}  // namespace merro::levels
