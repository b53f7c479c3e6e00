// The level card is sized from its title in the card's plain font; the title keeps its bold
// italic design when that still fits in the card.
#include <gtest/gtest.h>

#include <string>

#include "level_run_fixture.h"

namespace merro {
namespace {

using LevelCardSize = LevelRunTest;

TEST_F(LevelCardSize, SizedInThePlainFontWithTheTitleDrawnAsItFits) {
  const Font plain{"Arial", 35.25, false, false};
  const Font boldItalic{"Arial", 35.25, true, true};
  OpenForPlay({LevelRecord(kTwoLoneBlocks)});
  // The scripted measure gives bold a wider pitch: "Level 7" fits in bold italic in the card
  // sized from its plain width, a long title does not.
  for (const std::string title : {"Level 7", "Level 32600", "Level 123456789"}) {
    SCOPED_TRACE(title);
    PrepareLevelCard(p(), title);
    const LevelCard& card = p().card;
    const TextExtent plainSize = ui.MeasureText(title, plain);
    const TextExtent boldSize = ui.MeasureText(title, boldItalic);
    EXPECT_EQ(card.form.Width(), plainSize.width + 96);
    EXPECT_EQ(card.form.Height(), plainSize.height + 90);

    const bool fits = 44 + boldSize.width <= card.ClientWidth();
    const Font& drawn = fits ? boldItalic : plain;
    EXPECT_EQ(card.titleFont.bold, drawn.bold);
    EXPECT_EQ(card.titleFont.italic, drawn.italic);
    EXPECT_EQ(card.titleFont.pointSize, 35.25);
    for (const Control* label : {&card.Label1, &card.Label2}) {
      EXPECT_EQ(label->Caption(), title);
      EXPECT_EQ(label->Width(), ui.MeasureText(title, drawn).width);
      // Both titles, the shadow 2 pixels right of the front one, end inside the card.
      EXPECT_LE(label->Left() + label->Width(), card.ClientWidth());
    }
    EXPECT_EQ(fits, title == "Level 7");
    CloseLevelCard(p());
  }
}

}  // namespace
}  // namespace merro
