// A click on the board, and its one text form, "column,row": the move list, the logging file's
// move lines, the tool's arguments, the solutions kept with the level texts and the level
// notes, the solver's moves and the hint all hold and write a click so.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace merro {

// The cell a click lands in, 0-based from the grid's top left.
struct Click {
  int column = 0;
  int row = 0;
  bool operator==(const Click&) const = default;
};

std::string FormatClick(Click click);
// Two whole numbers with a comma between them and nothing else; nothing for any other text.
std::optional<Click> ParseClick(std::string_view text);
// A sequence of clicks, as a solution is written: separated by single spaces.
std::string FormatClicks(std::span<const Click> clicks);
// Clicks separated by blanks (spaces, tabs, line ends); nothing when a word is not a click.
std::optional<std::vector<Click>> ParseClicks(std::string_view text);

}  // namespace merro
