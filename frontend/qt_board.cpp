// The board widget, the carrier and the tile sheet behind the board surface.
#include "frontend/qt_board.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QVariant>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "frontend/qt_convert.h"

namespace merro::qt {

namespace {

constexpr int kMarkOffset = 8;
constexpr int kMarkSize = 9;
// The kept cells grow in steps, so that cells drawn one by one beyond them do not copy them
// often.
constexpr int kGrowStep = 16;
// Far beyond the largest level (180 cells), so that a stray coordinate cannot exhaust memory.
constexpr int kMaxBoardCells = 256;
constexpr int kMaxBoardPixels = kMaxBoardCells * kCellPixels;
// Where a child placed over the board keeps its board pixel.
constexpr char kBoardPlace[] = "boardPlace";
constexpr size_t kRowBytes = kCellPixels * sizeof(QRgb);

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

void FillBlack(QImage& target, const QRect& area) {
  const QRect clipped = area & target.rect();
  for (int row = clipped.top(); row <= clipped.bottom(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(target.scanLine(row));
    std::fill(line + clipped.left(), line + clipped.right() + 1, qRgb(0, 0, 0));
  }
}

// Moves an image's pixels by `shift` within it; what moves in from beyond is left as it was.
void ShiftPixels(QImage& image, QPoint shift) {
  const int width = image.width() - std::abs(shift.x());
  const int height = image.height() - std::abs(shift.y());
  if (width <= 0 || height <= 0 || shift.isNull()) return;
  const int fromX = std::max(0, -shift.x()), toX = std::max(0, shift.x());
  const size_t bytes = static_cast<size_t>(width) * 4;
  // Rows in the order that reads each before it is written over.
  for (int i = 0; i < height; ++i) {
    const int row = shift.y() > 0 ? height - 1 - i : i;
    const int fromY = row + std::max(0, -shift.y()), toY = row + std::max(0, shift.y());
    std::memmove(image.scanLine(toY) + static_cast<size_t>(toX) * 4,
                 image.constScanLine(fromY) + static_cast<size_t>(fromX) * 4, bytes);
  }
}

// The cells (columns and rows) that a rectangle of board pixels touches, within every board.
QRect CellsUnder(const QRect& pixels) {
  const QRect kept = pixels & QRect(0, 0, kMaxBoardPixels, kMaxBoardPixels);
  if (kept.isEmpty()) return {};
  return QRect(QPoint(kept.left() / kCellPixels, kept.top() / kCellPixels),
               QPoint(kept.right() / kCellPixels, kept.bottom() / kCellPixels));
}

QRect CellPixels(int column, int row) {
  return {column * kCellPixels, row * kCellPixels, kCellPixels, kCellPixels};
}

// Copies a block of a cell's pixels (25 rows of 25, one after another) to `into`, a cell's
// top-left pixel in an image whose rows are `stride` bytes apart.
void BlitCell(const uchar* block, uchar* into, size_t stride) {
  for (int py = 0; py < kCellPixels; ++py, into += stride, block += kRowBytes)
    std::memcpy(into, block, kRowBytes);
}

}  // namespace

void CopyPixels(const QImage& source, QPoint from, QImage& target, const QRect& to) {
  // Clipped to the target, then to the source.
  QRect area = to & target.rect();
  area &= QRect(to.topLeft() - from, source.size());
  if (area.isEmpty()) return;
  const QPoint at = area.topLeft() - to.topLeft() + from;
  const size_t rowBytes = static_cast<size_t>(area.width()) * 4;
  for (int row = 0; row < area.height(); ++row) {
    const uchar* line = source.constScanLine(at.y() + row) + static_cast<size_t>(at.x()) * 4;
    uchar* into = target.scanLine(area.y() + row) + static_cast<size_t>(area.x()) * 4;
    std::memcpy(into, line, rowBytes);
  }
}

void CopyPixels(const QImage& source, QImage& target, int x, int y) {
  CopyPixels(source, QPoint(0, 0), target, QRect(QPoint(x, y), source.size()));
}

BoardWidget::BoardWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
  // Moves without a button tell the editor's cell readout where the pointer is.
  setMouseTracking(true);
}

void BoardWidget::SetOrigin(QPoint origin) {
  if (origin == origin_) return;
  origin_ = origin;
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QVariant place = child->property(kBoardPlace);
    if (place.isValid()) child->move(place.toPoint() - origin_);
  }
}

