// The block font of the pictures: well-formed glyphs, one shape per character, and tails below
// the baseline exactly for the letters that have them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tools/font.h"

namespace merro::art {
namespace {

const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string Shape(char c) {
  std::string shape;
  for (const std::string_view row : Glyph(c)) shape += std::string(row) + '/';
  return shape;
}

TEST(FontGlyphs, EveryLetterAndDigitHasAShapeOfItsOwn) {
  const std::string blank = Shape('\x01');
  std::map<std::string, char> seen;
  for (const char c : kAlphabet) {
    SCOPED_TRACE(std::string(1, c));
    for (const std::string_view row : Glyph(c)) {
      EXPECT_EQ(row.size(), static_cast<size_t>(kGlyphWidth));
      EXPECT_EQ(row.find_first_not_of(" #"), std::string_view::npos);
    }
    const std::string shape = Shape(c);
    EXPECT_NE(shape, blank);
    const auto [at, added] = seen.emplace(shape, c);
    EXPECT_TRUE(added) << "drawn as " << at->second;
  }
}

// g, j, p, q and y reach down to the last row; nothing else draws below the baseline, so a text
// sits on one line.
TEST(FontGlyphs, OnlyDescendersReachBelowTheBaseline) {
  const std::string descenders = "gjpqy";
  for (const char c : kAlphabet + "-.!:") {
    SCOPED_TRACE(std::string(1, c));
    const auto rows = Glyph(c);
    bool below = false;
    for (int r = kGlyphBaseline; r < kGlyphHeight; ++r)
      below = below || rows[r].find('#') != std::string_view::npos;
    EXPECT_EQ(below, descenders.find(c) != std::string::npos);
    if (below) {
      EXPECT_NE(rows[kGlyphHeight - 1].find('#'), std::string_view::npos);
      // The body still stands on the baseline as the other small letters do.
      EXPECT_NE(rows[kGlyphBaseline - 1].find('#'), std::string_view::npos);
    }
  }
}

}  // namespace
}  // namespace merro::art
