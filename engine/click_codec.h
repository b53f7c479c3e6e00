// A click as text, "column,row": the tool's arguments, the solutions kept with the level texts
// and the level notes' solutions write and read it so.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace merro {

struct ClickCell {
  int column = 0;
  int row = 0;
  bool operator==(const ClickCell&) const = default;
};

std::string FormatClick(int column, int row);
// Two whole numbers with a comma between them and nothing else; nothing for any other text.
std::optional<ClickCell> ParseClick(std::string_view text);

}  // namespace merro
