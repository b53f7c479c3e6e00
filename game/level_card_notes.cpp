// The level card's name and note from the game's side file.
#include "game/level_card_notes.h"

#include <algorithm>

namespace merro {

namespace {

constexpr int kNotesTop = 53;       // where the dashes lie on a card without notes
constexpr int kNotesMargin = 12;    // on either side of the name and the note
constexpr int kNotesGap = 4;        // between the name, the note and the dashes
constexpr int kNoteMinWidth = 300;  // a note is not wrapped narrower than this

}  // namespace

std::vector<std::string> WrapText(const Ui& ui, const std::string& text, const Font& font,
                                  int width) {
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    const size_t start = text.find_first_not_of(' ', at);
    if (start == std::string::npos) break;
    const size_t end = std::min(text.find(' ', start), text.size());
    const std::string word = text.substr(start, end - start);
    at = end;
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && ui.MeasureText(longer, font).width > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::string> WrapEvenly(const Ui& ui, const std::string& text, const Font& font,
                                    int width) {
  std::vector<std::string> lines = WrapText(ui, text, font, width);
  if (lines.size() < 2) return lines;
  // A narrower width never gives fewer lines: the narrowest that gives as many is searched.
  int narrow = 0;  // gives more lines
  int wide = width;
  while (wide - narrow > 1) {
    const int mid = narrow + (wide - narrow) / 2;
    if (WrapText(ui, text, font, mid).size() > lines.size())
      narrow = mid;
    else
      wide = mid;
  }
  return WrapText(ui, text, font, wide);
}

void AddNotesToCard(LevelCard& card, const Ui& ui, const LevelNote* note) {
  const bool hasName = note && !note->name.empty();
  const bool hasNote = note && !note->note.empty();
  card.LabelName.SetVisible(hasName);
  card.LabelNote.SetVisible(hasNote);
  if (!hasName && !hasNote) return;

  int width = card.ClientWidth();
  int height = 0;
  TextExtent nameSize;
  if (hasName) {
    nameSize = ui.MeasureText(note->name, card.nameFont);
    width = std::max(width, nameSize.width + 2 * kNotesMargin);
    height += nameSize.height + kNotesGap;
  }
  std::vector<std::string> lines;
  int noteWidth = 0;
  int noteHeight = 0;
  if (hasNote) {
    // The note fills the card's width, or a comfortable line of its own on a narrow card.
    const int wanted = std::min(ui.MeasureText(note->note, card.noteFont).width,
                                std::max(kNoteMinWidth, width - 2 * kNotesMargin));
    const int wrapWidth = std::max(wanted, width - 2 * kNotesMargin);
    lines = WrapEvenly(ui, note->note, card.noteFont, wrapWidth);
    std::string text;
    for (const std::string& line : lines) {
      const TextExtent size = ui.MeasureText(line, card.noteFont);
      noteWidth = std::max(noteWidth, size.width);
      noteHeight += size.height;
      text += (text.empty() ? "" : "\n") + line;
    }
    card.LabelNote.SetCaption(text);
    width = std::max(width, noteWidth + 2 * kNotesMargin);
    height += noteHeight + kNotesGap;
  }

  // Everything from the dashes down moves below the notes; the card grows by as much.
  for (Control* control : {&card.Label4, &card.label3, &card.Label5, &card.Command1})
    control->Move(control->Left(), control->Top() + height);
  card.form.Resize(width + 2 * LevelCard::kFrameWidth, card.form.Height() + height);

  int top = kNotesTop;
  if (hasName) {
    card.LabelName.SetCaption(note->name);
    card.LabelName.Resize(nameSize.width, nameSize.height);
    card.LabelName.Move((width - nameSize.width) / 2, top);
    top += nameSize.height + kNotesGap;
  }
  if (hasNote) {
    card.LabelNote.Resize(noteWidth, noteHeight);
    card.LabelNote.Move((width - noteWidth) / 2, top);
  }
}

}  // namespace merro
