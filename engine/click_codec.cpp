// A click as text, "column,row".
#include "engine/click_codec.h"

#include <algorithm>

#include "platform/number_text.h"

namespace merro {

std::string FormatClick(Click click) {
  return std::to_string(click.column) + "," + std::to_string(click.row);
}

std::optional<Click> ParseClick(std::string_view text) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto column = ParseInt(text.substr(0, comma));
  // A second comma stays in this part, so "1,2,3" tries "2,3" as the row and gives nothing.
  const auto row = ParseInt(text.substr(comma + 1));
  if (!column || !row) return std::nullopt;
  return Click{*column, *row};
}

std::string FormatClicks(std::span<const Click> clicks) {
  std::string text;
  for (const Click& click : clicks) {
    if (!text.empty()) text += ' ';
    text += FormatClick(click);
  }
  return text;
}

std::optional<std::vector<Click>> ParseClicks(std::string_view text) {
  std::vector<Click> clicks;
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  for (size_t at = text.find_first_not_of(kBlanks); at != std::string_view::npos;) {
    // The last word has no blank after it: the search gives npos, which min cuts to the text's
    // size. In "3,4 5,6" the second word runs from 4 to 7, and the next search ends the loop.
    const size_t end = std::min(text.find_first_of(kBlanks, at), text.size());
    const std::optional<Click> click = ParseClick(text.substr(at, end - at));
    if (!click) return std::nullopt;
    clicks.push_back(*click);
    at = text.find_first_not_of(kBlanks, end);
  }
  // Empty or all-blank text skips the loop and gives an empty list, not nullopt.
  return clicks;
}

}  // namespace merro
