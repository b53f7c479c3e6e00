// The board widget, the carrier and the tile sheet behind the board surface.
#include "frontend/qt_board.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <iterator>

#include "frontend/qt_convert.h"

namespace merro::qt {

namespace {

constexpr int kMarkOffset = 8;
constexpr int kMarkSize = 9;
// The stored image grows in steps, so that a level drawn cell by cell does not copy it often.
constexpr int kGrowStep = 256;
// Far beyond the largest level (180 cells), so that a stray coordinate cannot exhaust memory.
constexpr int kMaxBoardPixels = 256 * kCellPixels;

int MouseButtons(Qt::MouseButtons buttons) {
  int result = 0;
  if (buttons & Qt::LeftButton) result |= 1;
  if (buttons & Qt::RightButton) result |= 2;
  if (buttons & Qt::MiddleButton) result |= 4;
  return result;
}

int ShiftState(Qt::KeyboardModifiers modifiers) {
  int result = 0;
  if (modifiers & Qt::ShiftModifier) result |= 1;
  if (modifiers & Qt::ControlModifier) result |= 2;
  if (modifiers & Qt::AltModifier) result |= 4;
  return result;
}

QImage BlackImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::black);
  return image;
}

// The mark drawn when its picture is missing: a white square with a black centre.
QImage PlainMark() {
  QImage mark = BlackImage(kMarkSize, kMarkSize);
  QPainter painter(&mark);
  painter.setPen(Qt::white);
  painter.drawRect(0, 0, kMarkSize - 1, kMarkSize - 1);
  return mark;
}

}  // namespace

void CopyPixels(const QImage& source, QImage& target, int x, int y) {
  const QRect area = QRect(x, y, source.width(), source.height()) & target.rect();
  if (area.isEmpty()) return;
  const int sourceX = area.x() - x;
  const int sourceY = area.y() - y;
  const size_t rowBytes = static_cast<size_t>(area.width()) * 4;
  for (int row = 0; row < area.height(); ++row) {
    const uchar* from = source.constScanLine(sourceY + row) + static_cast<size_t>(sourceX) * 4;
    uchar* to = target.scanLine(area.y() + row) + static_cast<size_t>(area.x()) * 4;
    std::memcpy(to, from, rowBytes);
  }
}

BoardWidget::BoardWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
  // Moves without a button tell the editor's cell readout where the pointer is.
  setMouseTracking(true);
}

void BoardWidget::Cover(const QRect& rect) {
  // Pixels left of or above the board are never kept.
  const QRect wanted = rect & QRect(0, 0, kMaxBoardPixels, kMaxBoardPixels);
  if (wanted.isEmpty() || image.rect().contains(wanted)) return;
  const int width = std::max(image.width(), (wanted.right() / kGrowStep + 1) * kGrowStep);
  const int height = std::max(image.height(), (wanted.bottom() / kGrowStep + 1) * kGrowStep);
  QImage grown = BlackImage(width, height);
  if (!image.isNull()) CopyPixels(image, grown, 0, 0);
  image = std::move(grown);
}

void BoardWidget::Changed(const QRect& rect) {
  dirty_ = dirty_.united(rect);
  if (updatePosted_) return;
  // One update for a whole run of drawing calls; a repaint before it shows them anyway.
  updatePosted_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        updatePosted_ = false;
        if (!dirty_.isEmpty()) update(dirty_);
        dirty_ = QRect();
      },
      Qt::QueuedConnection);
}

void BoardWidget::RepaintChanged() {
  if (dirty_.isEmpty()) return;
  const QRect area = dirty_;
  dirty_ = QRect();
  repaint(area);
}

void BoardWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect area = event->rect();
  painter.fillRect(area, Qt::black);
  const QRect drawn = area & image.rect();
  if (!drawn.isEmpty()) painter.drawImage(drawn.topLeft(), image, drawn);
  if (gridCells.isEmpty()) return;
  // Dotted, between the cells only: the walls of the border keep their own edges.
  painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DotLine));
  const int width = gridCells.width() * kCellPixels, height = gridCells.height() * kCellPixels;
  for (int c = 1; c < gridCells.width(); ++c)
    painter.drawLine(c * kCellPixels, 0, c * kCellPixels, height - 1);
  for (int r = 1; r < gridCells.height(); ++r)
    painter.drawLine(0, r * kCellPixels, width - 1, r * kCellPixels);
}

void BoardWidget::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  // Off the board: a place outside every level.
  if (onMove) onMove(0, 0, -1, -1);
}

void BoardWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (onPress)
    onPress(MouseButtons(event->button()), ShiftState(event->modifiers()), at.x(), at.y());
}

void BoardWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (onMove)
    onMove(MouseButtons(event->buttons()), ShiftState(event->modifiers()), at.x(), at.y());
}

