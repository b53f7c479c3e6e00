// The one text form of a click, "column,row", and of a sequence of clicks, as the tool's
// arguments, the level texts' solutions, the level notes and the logging file's move lines
// hold it.
#include "engine/click_codec.h"

#include <gtest/gtest.h>

#include "logging/logging_file.h"

namespace merro {
namespace {

TEST(ClickCodec, ReadsTwoWholeNumbersWithACommaAndNothingElse) {
  struct Case {
    const char* text;
    std::optional<Click> click;
  };
  const Case cases[] = {
      {"4,2", Click{4, 2}},   {"0,0", Click{0, 0}},    {"179,179", Click{179, 179}},
      {"-1,3", Click{-1, 3}}, {"4", std::nullopt},     {"4,", std::nullopt},
      {",2", std::nullopt},   {"4,2,1", std::nullopt}, {"4 ,2", std::nullopt},
      {"a,b", std::nullopt},  {"", std::nullopt},      {"4.5,2", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseClick(c.text), c.click);
    if (c.click) {
      EXPECT_EQ(FormatClick(*c.click), c.text) << "written back as it was read";
    }
  }
}

TEST(ClickCodec, ASolutionIsClicksBetweenBlanksAndIsWrittenWithSingleSpaces) {
  const std::vector<Click> clicks = {{1, 1}, {4, 1}, {12, 30}};
  EXPECT_EQ(FormatClicks(clicks), "1,1 4,1 12,30");
  EXPECT_EQ(FormatClicks({}), "");
  EXPECT_EQ(ParseClicks("1,1 4,1 12,30"), clicks);
  EXPECT_EQ(ParseClicks("  1,1\t4,1   12,30\r"), clicks) << "a text written on another system";
  EXPECT_EQ(ParseClicks(""), std::vector<Click>{});
  EXPECT_EQ(ParseClicks("1,1 up 4,1"), std::nullopt);
  // The logging file's move line is the same text with its line end.
  EXPECT_EQ(MoveLine({12, 30}), FormatClick({12, 30}) + "\r\n");
}

}  // namespace
}  // namespace merro
