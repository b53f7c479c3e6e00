// The board on the screen: a widget that paints itself from a stored image, the tile sheet it
// draws from, and the carrier widget that floats over it.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/board_surface.h"

namespace merro::qt {

// The board widget: it shows the part of the board in view, the cells of which the stored
// image holds, so that the board survives being covered; what lies out of view is kept by the
// board surface as cells. Outside the image the board is black. Positions given to and
// reported by the widget are board pixels; the view's origin is the board pixel at its top-left.
class BoardWidget final : public QWidget {
 public:
  explicit BoardWidget(QWidget* parent = nullptr);

  QImage image;
  QPoint imageOrigin;  // the board pixel of the image's top-left pixel, a cell's corner
  // The cells the grid's lines are drawn between, above the image; empty for none.
  QSize gridCells;

  // The board pixel at the widget's top-left corner, and the board pixels in view.
  QPoint Origin() const { return origin_; }
  QRect View() const { return rect().translated(origin_); }
  // Moves the view; the children placed over the board keep their board pixels.
  void SetOrigin(QPoint origin);
  // Puts a child widget over the board with its top-left at a board pixel.
  void Place(QWidget& child, QPoint boardPixel);

  // Mouse events in board pixels; `button` is 1 left, 2 right, 4 middle; `shift` 1 Shift,
  // 2 Ctrl, 4 Alt.
  std::function<void(int button, int shift, int x, int y)> onPress;
  std::function<void(int button, int shift, int x, int y)> onMove;
  std::function<void(int button, int shift, int x, int y)> onRelease;
  // The second press of a double click, which has already been reported as a press.
  std::function<void()> onDoubleClick;
  // The wheel turned over the board (in eighths of a degree), Shift held or not.
  std::function<void(QPoint angleDelta, bool shift)> onWheel;
  // The widget changed size: the image must follow the view.
  std::function<void()> onResized;

  // Notes that board pixels changed in the stored image; they reach the screen at the next
  // paint.
  void Changed(const QRect& rect);
  // Paints the part of the stored image that changed since the last paint, now.
  void RepaintChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QPoint origin_;
  QRegion dirty_;  // board pixels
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
  // The stored image: the cells in view, from the board pixel `Widget().imageOrigin`.
  const QImage& Image() const { return widget_->image; }
  // Tile `tile` (0 to 47) of the sheet; a null image before the sheet is loaded.
  const QImage& Tile(int tile) const { return tiles_[static_cast<size_t>(tile)]; }

  // Scrolls the view so that board pixel `origin` is at the widget's top-left corner; the cells
  // coming into view are drawn from what the board keeps of them.
  void ScrollTo(QPoint origin);
  // A rectangle of board pixels the player should see: the carrier shown or moved, the arrow
  // shown. A view that shows part of the board follows it.
  std::function<void(const QRect&)> onShowing;
  // The whole board has been drawn or cleared: the level on show may be another.
  std::function<void()> onRedrawn;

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
  // What a cell shows: a tile's code, 0 for black, or kOdd for pixels of another kind (a part
  // of a tile, a carrier of unknown picture), which the image holds while the cell is in view
  // and `odd_` while it is not.
  static constexpr int16_t kOdd = -1;

  // The code a cell shows, as drawn: a tile's code, 0 for black.
  int16_t Shows(int code) const {
    return static_cast<int16_t>(tilesLoaded_ && code >= 1 && code <= kTileCount ? code : 0);
  }
  static uint32_t Key(int column, int row) {
    return static_cast<uint32_t>(row) << 16 | static_cast<uint32_t>(column);
  }
  int16_t CellAt(int column, int row) const {
    return column < columns_ && row < rows_ ? cells_[static_cast<size_t>(row) * columns_ + column]
                                            : int16_t{0};
  }
  // Makes the kept cells cover (column, row); false where no board reaches.
  bool Keep(int column, int row);
  // The kept cells become `columns` x `rows`; the cells beyond them turn black.
  void ResizeKept(int columns, int rows);
  // The image holds the cells in view.
  void FollowView();
  void SetCell(int column, int row, int16_t code);
  // Draws `source` (black when null), whose top-left lies at board pixel area.topLeft(), over
  // the area; `code` is what a whole cell of it shows, or kOdd.
  void Paint(const QRect& area, const QImage* source, int16_t code);
  void PaintPart(int column, int row, const QRect& part, const QImage* source, QPoint sourceAt);
  // The pixels a cell shows.
  QImage CellPicture(int column, int row) const;
  // Draws a cell's code into an image at (x, y).
  void DrawCode(QImage& target, int x, int y, int16_t code) const;
  // The block of pixels of a code as drawn (0 to kTileCount).
  const uchar* Block(int code) const {
    return reinterpret_cast<const uchar*>(blocks_.data() +
                                          static_cast<size_t>(code) * kCellPixels * kCellPixels);
  }

  // The main window adopts the board widget as a child and hands it back when it goes.
  std::unique_ptr<BoardWidget> widget_;
  std::unique_ptr<CarrierWidget> carrier_;  // a child of the board widget
  std::unique_ptr<ArrowWidget> arrow_;      // a child of the board widget, above the carrier

  std::array<QImage, kTileCount> tiles_;
  // The pixels each code a cell shows, a block of 25 rows of 25 after another: black for 0,
  // then tile 0 for code 1 and so on, so that a code indexes its block and a tile's pixels lie
  // in one run of memory.
  std::vector<QRgb> blocks_;
  bool tilesLoaded_ = false;
  // What each cell of the board shows, from the top-left, row by row; beyond them the board is
  // black. A redraw draws only the cells that changed, and a cell coming into view is drawn
  // from here.
  std::vector<int16_t> cells_;
  int columns_ = 0;
  int rows_ = 0;
  std::unordered_map<uint32_t, QImage> odd_;  // the pixels of odd cells out of view
  QRect window_;                              // the cells the image holds
  int16_t carrierCode_ = 0;                   // what the carrier's picture shows
  QPoint carrierAt_;                          // the carrier's board pixel
};

// Copies a whole image onto `target` at (x, y), clipped to the target; both are RGB32.
void CopyPixels(const QImage& source, QImage& target, int x, int y);
// Copies the pixels of `source` from `from` onto the rectangle `to` of `target`, clipped to
// both; both are RGB32.
void CopyPixels(const QImage& source, QPoint from, QImage& target, const QRect& to);

}  // namespace merro::qt
