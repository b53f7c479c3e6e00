// The level card's name and note: laid out under the title, the card grown to hold them.
#pragma once

#include <string>
#include <vector>

#include "game/level_card.h"
#include "game/level_notes.h"
#include "platform/ui.h"

namespace merro {

// The words of `text` in lines no wider than `width` in `font`; a word wider than that has a
// line of its own.
std::vector<std::string> WrapText(const Ui& ui, const std::string& text, const Font& font,
                                  int width);

// The same lines as WrapText gives at `width`, made as even as they go: the narrowest width
// that keeps their number, so that a last line does not hold a word or two alone.
std::vector<std::string> WrapEvenly(const Ui& ui, const std::string& text, const Font& font,
                                    int width);

// Puts the note's name and text on a card laid out without them: below the title, with the
// controls below it moved down and the card grown to its text. Without a note (or with an empty
// one) both labels are hidden and the card is left as it is.
void AddNotesToCard(LevelCard& card, const Ui& ui, const LevelNote* note);

}  // namespace merro
