// A click as text, "column,row".
#include "engine/click_codec.h"

#include "platform/number_text.h"

namespace merro {

std::string FormatClick(int column, int row) {
  return std::to_string(column) + "," + std::to_string(row);
}

std::optional<ClickCell> ParseClick(std::string_view text) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto column = ParseInt(text.substr(0, comma));
  const auto row = ParseInt(text.substr(comma + 1));
  if (!column || !row) return std::nullopt;
  return ClickCell{*column, *row};
}

}  // namespace merro
