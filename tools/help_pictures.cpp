// Draws the pictures of the help pages that show the game at play: a board with a selected
// block, the same board with the hint's arrow, and a level card. The board is made of the
// program's own tiles and selection mark, the arrow has the shape the hint draws, and the card
// carries the default game's first level's name and notes, so the pictures look as the window
// does.
#include <cstdio>
#include <string>
#include <vector>

#include "game/level_text.h"
#include "tools/art.h"
#include "tools/font.h"

namespace {

using merro::art::Image;
using merro::art::kTile;
using merro::art::Rgb;

constexpr int kScale = 2;
constexpr int kMarkOffset = 8;  // where the window draws the mark on a selected block
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

// One row of floor inside brick walls, two green blocks with room between them.
const std::vector<std::vector<int>> kBoard = {
    {7, 7, 7, 7, 7, 7, 7}, {7, 1, 0, 0, 0, 1, 7}, {7, 7, 7, 7, 7, 7, 7}};

Image Enlarged(const Image& small) {
  Image big(small.Width() * kScale, small.Height() * kScale);
  for (int y = 0; y < big.Height(); ++y)
    for (int x = 0; x < big.Width(); ++x) big.Set(x, y, small.At(x / kScale, y / kScale));
  return big;
}

// The board with the block at (1, 1) selected, drawn twice as large as in the window.
Image SelectedBoard() {
  Image board(kTile * static_cast<int>(kBoard[0].size()), kTile * static_cast<int>(kBoard.size()));
  for (size_t r = 0; r < kBoard.size(); ++r)
    for (size_t c = 0; c < kBoard[r].size(); ++c)
      if (kBoard[r][c] != 0)
        board.Paste(merro::art::Tile(kBoard[r][c]), kTile * static_cast<int>(c),
                    kTile * static_cast<int>(r));
  board.Paste(merro::art::SelectionMark(), kTile + kMarkOffset, kTile + kMarkOffset);
  return Enlarged(board);
}

// The hint's arrow on the cell (column, row), pointing right: a yellow arrow with a black rim,
// the shape the window draws.
void HintArrow(Image& image, int column, int row) {
  const double size = kTile * kScale;
  const double cx = (column + 0.5) * size;
  const double cy = (row + 0.5) * size;
  const double h = size / 2.0 - 3.0;
  // Pointing up, turned a quarter to the right: (x, y) becomes (-y, x).
  const std::vector<std::pair<double, double>> up = {
      {0, -h}, {h, 0}, {h * 0.4, 0}, {h * 0.4, h}, {-h * 0.4, h}, {-h * 0.4, 0}, {-h, 0}};
  std::vector<double> xy;
  for (const auto& [x, y] : up) {
    xy.push_back(cx - y);
    xy.push_back(cy + x);
  }
  image.Polygon(xy, Rgb{0xFF, 0xE0, 0x20});
  for (size_t i = 0; i < up.size(); ++i) {
    const size_t j = (i + 1) % up.size();
    image.Line(xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1], 2.5, kBlack);
  }
}

void Text(Image& image, std::string_view text, int x, int y, int cell, Rgb colour) {
  merro::art::DrawText(text, x, y, cell, [&](int px, int py, int size, int) {
    image.FillRect(px, py, size, size, colour);
  });
}

int CentredX(const Image& image, std::string_view text, int cell) {
  return (image.Width() - merro::art::TextCells(text) * cell) / 2;
}

// The words of `text` in lines of at most `width` characters.
std::vector<std::string> Wrapped(const std::string& text, size_t width) {
  std::vector<std::string> lines(1);
  size_t from = 0;
  while (from < text.size()) {
    size_t to = text.find(' ', from);
    if (to == std::string::npos) to = text.size();
    const std::string word = text.substr(from, to - from);
    if (!lines.back().empty() && lines.back().size() + 1 + word.size() > width)
      lines.emplace_back();
    if (!lines.back().empty()) lines.back() += ' ';
    lines.back() += word;
    from = to + 1;
  }
  return lines;
}

// The level card of level 1 of the default game: its number, name and notes, its pass code and
// its time.
Image LevelCard(const std::string& name, const std::string& note) {
  const std::vector<std::string> noteLines = Wrapped(note, 56);
  const int noteHeight = 11 * static_cast<int>(noteLines.size());
  Image card(360, 218 + noteHeight, kBlack);
  card.Frame(0, 0, card.Width(), card.Height(), 3, Rgb{200, 200, 208});
  // The title leans like the window's italic one, over its dark shadow.
  const std::string_view title = "Level 1";
  constexpr int kTitleCell = 6;
  const int titleX = CentredX(card, title, kTitleCell);
  for (const auto& [dx, colour] :
       {std::pair{4, Rgb{40, 40, 110}}, std::pair{0, Rgb{180, 180, 255}}})
    merro::art::DrawText(title, titleX + dx, 12 + dx, kTitleCell,
                         [&](int px, int py, int size, int) {
                           const int lean = (12 + 9 * kTitleCell - py) / 4;
                           card.FillRect(px + lean, py, size, size, colour);
                         });
  Text(card, name, CentredX(card, name, 2), 74, 2, Rgb{205, 205, 255});
  int y = 100;
  for (const std::string& line : noteLines) {
    Text(card, line, CentredX(card, line, 1), y, 1, kWhite);
    y += 11;
  }
  y += 6;
  for (int x = 24; x < card.Width() - 24; x += 6) card.FillRect(x, y, 4, 2, kWhite);
  y += 12;
  card.FillRect(60, y, card.Width() - 120, 26, Rgb{112, 64, 176});
  const std::string_view passCode = "Pass code: 3422599";
  Text(card, passCode, CentredX(card, passCode, 2), y + 5, 2, kWhite);
  const std::string_view time = "Time  UNLIMITED";
  Text(card, time, CentredX(card, time, 2), y + 36, 2, kWhite);
  card.Bevel(145, y + 60, 70, 24, 2, Rgb{236, 236, 240}, kWhite, Rgb{120, 120, 130});
  Text(card, "OK", CentredX(card, "OK", 2), y + 65, 2, kBlack);
  return card;
}

bool Write(const Image& image, const std::string& dir, const char* name) {
  if (merro::art::WriteBmp(image, dir + "/" + name)) return true;
  std::fprintf(stderr, "merro_help_pictures: could not write %s/%s\n", dir.c_str(), name);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: merro_help_pictures LEVELS.txt OUTPUT_DIRECTORY\n", stderr);
    return 2;
  }
  const merro::levels::ParseResult game = merro::levels::ParseLevelFile(argv[1]);
  if (!game.error.empty() || game.levels.empty()) {
    std::fprintf(stderr, "merro_help_pictures: %s: %s\n", argv[1], game.error.c_str());
    return 1;
  }
  const std::string dir = argv[2];
  const Image selected = SelectedBoard();
  Image hint = selected;
  HintArrow(hint, 2, 1);
  const bool written =
      Write(selected, dir, "board-selected.bmp") && Write(hint, dir, "board-hint.bmp") &&
      Write(LevelCard(game.levels[0].name, game.levels[0].note), dir, "level-card.bmp");
  return written ? 0 : 1;
}
