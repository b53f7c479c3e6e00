// A 5 x 7 bitmap font of our own for the texts drawn into pictures.
#pragma once

#include <array>
#include <string_view>

namespace merro::art {

inline constexpr int kGlyphWidth = 5;
// Rows from the top of a capital to the baseline, and the rows of a glyph in all: the last two
// lie below the baseline, where only the tails of g, j, p, q and y reach.
inline constexpr int kGlyphBaseline = 7;
inline constexpr int kGlyphHeight = kGlyphBaseline + 2;

// The rows of a glyph, top first; '#' is ink. Unknown characters give a blank glyph.
std::array<std::string_view, kGlyphHeight> Glyph(char c);

}  // namespace merro::art