void BoardWidget::Place(QWidget& child, QPoint boardPixel) {
  child.setProperty(kBoardPlace, boardPixel);
  child.move(boardPixel - origin_);
}

void BoardWidget::Changed(const QRect& rect) {
  dirty_ += rect;
  if (updatePosted_) return;
  // One update for a whole run of drawing calls; a repaint before it shows them anyway.
  updatePosted_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        updatePosted_ = false;
        if (!dirty_.isEmpty()) update(dirty_.translated(-origin_));
        dirty_ = QRegion();
      },
      Qt::QueuedConnection);
}

void BoardWidget::RepaintChanged() {
  if (dirty_.isEmpty()) return;
  const QRegion area = dirty_.translated(-origin_);
  dirty_ = QRegion();
  repaint(area);
}

void BoardWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect area = event->rect();
  const QRect held(imageOrigin - origin_, image.size());
  if (!held.contains(area)) painter.fillRect(area, Qt::black);
  const QRect drawn = area & held;
  if (!drawn.isEmpty())
    painter.drawImage(drawn.topLeft(), image, drawn.translated(-held.topLeft()));
  if (gridCells.isEmpty()) return;
  // Dotted, between the cells only: the walls of the border keep their own edges. Only the
  // lines in view are drawn.
  painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DotLine));
  painter.translate(-origin_);
  const QRect view = area.translated(origin_);
  const int width = gridCells.width() * kCellPixels, height = gridCells.height() * kCellPixels;
  const int firstColumn = std::max(1, view.left() / kCellPixels);
  const int lastColumn = std::min(gridCells.width() - 1, view.right() / kCellPixels);
  for (int c = firstColumn; c <= lastColumn; ++c)
    painter.drawLine(c * kCellPixels, view.top(), c * kCellPixels,
                     std::min(height - 1, view.bottom()));
  const int firstRow = std::max(1, view.top() / kCellPixels);
  const int lastRow = std::min(gridCells.height() - 1, view.bottom() / kCellPixels);
  for (int r = firstRow; r <= lastRow; ++r)
    painter.drawLine(view.left(), r * kCellPixels, std::min(width - 1, view.right()),
                     r * kCellPixels);
}

void BoardWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (onResized) onResized();
}

void BoardWidget::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  // Off the board: a place outside every level.
  if (onMove) onMove(0, 0, -1, -1);
}

void BoardWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint() + origin_;
  if (onPress)
    onPress(MouseButtons(event->button()), ShiftState(event->modifiers()), at.x(), at.y());
}

void BoardWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint() + origin_;
  if (onMove)
    onMove(MouseButtons(event->buttons()), ShiftState(event->modifiers()), at.x(), at.y());
}

void BoardWidget::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint() + origin_;
  if (onRelease)
    onRelease(MouseButtons(event->button()), ShiftState(event->modifiers()), at.x(), at.y());
}

// Qt reports the second press of a double click as a press and then as a double click; the
// press has been passed on already, so only the double click itself is told.
void BoardWidget::mouseDoubleClickEvent(QMouseEvent*) {
  if (onDoubleClick) onDoubleClick();
}

