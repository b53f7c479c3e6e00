// The help page "The default game": every level of the game in order with its number, name, time
// limit and notes, made from the level text at build time. Solutions are left out on purpose.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/level_text.h"

namespace merro::levels {

inline constexpr std::string_view kDefaultGamePageFile = "default-game.html";
inline constexpr std::string_view kDefaultGamePageTitle = "The default game";

// Text made safe for HTML content and attribute values. Written here because the whole page is
// one small string; no library is worth linking for five characters.
inline std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A time byte (quarter minutes, 0 = no limit) as the page shows it: "no limit" or "2:30 minutes".
inline std::string TimeLimitText(int timeByte) {
  if (timeByte == 0) return "no limit";
  const int seconds = (timeByte % 4) * 15;
  return std::to_string(timeByte / 4) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds) +
         " minutes";
}

inline std::string DefaultGamePage(const std::vector<LevelText>& levels) {
  const std::string title = HtmlEscape(kDefaultGamePageTitle);
  std::string page = "<html><head><title>" + title +
                     "</title><link rel=\"stylesheet\" href=\"style.css\"></head><body>\n<h1>" +
                     title + "</h1>\n<p>The " + std::to_string(levels.size()) +
                     " levels of <b>Game.zot</b> in the order they are played, each with its time "
                     "limit and the notes of the one who made it.</p>\n";
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelText& level = levels[i];
    page += "<h2 id=\"level-" + std::to_string(i + 1) + "\">Level " + std::to_string(i + 1) + ": " +
            HtmlEscape(level.name) + "</h2>\n<p>Time limit: " + TimeLimitText(level.timeByte) +
            ".</p>\n";
    if (!level.note.empty()) page += "<p>" + HtmlEscape(level.note) + "</p>\n";
  }
  page +=
      "<p class=\"nav\">See also: <a href=\"how-to-play.html\">How to play</a>, "
      "<a href=\"level-run.html\">Starting, stopping and pausing</a>.</p>\n</body></html>\n";
  return page;
}

}  // namespace merro::levels
