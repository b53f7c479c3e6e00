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

// Width in font cells of a text: 5 per glyph, 1 between glyphs.
inline int TextCells(std::string_view text) {
  return text.empty() ? 0 : static_cast<int>(text.size()) * (kGlyphWidth + 1) - 1;
}

// Draws `text` with every ink cell as a square of `cell` pixels, through `ink(x, y, cell, index)`
// (`index`: the character's place in the text).
template <typename Ink>
void DrawText(std::string_view text, int x, int y, int cell, Ink ink) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto rows = Glyph(text[i]);
    const int left = x + static_cast<int>(i) * (kGlyphWidth + 1) * cell;
    for (int r = 0; r < kGlyphHeight; ++r)
      for (int c = 0; c < kGlyphWidth; ++c)
        if (rows[r][c] == '#') ink(left + c * cell, y + r * cell, cell, static_cast<int>(i));
  }
}

}  // namespace merro::art