void BoardWidget::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (onRelease)
    onRelease(MouseButtons(event->button()), ShiftState(event->modifiers()), at.x(), at.y());
}

// Qt reports the second press of a double click as a press and then as a double click; the
// press has been passed on already, so only the double click itself is told.
void BoardWidget::mouseDoubleClickEvent(QMouseEvent*) {
  if (onDoubleClick) onDoubleClick();
}

CarrierWidget::CarrierWidget(QWidget* parent)
    : QWidget(parent), image(BlackImage(kCellPixels, kCellPixels)), mark(PlainMark()) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(kCellPixels, kCellPixels);
}

void CarrierWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, image);
  painter.drawImage(kMarkOffset, kMarkOffset, mark);
}

ArrowWidget::ArrowWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TranslucentBackground);
  resize(kCellPixels, kCellPixels);
}

void ArrowWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Drawn pointing up around the cell's centre, then turned a quarter per direction.
  painter.translate(width() / 2.0, height() / 2.0);
  painter.rotate(90.0 * direction);
  const double h = kCellPixels / 2.0 - 1.5;
  const QPointF shape[] = {{0, -h},       {h, 0},        {h * 0.4, 0}, {h * 0.4, h},
                           {-h * 0.4, h}, {-h * 0.4, 0}, {-h, 0}};
  painter.setPen(QPen(Qt::black, 1.5));
  painter.setBrush(QColor(0xFF, 0xE0, 0x20, 0xE0));
  painter.drawPolygon(shape, static_cast<int>(std::size(shape)));
}

QtBoard::QtBoard(const std::string& markPath)
    : widget_(std::make_unique<BoardWidget>()),
      carrier_(std::make_unique<CarrierWidget>(widget_.get())),
      arrow_(std::make_unique<ArrowWidget>(widget_.get())) {
  QImage mark(ToQString(markPath));
  if (!mark.isNull()) carrier_->mark = mark.convertToFormat(QImage::Format_RGB32);
  carrier_->hide();
  arrow_->hide();
}

QtBoard::~QtBoard() = default;

bool QtBoard::LoadTiles(const std::string& path) {
  QImage sheet(ToQString(path));
  if (sheet.isNull() || sheet.width() < kTileCount * kCellPixels || sheet.height() < kCellPixels)
    return false;
  sheet = sheet.convertToFormat(QImage::Format_RGB32);
  for (int i = 0; i < kTileCount; ++i)
    tiles_[i] = sheet.copy(kCellPixels * i, 0, kCellPixels, kCellPixels);
  sheet_ = sheet.copy(0, 0, kTileCount * kCellPixels, kCellPixels);
  tilesLoaded_ = true;
  // What the cells show may now be drawn differently.
  std::fill(shown_.begin(), shown_.end(), int16_t{-1});
  return true;
}

void QtBoard::DrawTile(int tile, int x, int y) {
  if (!tilesLoaded_ || tile < 0 || tile >= kTileCount) {
    // A code without a picture shows as an empty cell rather than as what was there before.
    Fill(x, y, kCellPixels, kCellPixels);
    return;
  }
  const QRect cell(x, y, kCellPixels, kCellPixels);
  widget_->Cover(cell);
  CopyPixels(tiles_[tile], widget_->image, x, y);
  widget_->Changed(cell);
  NoteDrawn(cell, tile + 1);
}

void QtBoard::NoteDrawn(const QRect& area, int code) {
  const QRect board(0, 0, shownColumns_ * kCellPixels, shownRows_ * kCellPixels);
  if (!board.contains(area)) outsideDrawn_ = true;
  const QRect inside = area & board;
  if (inside.isEmpty()) return;
  const bool whole = area.x() % kCellPixels == 0 && area.y() % kCellPixels == 0 &&
                     area.width() == kCellPixels && area.height() == kCellPixels;
  for (int r = inside.top() / kCellPixels; r <= inside.bottom() / kCellPixels; ++r)
    for (int c = inside.left() / kCellPixels; c <= inside.right() / kCellPixels; ++c)
      shown_[static_cast<size_t>(r) * shownColumns_ + c] = static_cast<int16_t>(whole ? code : -1);
}

