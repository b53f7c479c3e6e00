// A click as text, "column,row": the tool's arguments and the solutions kept with the level
// texts read it so.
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

// Two whole numbers with a comma between them and nothing else; nothing for any other text.
std::optional<ClickCell> ParseClick(std::string_view text);

}  // namespace merro
