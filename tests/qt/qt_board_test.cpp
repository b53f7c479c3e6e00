// The board widget paints from its stored image, the tile sheet is checked, the carrier wears
// the selection mark.
#include "frontend/qt_board.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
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

TEST(BoardPainting, DrawingBeyondTheWidgetGrowsTheImage) {
  TempDir dir;
  QtBoard board(WriteMark(dir));
  ASSERT_TRUE(board.LoadTiles(WriteSheet(dir, kCellPixels * kTileCount, kCellPixels)));
  board.DrawTile(5, 179 * kCellPixels, 179 * kCellPixels);
  ASSERT_GE(board.Image().width(), 180 * kCellPixels);
  EXPECT_EQ(board.Image().pixelColor(179 * kCellPixels + 3, 179 * kCellPixels + 3), TileColour(5));
  // A cell partly left of the board keeps only its visible part, and nothing breaks.
  board.DrawTile(6, -10, 0);
  EXPECT_EQ(board.Image().pixelColor(0, 0), TileColour(6));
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