void QtBoard::DrawCells(const int16_t* codes, int columns, int rows) {
  HideArrow();
  QImage& image = widget_->image;
  const QRect board(0, 0, columns * kCellPixels, rows * kCellPixels);
  const QSize before = image.size();
  widget_->Cover(board);
  if (image.size() != before) outsideDrawn_ = true;
  if (columns != shownColumns_ || rows != shownRows_) {
    shown_.assign(static_cast<size_t>(columns) * rows, -1);
    shownColumns_ = columns;
    shownRows_ = rows;
    outsideDrawn_ = true;
  }
  if (outsideDrawn_) {
    // The image beyond the board is black.
    const QRgb black = qRgb(0, 0, 0);
    const int right = std::min(board.width(), image.width());
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      std::fill(line + (y < board.height() ? right : 0), line + image.width(), black);
    }
    widget_->Changed(image.rect());
    outsideDrawn_ = false;
  }

  // Row by row of cells, the changed ones copied a pixel row at a time straight from the tile
  // sheet, so that the image is written in the order it lies in memory.
  constexpr size_t kRowBytes = kCellPixels * sizeof(QRgb);
  static const std::array<QRgb, kCellPixels> kBlack = [] {
    std::array<QRgb, kCellPixels> row;
    row.fill(qRgb(0, 0, 0));
    return row;
  }();
  std::vector<int> changed;
  changed.reserve(static_cast<size_t>(columns));
  QRect drawn;
  for (int r = 0; r < rows; ++r) {
    const int16_t* row = codes + static_cast<size_t>(r) * columns;
    int16_t* shows = shown_.data() + static_cast<size_t>(r) * columns;
    changed.clear();
    for (int c = 0; c < columns; ++c) {
      const int16_t code = Shows(row[c]);
      if (shows[c] == code) continue;
      shows[c] = code;
      changed.push_back(c);
    }
    if (changed.empty()) continue;
    for (int py = 0; py < kCellPixels; ++py) {
      uchar* line = image.scanLine(r * kCellPixels + py);
      const uchar* tiles = tilesLoaded_ ? sheet_.constScanLine(py) : nullptr;
      for (const int c : changed) {
        const int code = shows[c];
        const void* from = code == 0 ? static_cast<const void*>(kBlack.data())
                                     : tiles + static_cast<size_t>(code - 1) * kRowBytes;
        std::memcpy(line + static_cast<size_t>(c) * kRowBytes, from, kRowBytes);
      }
    }
    drawn |= QRect(changed.front() * kCellPixels, r * kCellPixels,
                   (changed.back() - changed.front() + 1) * kCellPixels, kCellPixels);
  }
  if (!drawn.isEmpty()) widget_->Changed(drawn);
}

void QtBoard::Fill(int x, int y, int width, int height) {
  const QRect area(x, y, width, height);
  if (area.isEmpty()) return;
  widget_->Cover(area);
  QImage& image = widget_->image;
  const QRect clipped = area & image.rect();
  for (int row = clipped.top(); row <= clipped.bottom(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
    std::fill(line + clipped.left(), line + clipped.right() + 1, qRgb(0, 0, 0));
  }
  widget_->Changed(clipped);
  NoteDrawn(area, 0);
}

void QtBoard::Clear() {
  HideArrow();
  widget_->image.fill(Qt::black);
  widget_->Changed(widget_->image.rect());
  std::fill(shown_.begin(), shown_.end(), int16_t{0});
  outsideDrawn_ = false;
}

// Only what changed: the rest of the window already shows the image.
void QtBoard::Repaint() { widget_->RepaintChanged(); }

void QtBoard::CarrierFromBoard(int x, int y) {
  QImage picture = BlackImage(kCellPixels, kCellPixels);
  const QImage& board = widget_->image;
  const QRect area = QRect(x, y, kCellPixels, kCellPixels) & board.rect();
  if (!area.isEmpty()) CopyPixels(board.copy(area), picture, area.x() - x, area.y() - y);
  carrier_->image = std::move(picture);
  carrier_->update();
}

void QtBoard::CarrierFromTile(int tile) {
  carrier_->image = tilesLoaded_ && tile >= 0 && tile < kTileCount
                        ? tiles_[tile]
                        : BlackImage(kCellPixels, kCellPixels);
  carrier_->update();
}

void QtBoard::MoveCarrier(int x, int y) { carrier_->move(x, y); }

void QtBoard::ShowCarrier(bool visible) {
  carrier_->setVisible(visible);
  if (visible) carrier_->raise();
}

// repaint() paints at once, together with the board area the carrier has just uncovered; an
// update() would wait for the event loop, which the engine does not run during a slide.
void QtBoard::RepaintCarrier() { carrier_->repaint(); }

void QtBoard::PutCarrier(int x, int y) {
  const QRect cell(x, y, kCellPixels, kCellPixels);
  widget_->Cover(cell);
  CopyPixels(carrier_->image, widget_->image, x, y);
  widget_->Changed(cell);
  NoteDrawn(cell, -1);
}

void QtBoard::ShowArrow(int x, int y, int direction) {
  arrow_->direction = direction;
  arrow_->move(x, y);
  arrow_->show();
  arrow_->raise();
  arrow_->update();
}

void QtBoard::ShowGrid(int columns, int rows) {
  const QSize cells(columns, rows);
  if (widget_->gridCells == cells) return;
  widget_->gridCells = cells;
  widget_->update();
}

void QtBoard::HideArrow() { arrow_->hide(); }

}  // namespace merro::qt