void BoardWidget::wheelEvent(QWheelEvent* event) {
  if (!onWheel) {
    event->ignore();
    return;
  }
  onWheel(event->angleDelta(), event->modifiers() & Qt::ShiftModifier);
  event->accept();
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
      arrow_(std::make_unique<ArrowWidget>(widget_.get())),
      blocks_(static_cast<size_t>(kCellPixels) * kCellPixels, qRgb(0, 0, 0)) {
  QImage mark(ToQString(markPath));
  if (!mark.isNull()) carrier_->mark = mark.convertToFormat(QImage::Format_RGB32);
  carrier_->hide();
  arrow_->hide();
  widget_->Place(*carrier_, {0, 0});
  widget_->Place(*arrow_, {0, 0});
  widget_->onResized = [this] { FollowView(); };
}

QtBoard::~QtBoard() = default;

bool QtBoard::LoadTiles(const std::string& path) {
  QImage sheet(ToQString(path));
  if (sheet.isNull() || sheet.width() < kTileCount * kCellPixels || sheet.height() < kCellPixels)
    return false;
  sheet = sheet.convertToFormat(QImage::Format_RGB32);
  for (int i = 0; i < kTileCount; ++i)
    tiles_[i] = sheet.copy(kCellPixels * i, 0, kCellPixels, kCellPixels);
  blocks_.resize(static_cast<size_t>(kTileCount + 1) * kCellPixels * kCellPixels);
  for (int i = 0; i < kTileCount; ++i)
    for (int y = 0; y < kCellPixels; ++y)
      std::memcpy(blocks_.data() + (static_cast<size_t>(i + 1) * kCellPixels + y) * kCellPixels,
                  sheet.constScanLine(y) + static_cast<size_t>(i) * kRowBytes, kRowBytes);
  tilesLoaded_ = true;
  // The cells in view that show a tile show the new one.
  FollowView();
  for (int r = window_.top(); r <= window_.bottom(); ++r)
    for (int c = window_.left(); c <= window_.right(); ++c)
      if (const int16_t code = CellAt(c, r); code >= 1) SetCell(c, r, code);
  return true;
}

// --- The kept cells and the image of those in view ---

bool QtBoard::Keep(int column, int row) {
  if (column < 0 || row < 0 || column >= kMaxBoardCells || row >= kMaxBoardCells) return false;
  if (column < columns_ && row < rows_) return true;
  auto grown = [](int have, int need) {
    return have > need ? have : std::min(kMaxBoardCells, (need / kGrowStep + 1) * kGrowStep);
  };
  ResizeKept(grown(columns_, column), grown(rows_, row));
  return true;
}

void QtBoard::ResizeKept(int columns, int rows) {
  if (columns == columns_ && rows == rows_) return;
  // Beyond the kept cells the board is black, in the image too.
  for (int r = 0; r < rows_; ++r)
    for (int c = r < rows ? columns : 0; c < columns_; ++c)
      if (CellAt(c, r) != 0) SetCell(c, r, 0);
  std::vector<int16_t> kept(static_cast<size_t>(columns) * rows, 0);
  for (int r = 0; r < std::min(rows, rows_); ++r)
    std::copy_n(cells_.begin() + static_cast<ptrdiff_t>(r) * columns_, std::min(columns, columns_),
                kept.begin() + static_cast<ptrdiff_t>(r) * columns);
  cells_ = std::move(kept);
  columns_ = columns;
  rows_ = rows;
}

void QtBoard::FollowView() {
  const QRect cells = CellsUnder(widget_->View());
  QImage& image = widget_->image;
  const QSize size = cells.size() * kCellPixels;
  if (cells == window_ && image.size() == size) return;
  // What leaves the view is kept as cells: only the odd ones need their pixels.
  for (int r = window_.top(); r <= window_.bottom(); ++r)
    for (int c = window_.left(); c <= window_.right(); ++c)
      if (!cells.contains(c, r) && CellAt(c, r) == kOdd) odd_[Key(c, r)] = CellPicture(c, r);
  // What stays in view moves to its new place: within the image when the view keeps its size
  // (a scroll), so that no new image is made.
  const QPoint shift = (window_.topLeft() - cells.topLeft()) * kCellPixels;
  if (image.size() == size && !image.isNull()) {
    ShiftPixels(image, shift);
  } else {
    QImage next = BlackImage(size.width(), size.height());
    CopyPixels(image, next, shift.x(), shift.y());
    image = std::move(next);
  }
  // What comes into view is drawn from the kept cells.
  for (int r = cells.top(); r <= cells.bottom(); ++r)
    for (int c = cells.left(); c <= cells.right(); ++c) {
      if (window_.contains(c, r)) continue;
      const int16_t code = CellAt(c, r);
      const QPoint at((c - cells.left()) * kCellPixels, (r - cells.top()) * kCellPixels);
      auto odd = code == kOdd ? odd_.find(Key(c, r)) : odd_.end();
      if (odd == odd_.end()) {
        DrawCode(image, at.x(), at.y(), code == kOdd ? int16_t{0} : code);
      } else {
        CopyPixels(odd->second, image, at.x(), at.y());
        odd_.erase(odd);
      }
    }
  window_ = cells;
  widget_->imageOrigin = cells.topLeft() * kCellPixels;
}

void QtBoard::DrawCode(QImage& target, int x, int y, int16_t code) const {
  const bool tile = code >= 1 && code <= kTileCount && tilesLoaded_;
  // Cells are drawn whole and inside the image; anything else is clipped.
  if (!target.rect().contains(QRect(x, y, kCellPixels, kCellPixels))) {
    if (tile)
      CopyPixels(tiles_[static_cast<size_t>(code - 1)], target, x, y);
    else
      FillBlack(target, QRect(x, y, kCellPixels, kCellPixels));
    return;
  }
  const auto stride = static_cast<size_t>(target.bytesPerLine());
  BlitCell(Block(tile ? code : 0), target.bits() + y * stride + static_cast<size_t>(x) * 4, stride);
}

QImage QtBoard::CellPicture(int column, int row) const {
  if (window_.contains(column, row))
    return widget_->image.copy(CellPixels(column - window_.left(), row - window_.top()));
  const int16_t code = CellAt(column, row);
  if (code == kOdd)
    if (auto odd = odd_.find(Key(column, row)); odd != odd_.end()) return odd->second;
  if (code >= 1 && tilesLoaded_) return tiles_[static_cast<size_t>(code - 1)];
  return BlackImage(kCellPixels, kCellPixels);
}

void QtBoard::SetCell(int column, int row, int16_t code) {
  if (!Keep(column, row)) return;
  int16_t& shows = cells_[static_cast<size_t>(row) * columns_ + column];
  if (shows == kOdd) odd_.erase(Key(column, row));
  shows = code;
  if (!window_.contains(column, row)) return;
  DrawCode(widget_->image, (column - window_.left()) * kCellPixels,
           (row - window_.top()) * kCellPixels, code);
  widget_->Changed(CellPixels(column, row));
}

void QtBoard::Paint(const QRect& area, const QImage* source, int16_t code) {
  const QRect cells = CellsUnder(area);
  for (int r = cells.top(); r <= cells.bottom(); ++r)
    for (int c = cells.left(); c <= cells.right(); ++c) {
      const QRect cell = CellPixels(c, r);
      const QRect part = area & cell;
      if (part == cell && code != kOdd)
        SetCell(c, r, code);
      else
        PaintPart(c, r, part, source, area.topLeft());
    }
}

void QtBoard::PaintPart(int column, int row, const QRect& part, const QImage* source,
                        QPoint sourceAt) {
  if (!Keep(column, row)) return;
  auto draw = [&](QImage& target, QPoint targetAt) {
    const QRect to = part.translated(-targetAt);
    if (source)
      CopyPixels(*source, part.topLeft() - sourceAt, target, to);
    else
      FillBlack(target, to);
  };
  if (window_.contains(column, row)) {
    draw(widget_->image, widget_->imageOrigin);
    widget_->Changed(part);
  } else {
    QImage picture = CellPicture(column, row);
    draw(picture, CellPixels(column, row).topLeft());
    odd_[Key(column, row)] = std::move(picture);
  }
  cells_[static_cast<size_t>(row) * columns_ + column] = kOdd;
}

void QtBoard::ScrollTo(QPoint origin) {
  if (origin == widget_->Origin()) return;
  widget_->SetOrigin(origin);
  FollowView();
  widget_->update();
}

// --- Drawing ---

void QtBoard::DrawTile(int tile, int x, int y) {
  if (!tilesLoaded_ || tile < 0 || tile >= kTileCount) {
    // A code without a picture shows as an empty cell rather than as what was there before.
    Fill(x, y, kCellPixels, kCellPixels);
    return;
  }
  FollowView();
  Paint(QRect(x, y, kCellPixels, kCellPixels), &tiles_[static_cast<size_t>(tile)],
        static_cast<int16_t>(tile + 1));
}

void QtBoard::Fill(int x, int y, int width, int height) {
  FollowView();
  Paint(QRect(x, y, width, height), nullptr, 0);
}

void QtBoard::DrawCells(const int16_t* codes, int columns, int rows) {
  HideArrow();
  FollowView();
  ResizeKept(columns, rows);
  QImage& image = widget_->image;
  const QRect window = window_;

  // Row by row of cells, the changed ones copied a pixel row at a time from their blocks, so
  // that the image is written in the order it lies in memory (written cell by cell instead, the
  // 25 rows a row of cells covers are written as 25 streams at once, which measures slower, on
  // a wide view up to twice). Where each changed cell's pixels come from and go to is found
  // once for its 25 rows. Out of view only what the cells show is noted.
  const auto stride = static_cast<size_t>(image.bytesPerLine());
  uchar* pixels = nullptr;  // taken once a cell in view changed, as it may copy a shared image
  struct CellCopy {
    size_t to;  // bytes into the image's rows
    const uchar* from;
  };
  std::vector<CellCopy> changed;
  changed.reserve(static_cast<size_t>(columns));
  QRect drawn;
  // Without the sheet every code is drawn black; the range test is one unsigned compare, which
  // the compiler can run on many cells at once.
  const uint16_t tileCount = tilesLoaded_ ? kTileCount : 0;
  auto drawnAs = [tileCount](int16_t code) {
    return static_cast<int16_t>(static_cast<uint16_t>(code - 1) < tileCount ? code : 0);
  };
  // Out of view a cell's code is only noted: a plain copy, unless odd cells there must let go
  // of their pixels.
  auto note = [&](int r, int from, int to) {
    const int16_t* row = codes + static_cast<size_t>(r) * columns;
    int16_t* shows = cells_.data() + static_cast<size_t>(r) * columns;
    if (odd_.empty()) {
      for (int c = from; c < to; ++c) shows[c] = drawnAs(row[c]);
      return;
    }
    for (int c = from; c < to; ++c) {
      if (shows[c] == kOdd) odd_.erase(Key(c, r));
      shows[c] = drawnAs(row[c]);
    }
  };
  for (int r = 0; r < rows; ++r) {
    const int16_t* row = codes + static_cast<size_t>(r) * columns;
    int16_t* shows = cells_.data() + static_cast<size_t>(r) * columns;
    const bool inView = r >= window.top() && r <= window.bottom();
    // Out of view without odd cells about, the codes are noted straight away: a test first
    // would cost as much. Otherwise a row as it was (most are) is passed over after a test
    // the compiler can run on many cells at once.
    if (inView || !odd_.empty()) {
      uint16_t rowChanged = 0;
      for (int c = 0; c < columns; ++c)
        rowChanged |= static_cast<uint16_t>(shows[c] ^ drawnAs(row[c]));
      if (rowChanged == 0) continue;
    }
    if (!inView) {
      note(r, 0, columns);
      continue;
    }
    const int left = std::min(window.left(), columns);
    const int right = std::min(window.right(), columns - 1);
    note(r, 0, left);
    note(r, std::max(left, right + 1), columns);
    // In view the odd cells' pixels are in the image.
    changed.clear();
    int first = right, last = left;
    for (int c = left; c <= right; ++c) {
      const int16_t code = drawnAs(row[c]);
      if (shows[c] == code) continue;
      shows[c] = code;
      changed.push_back({static_cast<size_t>(c - window.left()) * kRowBytes, Block(code)});
      first = std::min(first, c);
      last = c;
    }
    if (changed.empty()) continue;
    if (pixels == nullptr) pixels = image.bits();
    uchar* line = pixels + static_cast<size_t>(r - window.top()) * kCellPixels * stride;
    for (size_t py = 0; py < kCellPixels; ++py, line += stride)
      for (const CellCopy& cell : changed)
        std::memcpy(line + cell.to, cell.from + py * kRowBytes, kRowBytes);
    drawn |=
        QRect(first * kCellPixels, r * kCellPixels, (last - first + 1) * kCellPixels, kCellPixels);
  }
  if (!drawn.isEmpty()) widget_->Changed(drawn);
  if (onRedrawn) onRedrawn();
}

void QtBoard::Clear() {
  HideArrow();
  FollowView();
  widget_->image.fill(Qt::black);
  widget_->Changed(QRect(widget_->imageOrigin, widget_->image.size()));
  std::fill(cells_.begin(), cells_.end(), int16_t{0});
  odd_.clear();
  if (onRedrawn) onRedrawn();
}

// Only what changed: the rest of the window already shows the image.
void QtBoard::Repaint() { widget_->RepaintChanged(); }

// --- The carrier and the arrow ---

void QtBoard::CarrierFromBoard(int x, int y) {
  FollowView();
  const QRect area(x, y, kCellPixels, kCellPixels);
  QImage picture = BlackImage(kCellPixels, kCellPixels);
  const QRect cells = CellsUnder(area);
  for (int r = cells.top(); r <= cells.bottom(); ++r)
    for (int c = cells.left(); c <= cells.right(); ++c) {
      const QRect part = area & CellPixels(c, r);
      CopyPixels(CellPicture(c, r), part.topLeft() - CellPixels(c, r).topLeft(), picture,
                 part.translated(-area.topLeft()));
    }
  const bool whole = x >= 0 && y >= 0 && x % kCellPixels == 0 && y % kCellPixels == 0;
  carrierCode_ = whole ? CellAt(x / kCellPixels, y / kCellPixels) : kOdd;
  carrier_->image = std::move(picture);
  carrier_->update();
}

void QtBoard::CarrierFromTile(int tile) {
  const bool shown = tilesLoaded_ && tile >= 0 && tile < kTileCount;
  carrier_->image = shown ? tiles_[tile] : BlackImage(kCellPixels, kCellPixels);
  carrierCode_ = static_cast<int16_t>(shown ? tile + 1 : 0);
  carrier_->update();
}

void QtBoard::MoveCarrier(int x, int y) {
  carrierAt_ = QPoint(x, y);
  widget_->Place(*carrier_, carrierAt_);
  if (onShowing && !carrier_->isHidden()) onShowing(QRect(carrierAt_, carrier_->size()));
}

void QtBoard::ShowCarrier(bool visible) {
  carrier_->setVisible(visible);
  if (!visible) return;
  carrier_->raise();
  if (onShowing) onShowing(QRect(carrierAt_, carrier_->size()));
}

// repaint() paints at once, together with the board area the carrier has just uncovered; an
// update() would wait for the event loop, which the engine does not run during a slide.
void QtBoard::RepaintCarrier() { carrier_->repaint(); }

void QtBoard::PutCarrier(int x, int y) {
  FollowView();
  Paint(QRect(x, y, kCellPixels, kCellPixels), &carrier_->image, carrierCode_);
}

void QtBoard::ShowArrow(int x, int y, int direction) {
  arrow_->direction = direction;
  widget_->Place(*arrow_, {x, y});
  arrow_->show();
  arrow_->raise();
  arrow_->update();
  if (onShowing) onShowing(QRect(QPoint(x, y), arrow_->size()));
}

void QtBoard::ShowGrid(int columns, int rows) {
  const QSize cells(columns, rows);
  if (widget_->gridCells == cells) return;
  widget_->gridCells = cells;
  widget_->update();
}

void QtBoard::HideArrow() { arrow_->hide(); }

}  // namespace merro::qt
