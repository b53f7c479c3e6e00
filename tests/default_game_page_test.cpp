// The help page of the default game: escaping, time limits, order, notes, and no solutions.
#include "tools/default_game_page.h"

#include <gtest/gtest.h>

#include <sstream>

namespace merro::levels {
namespace {

TEST(DefaultGamePage, EscapesEveryCharacterThatHtmlReads) {
  const struct {
    std::string_view text, html;
  } cases[] = {
      {"", ""},
      {"plain words", "plain words"},
      {"a < b > c", "a &lt; b &gt; c"},
      {"Tom & Jerry", "Tom &amp; Jerry"},
      {"&amp;", "&amp;amp;"},  // already escaped text is escaped again, not passed through
      {"say \"hi\" it's", "say &quot;hi&quot; it&#39;s"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlEscape(c.text), c.html) << c.text;
}

TEST(DefaultGamePage, ShowsTimeBytesAsMinutesAndSeconds) {
  EXPECT_EQ(TimeLimitText(0), "no limit");
  EXPECT_EQ(TimeLimitText(1), "0:15 minutes");
  EXPECT_EQ(TimeLimitText(8), "2:00 minutes");
  EXPECT_EQ(TimeLimitText(10), "2:30 minutes");
  EXPECT_EQ(TimeLimitText(255), "63:45 minutes");
}

TEST(DefaultGamePage, ListsTheLevelsInOrderWithEscapedNotesAndWithoutSolutions) {
  std::istringstream text(
      "level First <one>\n"
      "note Push & zot.\n"
      "note A \"second\" line.\n"
      "time 6\n"
      "solution 1,1 3,1\n"
      "map\n#####\n#1.1#\n#####\nend\n"
      "level Second\n"
      "map\n#####\n#2.2#\n#####\nend\n");
  const ParseResult parsed = ParseLevels(text);
  ASSERT_EQ(parsed.error, "");
  const std::string page = DefaultGamePage(parsed.levels);

  EXPECT_NE(page.find("<title>The default game</title>"), std::string::npos);
  const size_t first = page.find("Level 1: First &lt;one&gt;</h2>");
  const size_t second = page.find("Level 2: Second</h2>");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(first, second);
  const size_t note = page.find("<p>Push &amp; zot. A &quot;second&quot; line.</p>");
  ASSERT_NE(note, std::string::npos);
  EXPECT_LT(note, second);  // the note stands under its own level
  EXPECT_NE(page.find("Time limit: 1:30 minutes."), std::string::npos);
  EXPECT_NE(page.find("Time limit: no limit."), std::string::npos);
  // A level without notes gets no empty paragraph, and the solution is never shown.
  EXPECT_EQ(page.find("<p></p>"), std::string::npos);
  EXPECT_EQ(page.find("3,1"), std::string::npos);
  EXPECT_EQ(page.find("<one>"), std::string::npos);
}

}  // namespace
}  // namespace merro::levels
