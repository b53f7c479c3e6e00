// Levels written in tests as lines of the level text's characters (game/level_text.h).
#pragma once

#include <string>
#include <vector>

#include "engine/level_grid.h"
#include "game/level_text.h"

namespace merro {

using Map = std::vector<std::string>;

// Each line becomes one row with one code per character, and lines of unequal length are neither
// padded nor cut here.
inline std::vector<std::vector<int>> RowsOf(const Map& map) {
  std::vector<std::vector<int>> rows;
  for (const std::string& line : map) {
    std::vector<int> row;
    for (char ch : line) row.push_back(levels::CodeOf(ch).value());
    rows.push_back(row);
  }
  return rows;
}

// The width is taken from the first line alone, so the map needs at least one line; two lines of
// three characters give a grid 3 wide and 2 high.
inline Grid GridOf(const Map& map) {
  const auto rows = RowsOf(map);
  Grid grid(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      grid.Set(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
  return grid;
}

}  // namespace merro
