// A 5 x 7 bitmap font of our own for the texts drawn into pictures.
#pragma once

#include <array>
#include <string_view>

namespace merro::art {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;

// The rows of a glyph, top first; '#' is ink. Unknown characters give a blank glyph.
std::array<std::string_view, kGlyphHeight> Glyph(char c);

}  // namespace merro::art
