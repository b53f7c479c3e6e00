// The board widget paints from its stored image, the tile sheet is checked, the carrier wears
// the selection mark.
#include "frontend/qt_board.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <functional>
#include <vector>

#include "frontend/qt_convert.h"
#include "support/temp_dir.h"

namespace merro::qt {
namespace {

// Tile i is a flat colour that tells it apart from every other tile and from black.
QColor TileColour(int tile) { return QColor(10 + tile * 5, 200 - tile * 3, 40 + tile); }

std::string WriteSheet(const TempDir& dir, int width, int height) {
  QImage sheet(width, height, QImage::Format_RGB32);
  sheet.fill(Qt::black);
  for (int i = 0; i < width / kCellPixels; ++i)
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < kCellPixels; ++x)
        sheet.setPixelColor(i * kCellPixels + x, y, TileColour(i));
  const std::string path = dir.File("sheet.bmp");
  sheet.save(ToQString(path), "BMP");
  return path;
}

std::string WriteMark(const TempDir& dir) {
  QImage mark(9, 9, QImage::Format_RGB32);
  mark.fill(QColor(255, 0, 255));
  const std::string path = dir.File("mark.bmp");
  mark.save(ToQString(path), "BMP");
  return path;
}

QColor PixelOf(QWidget& widget, int x, int y) { return widget.grab().toImage().pixelColor(x, y); }

TEST(BoardTiles, LoadTilesRefusesMissingAndShortSheets) {
  TempDir dir;
  QtBoard board(dir.File("mark.bmp"));
  EXPECT_FALSE(board.LoadTiles(dir.File("none.bmp")));
  dir.WriteText("junk.bmp", "not a picture");
  EXPECT_FALSE(board.LoadTiles(dir.File("junk.bmp")));
  EXPECT_FALSE(board.LoadTiles(WriteSheet(dir, kCellPixels * (kTileCount - 1), kCellPixels)));
  EXPECT_FALSE(board.LoadTiles(WriteSheet(dir, kCellPixels * kTileCount, kCellPixels - 1)));
  EXPECT_TRUE(board.LoadTiles(WriteSheet(dir, kCellPixels * kTileCount, kCellPixels)));
}

TEST(BoardPainting, DrawCellsDrawsWhatTileByTileDrawingDrawsAndOnlyTheCellsThatChanged) {
  TempDir dir;
  const std::string sheet = WriteSheet(dir, kCellPixels * kTileCount, kCellPixels);
  QtBoard board(WriteMark(dir)), byTiles(WriteMark(dir));
  ASSERT_TRUE(board.LoadTiles(sheet));
  ASSERT_TRUE(byTiles.LoadTiles(sheet));
  // Every tile, the empty cell and a code without a tile, on a board smaller than one drawn
  // before it, so that black must also cover what stood beyond it.
  const int columns = 9, rows = 6;
  std::vector<int16_t> codes(columns * rows);
  for (size_t i = 0; i < codes.size(); ++i) codes[i] = static_cast<int16_t>(i % 50);
  std::vector<int16_t> big(12 * 12, 7);
  board.DrawCells(big.data(), 12, 12);
  board.DrawCells(codes.data(), columns, rows);
  byTiles.BoardSurface::DrawCells(codes.data(), columns, rows);
  EXPECT_EQ(board.Image().copy(0, 0, 300, 300), byTiles.Image().copy(0, 0, 300, 300));

  // Drawn again with one cell changed: only that cell is drawn.
  const QColor stray(1, 2, 3);
  board.Widget().image.setPixelColor(3, 3, stray);
  codes[columns + 1] = 47;
  board.DrawCells(codes.data(), columns, rows);
  EXPECT_EQ(board.Image().pixelColor(3, 3), stray) << "an unchanged cell was drawn again";
  EXPECT_EQ(board.Image().pixelColor(kCellPixels + 3, kCellPixels + 3), TileColour(46));
  // A cell drawn over by other calls in between is drawn again.
  board.Fill(2 * kCellPixels, 0, kCellPixels, kCellPixels);
  board.PutCarrier(3 * kCellPixels + 5, 0);
  board.DrawCells(codes.data(), columns, rows);
  for (const int c : {2, 3, 4})
    EXPECT_EQ(board.Image().pixelColor(c * kCellPixels + 10, 10), TileColour(c - 1)) << c;
}

// Pixel (x, y) of tile i tells the tile, the column and the row apart, so that a pixel taken
// from another tile or from another place in its own tile shows.
QRgb PatternPixel(int tile, int x, int y) { return qRgb(1 + tile * 5, x * 10, y * 10); }

std::string WritePatternSheet(const TempDir& dir) {
  QImage sheet(kCellPixels * kTileCount, kCellPixels, QImage::Format_RGB32);
  for (int i = 0; i < kTileCount; ++i)
    for (int y = 0; y < kCellPixels; ++y)
      for (int x = 0; x < kCellPixels; ++x)
        sheet.setPixel(i * kCellPixels + x, y, PatternPixel(i, x, y));
  const std::string path = dir.File("pattern.bmp");
  sheet.save(ToQString(path), "BMP");
  return path;
}

// Every code drawn in views that start and end inside cells and reach beyond the level: each
// pixel of the image and of the widget on the screen is the pixel of the cell's tile there, or
// black, after the redraw, after a second redraw that changes a few cells in and out of view,
// and after scrolls that bring other cells into view.
TEST(BoardPainting, EveryCodeShowsItsTilesPixelsInAScrolledView) {
  TempDir dir;
  const std::string sheet = WritePatternSheet(dir);
  const int columns = 23, rows = 17;
  std::vector<int16_t> codes(static_cast<size_t>(columns) * rows);
  // 0 and 49 and a negative code have no tile.
  for (size_t i = 0; i < codes.size(); ++i) codes[i] = static_cast<int16_t>(i * 11 % 50);
  codes[5] = -3;
  auto expected = [&](int x, int y) {
    const int column = x / kCellPixels, row = y / kCellPixels;
    if (x < 0 || y < 0 || column >= columns || row >= rows) return qRgb(0, 0, 0);
    const int code = codes[static_cast<size_t>(row) * columns + column];
    if (code < 1 || code > kTileCount) return qRgb(0, 0, 0);
    return PatternPixel(code - 1, x % kCellPixels, y % kCellPixels);
  };
  auto check = [&](QtBoard& board) {
    const QRect view = board.Widget().View();
    const QImage shown = board.Widget().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& image = board.Image();
    const QPoint at = board.Widget().imageOrigin;
    SCOPED_TRACE(testing::Message() << "view at " << view.x() << ", " << view.y());
    int wrong = 0;
    for (int y = view.top(); y <= view.bottom(); ++y)
      for (int x = view.left(); x <= view.right(); ++x) {
        const QRgb want = expected(x, y);
        // Left of and above the board the image holds nothing; the widget shows black there.
        const QPoint inside(x - at.x(), y - at.y());
        const QRgb inImage = image.valid(inside) ? image.pixel(inside) | 0xFF000000u
                             : x < 0 || y < 0    ? want
                                                 : 1u;
        const QRgb onScreen = shown.pixel(x - view.left(), y - view.top()) | 0xFF000000u;
        if ((inImage != want || onScreen != want) && ++wrong <= 3)
          ADD_FAILURE() << "pixel " << x << ", " << y << ": image " << std::hex << inImage
                        << ", screen " << onScreen << ", tile's " << want;
      }
    EXPECT_EQ(wrong, 0);
  };
  struct View {
    QPoint origin;
    QSize size;
  };
  const View views[] = {
      {{0, 0}, {110, 80}},
      {{37, 51}, {160, 95}},
      {{columns * kCellPixels - 60, rows * kCellPixels - 40}, {130, 90}},
  };
  for (const View& v : views) {
    QtBoard board(WriteMark(dir));
    ASSERT_TRUE(board.LoadTiles(sheet));
    board.Widget().resize(v.size);
    board.ScrollTo(v.origin);
    board.DrawCells(codes.data(), columns, rows);
    check(board);
    // A cell across the view's edge, one inside, one out of view.
    const QPoint edge((v.origin.x() + v.size.width()) / kCellPixels,
                      (v.origin.y() + v.size.height() / 2) / kCellPixels);
    const QPoint inside((v.origin.x() + 30) / kCellPixels, (v.origin.y() + 30) / kCellPixels);
    for (const QPoint cell : {edge, inside, QPoint(columns - 1, 0), QPoint(0, rows - 1)}) {
      if (cell.x() >= columns || cell.y() >= rows) continue;
      int16_t& code = codes[static_cast<size_t>(cell.y()) * columns + cell.x()];
      code = static_cast<int16_t>(code % kTileCount + 1);
    }
    board.DrawCells(codes.data(), columns, rows);
    check(board);
    for (const QPoint by : {QPoint(13, 29), QPoint(-40, 0), QPoint(-70, -110)}) {
      board.ScrollTo(board.Widget().Origin() + by);
      check(board);
    }
  }
}

TEST(BoardPainting, RepaintShowsTheStoredImage) {
  TempDir dir;
  QtBoard board(WriteMark(dir));
  ASSERT_TRUE(board.LoadTiles(WriteSheet(dir, kCellPixels * kTileCount, kCellPixels)));
  board.Widget().resize(200, 200);
  board.Widget().show();

  board.DrawTile(47, 25, 50);
  board.DrawTile(3, 100, 150);
  board.Fill(100, 150, 25, 25);
  board.Repaint();

  EXPECT_EQ(PixelOf(board.Widget(), 25, 50), TileColour(47));
  EXPECT_EQ(PixelOf(board.Widget(), 49, 74), TileColour(47));
  EXPECT_EQ(PixelOf(board.Widget(), 50, 74), QColor(Qt::black));
  EXPECT_EQ(PixelOf(board.Widget(), 110, 160), QColor(Qt::black));  // filled over
  // The widget draws from the image, so a repaint after covering shows the same board.
  board.Widget().hide();
  board.Widget().show();
  EXPECT_EQ(PixelOf(board.Widget(), 30, 60), TileColour(47));

  board.Clear();
  board.Repaint();
  EXPECT_EQ(PixelOf(board.Widget(), 30, 60), QColor(Qt::black));
}

// The same drawing calls on a board whose view holds all of it and on one that sees a few cells
// at a time, scrolled between the calls: every part of the small one's view shows what the big
// one shows, whatever was drawn while out of view (whole tiles, parts of tiles, the carrier's
// picture, a cell beyond the level), and its image is no larger than its view.
TEST(BoardView, WhatWasDrawnOutOfViewShowsWhenScrolledThere) {
  TempDir dir;
  const std::string sheet = WriteSheet(dir, kCellPixels * kTileCount, kCellPixels);
  QtBoard whole(WriteMark(dir)), peek(WriteMark(dir));
  ASSERT_TRUE(whole.LoadTiles(sheet));
  ASSERT_TRUE(peek.LoadTiles(sheet));
  whole.Widget().resize(1000, 1000);
  const QSize view(110, 80);  // not whole cells
  peek.Widget().resize(view);
  const int columns = 30, rows = 30;
  std::vector<int16_t> codes(static_cast<size_t>(columns) * rows);
  for (size_t i = 0; i < codes.size(); ++i) codes[i] = static_cast<int16_t>(i * 7 % 49);

  struct Step {
    QPoint peekAt;  // where the small view looks while the call runs
    std::function<void(QtBoard&)> call;
  };
  const Step steps[] = {
      {{0, 0}, [&](QtBoard& b) { b.DrawCells(codes.data(), columns, rows); }},
      {{0, 0}, [](QtBoard& b) { b.DrawTile(40, 27 * kCellPixels, 28 * kCellPixels); }},
      {{0, 0}, [](QtBoard& b) { b.Fill(20 * kCellPixels, 3 * kCellPixels, 50, 25); }},
      // A redraw over a part of a tile drawn out of view, changing a cell beside it.
      {{0, 0}, [](QtBoard& b) { b.DrawTile(11, 590, 290); }},
      {{600, 300},
       [&](QtBoard& b) {
         codes[12 * columns + 24] = 3;
         b.DrawCells(codes.data(), columns, rows);
       }},
      // A part of a tile out of view, and one across the view's edge.
      {{0, 0}, [](QtBoard& b) { b.DrawTile(12, 612, 313); }},
      {{40, 30}, [](QtBoard& b) { b.DrawTile(13, 140, 95); }},
      {{0, 0}, [](QtBoard& b) { b.Fill(455, 510, 10, 40); }},
      // The carrier lifted from a cell out of view and put down out of view, whole and not.
      {{0, 0},
       [](QtBoard& b) {
         b.CarrierFromBoard(25 * kCellPixels, 25 * kCellPixels);
         b.PutCarrier(2 * kCellPixels, 20 * kCellPixels);
         b.PutCarrier(330, 440);
       }},
      {{300, 300}, [](QtBoard& b) { b.CarrierFromBoard(612, 313); }},
      {{0, 0}, [](QtBoard& b) { b.PutCarrier(8 * kCellPixels, 22 * kCellPixels); }},
      {{0, 0}, [](QtBoard& b) { b.CarrierFromBoard(310, 355); }},
      {{0, 0}, [](QtBoard& b) { b.PutCarrier(17 * kCellPixels, 9 * kCellPixels); }},
      // Beyond the level, and partly left of the board: only the part on the board is kept.
      {{0, 0}, [](QtBoard& b) { b.DrawTile(5, 35 * kCellPixels, 2 * kCellPixels); }},
      {{300, 300}, [](QtBoard& b) { b.DrawTile(6, -10, 2 * kCellPixels); }},
      {{100, 50}, [](QtBoard& b) { b.DrawTile(9, 0, 0); }},
  };
  for (const Step& step : steps) {
    peek.ScrollTo(step.peekAt);
    step.call(peek);
    step.call(whole);
  }
  // The carrier lifted across four cells and put down whole carries all four.
  auto tileAt = [&](int c, int r) {
    return TileColour(codes[static_cast<size_t>(r) * columns + c] - 1);
  };
  EXPECT_EQ(whole.Image().pixelColor(17 * kCellPixels + 2, 9 * kCellPixels + 2), tileAt(12, 14));
  EXPECT_EQ(whole.Image().pixelColor(17 * kCellPixels + 20, 9 * kCellPixels + 22), tileAt(13, 15));
  for (int y = 0; y < 1000; y += view.height() - 13)
    for (int x = 0; x < 1000; x += view.width() - 7) {
      peek.ScrollTo({x, y});
      const QImage& image = peek.Image();
      const QPoint at = peek.Widget().imageOrigin;
      SCOPED_TRACE(testing::Message() << "view at " << x << ", " << y);
      ASSERT_TRUE(QRect(at, image.size()).contains(peek.Widget().View()));
      // At most the cells the view touches: less than a cell more on each side.
      EXPECT_LT(image.width(), view.width() + 2 * kCellPixels);
      EXPECT_LT(image.height(), view.height() + 2 * kCellPixels);
      EXPECT_EQ(image, whole.Image().copy(QRect(at, image.size())));
    }
}

// A scrolled view shows the board's pixels from its origin, reports mouse positions in board
// pixels and keeps the carrier at its board place.
TEST(BoardView, AScrolledViewShowsAndReportsBoardPixels) {
  TempDir dir;
  QtBoard board(WriteMark(dir));
  ASSERT_TRUE(board.LoadTiles(WriteSheet(dir, kCellPixels * kTileCount, kCellPixels)));
  BoardWidget& widget = board.Widget();
  widget.resize(200, 150);
  widget.show();
  board.DrawTile(30, 20 * kCellPixels, 16 * kCellPixels);
  board.CarrierFromTile(31);
  board.MoveCarrier(22 * kCellPixels, 17 * kCellPixels);
  board.ShowCarrier(true);
  board.ScrollTo({430, 370});
  board.Repaint();
  EXPECT_EQ(PixelOf(widget, 500 - 430 + 3, 400 - 370 + 3), TileColour(30));
  EXPECT_EQ(PixelOf(widget, 500 - 430 - 3, 400 - 370 + 3), QColor(Qt::black));
  EXPECT_EQ(board.Carrier().pos(), QPoint(550 - 430, 425 - 370));
  QPoint pressed;
  widget.onPress = [&](int, int, int x, int y) { pressed = {x, y}; };
  QTest::mousePress(&widget, Qt::LeftButton, {}, QPoint(10, 140));
  EXPECT_EQ(pressed, QPoint(440, 510));
  QTest::mouseRelease(&widget, Qt::LeftButton, {}, QPoint(10, 140));
  // Back at the origin the carrier is where it was put.
  board.ScrollTo({0, 0});
  EXPECT_EQ(board.Carrier().pos(), QPoint(550, 425));
}

TEST(BoardCarrier, ShowsTheMarkButPutsOnlyThePicture) {
  TempDir dir;
  QtBoard board(WriteMark(dir));
  ASSERT_TRUE(board.LoadTiles(WriteSheet(dir, kCellPixels * kTileCount, kCellPixels)));
  board.Widget().resize(200, 200);
  board.Widget().show();
  board.DrawTile(1, 50, 25);

  board.CarrierFromBoard(50, 25);
  board.MoveCarrier(100, 100);
  board.ShowCarrier(true);
  board.RepaintCarrier();
  CarrierWidget& carrier = board.Carrier();
  EXPECT_EQ(carrier.pos(), QPoint(100, 100));
  EXPECT_EQ(PixelOf(carrier, 2, 2), TileColour(1));
  EXPECT_EQ(PixelOf(carrier, 8, 8), QColor(255, 0, 255));
  EXPECT_EQ(PixelOf(carrier, 16, 16), QColor(255, 0, 255));
  EXPECT_EQ(PixelOf(carrier, 17, 17), TileColour(1));
  // Seen through the board, the carrier lies over the board's own pixels.
  EXPECT_EQ(PixelOf(board.Widget(), 112, 112), QColor(255, 0, 255));

  board.CarrierFromTile(9);
  board.PutCarrier(100, 100);
  board.ShowCarrier(false);
  board.Repaint();
  EXPECT_EQ(PixelOf(board.Widget(), 112, 112), TileColour(9));
  EXPECT_EQ(board.Image().pixelColor(112, 112), TileColour(9));
}

}  // namespace
}  // namespace merro::qt
