// The board on the screen: a widget that paints itself from a stored image, the tile sheet it
// draws from, and the carrier widget that floats over it.
#pragma once

#include <QImage>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/board_surface.h"

namespace merro::qt {

// The board widget: whatever is drawn goes into `image`, and painting copies from it, so the
// board survives being covered. Outside the image the board is black.
class BoardWidget final : public QWidget {
 public:
  explicit BoardWidget(QWidget* parent = nullptr);

  QImage image;
  // The cells the grid's lines are drawn between, above the image; empty for none.
  QSize gridCells;

  // Mouse events in board pixels; `button` is 1 left, 2 right, 4 middle; `shift` 1 Shift,
  // 2 Ctrl, 4 Alt.
  std::function<void(int button, int shift, int x, int y)> onPress;
  std::function<void(int button, int shift, int x, int y)> onMove;
  std::function<void(int button, int shift, int x, int y)> onRelease;
  // The second press of a double click, which has already been reported as a press.
  std::function<void()> onDoubleClick;

  // Makes sure the stored image covers the rectangle, keeping what it holds.
  void Cover(const QRect& rect);
  // Notes that part of the stored image changed; it reaches the screen at the next paint.
  void Changed(const QRect& rect);
  // Paints the part of the stored image that changed since the last paint, now.
  void RepaintChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QRect dirty_;
  bool updatePosted_ = false;
};

// The carrier: a 25 x 25 picture with the selection mark on top. Mouse events pass through it
// to the board, so a click on the selected block is a click on the board.
class CarrierWidget final : public QWidget {
 public:
  explicit CarrierWidget(QWidget* parent);

  QImage image;  // the block's picture, without the mark
  QImage mark;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The hint's arrow over one cell; mouse events pass through it to the board.
class ArrowWidget final : public QWidget {
 public:
  explicit ArrowWidget(QWidget* parent);

  int direction = 0;  // 0 up, 1 right, 2 down, 3 left

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class QtBoard final : public BoardSurface {
 public:
  // `markPath` is the picture of the selection mark; without it a plain mark is drawn.
  explicit QtBoard(const std::string& markPath);
  ~QtBoard() override;

  // The board widget, for the main window to place; QtBoard keeps owning it.
  BoardWidget& Widget() { return *widget_; }
  CarrierWidget& Carrier() { return *carrier_; }
  const QImage& Image() const { return widget_->image; }
  // Tile `tile` (0 to 47) of the sheet; a null image before the sheet is loaded.
  const QImage& Tile(int tile) const { return tiles_[static_cast<size_t>(tile)]; }

  bool LoadTiles(const std::string& path) override;
  void DrawTile(int tile, int x, int y) override;
  void Fill(int x, int y, int width, int height) override;
  void Clear() override;
  void DrawCells(const int16_t* codes, int columns, int rows) override;
  void Repaint() override;
  void CarrierFromBoard(int x, int y) override;
  void CarrierFromTile(int tile) override;
  void MoveCarrier(int x, int y) override;
  void ShowCarrier(bool visible) override;
  void RepaintCarrier() override;
  void PutCarrier(int x, int y) override;
  void ShowArrow(int x, int y, int direction) override;
  void HideArrow() override;
  void ShowGrid(int columns, int rows) override;
  ArrowWidget& Arrow() { return *arrow_; }

 private:
  // The main window adopts the board widget as a child and hands it back when it goes.
  std::unique_ptr<BoardWidget> widget_;
  std::unique_ptr<CarrierWidget> carrier_;  // a child of the board widget
  std::unique_ptr<ArrowWidget> arrow_;      // a child of the board widget, above the carrier
  // The code a cell shows, as drawn: a tile's code, 0 for black.
  int16_t Shows(int code) const {
    return static_cast<int16_t>(tilesLoaded_ && code >= 1 && code <= kTileCount ? code : 0);
  }
  // Notes what the cells under a rectangle of the image now show (-1: not a whole cell).
  void NoteDrawn(const QRect& area, int code);

  std::array<QImage, kTileCount> tiles_;
  QImage sheet_;  // the tiles side by side, as loaded
  bool tilesLoaded_ = false;
  // What each cell of the board last drawn whole shows, so that a redraw draws only the cells
  // that changed; -1 where something else was drawn over it.
  std::vector<int16_t> shown_;
  int shownColumns_ = 0;
  int shownRows_ = 0;
  bool outsideDrawn_ = true;  // something may stand in the image beyond that board
};

// Copies a whole image onto `target` at (x, y), clipped to the target; both are RGB32.
void CopyPixels(const QImage& source, QImage& target, int x, int y);

}  // namespace merro::qt
