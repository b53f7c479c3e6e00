// The main window's menu bar on Qt, wrapping its titles onto more rows when the window is narrow.
#include "frontend/menu_rows.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <algorithm>

namespace merro::qt {

// One row: a plain menu bar that also tells how wide it draws a title and its own margins,
// measured as QMenuBar lays its titles out.
class MenuRows::Row final : public QMenuBar {
 public:
  explicit Row(QWidget* parent) : QMenuBar(parent) {}

  int TitleWidth(const QAction& title) const {
    QStyleOptionMenuItem option;
    initStyleOption(&option, &title);
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, title.text());
    return style()->sizeFromContents(QStyle::CT_MenuBarItem, &option, text, this).width();
  }
  int Spacing() const { return style()->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, this); }
  // The space a row needs besides its titles, taken on both sides, so that a row counted as
  // fitting never shows the overflow mark.
  int Margins() const {
    return 2 * (style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, this) +
                style()->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, this));
  }
};

namespace {

// To accessibility tools the bar is one menu bar holding the rows, as it is to the player.
QAccessibleInterface* MenuRowsAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(MenuRows::staticMetaObject.className()) || !object ||
      !object->isWidgetType())
    return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::MenuBar);
}

// Drops the accessibility interface kept for `object`, if one was made.
void ForgetAccessible(QObject* object) {
  if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

}  // namespace

MenuRows::MenuRows(QWidget* parent) : QWidget(parent) {
  static const bool accessibleInstalled = [] {
    QAccessible::installFactory(MenuRowsAccessible);
    return true;
  }();
  (void)accessibleInstalled;
  rows_.push_back(std::make_unique<Row>(this));
}

MenuRows::~MenuRows() = default;

QMenu& MenuRows::AddMenu(const QString& title) {
  menus_.push_back(std::make_unique<QMenu>(title, this));
  QAction* action = menus_.back()->menuAction();
  titles_.append(action);
  if (rows_.size() < static_cast<size_t>(titles_.size()))
    rows_.push_back(std::make_unique<Row>(this));
  // A new caption or a title shown or hidden can change the rows.
  connect(action, &QAction::changed, this, [this] {
    Rearrange();
    updateGeometry();
  });
  rowOf_.clear();
  Rearrange();
  updateGeometry();
  return *menus_.back();
}

int MenuRows::RowCount() const {
  return rowOf_.empty() ? 1 : *std::max_element(rowOf_.begin(), rowOf_.end()) + 1;
}

QMenuBar& MenuRows::RowBar(int row) const { return *rows_.at(static_cast<size_t>(row)); }

QMenuBar& MenuRows::RowOf(const QAction& title) const {
  const qsizetype index = titles_.indexOf(&title);
  return RowBar(index < 0 || rowOf_.empty() ? 0 : rowOf_[static_cast<size_t>(index)]);
}

std::vector<int> MenuRows::Wrap(int width) const {
  const Row& measure = *rows_.front();
  const int spacing = measure.Spacing();
  const int margins = measure.Margins();
  std::vector<int> rowOf;
  int row = 0;
  int used = 0;  // 0: the row holds no title yet
  for (const QAction* title : titles_) {
    if (title->isVisible()) {
      const int need = measure.TitleWidth(*title) + spacing;
      if (used > 0 && used + need > width) {
        ++row;
        used = 0;
      }
      used = (used == 0 ? margins : used) + need;
    }
    rowOf.push_back(row);
  }
  return rowOf;
}

// Every row is as high as one row of Qt's menu bar.
int MenuRows::RowHeight() const { return rows_.front()->heightForWidth(width()); }

int MenuRows::heightForWidth(int width) const {
  const std::vector<int> rowOf = Wrap(width);
  const int rows = rowOf.empty() ? 1 : *std::max_element(rowOf.begin(), rowOf.end()) + 1;
  return rows * RowHeight();
}

QSize MenuRows::sizeHint() const {
  const Row& measure = *rows_.front();
  int width = measure.Margins();
  for (const QAction* title : titles_)
    if (title->isVisible()) width += measure.TitleWidth(*title) + measure.Spacing();
  return {width, RowHeight()};
}

QSize MenuRows::minimumSizeHint() const { return {0, RowHeight()}; }

void MenuRows::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Rearrange();
}

void MenuRows::Rearrange() {
  const std::vector<int> rowOf = Wrap(width());
  if (rowOf != rowOf_) {
    // Titles only move between rows when the arrangement changes: an open menu stays open
    // while the window is resized under the same arrangement.
    for (const auto& row : rows_)
      for (QAction* title : row->actions()) row->removeAction(title);
    for (qsizetype i = 0; i < titles_.size(); ++i) {
      rows_[static_cast<size_t>(rowOf[static_cast<size_t>(i)])]->addAction(titles_[i]);
      // The accessibility tools keep one interface per title, made for the row it was in when
      // first asked for, which places the title by that row: a title in another row now needs
      // a new one, or it has no place on the screen.
      if (i >= static_cast<qsizetype>(rowOf_.size()) ||
          rowOf_[static_cast<size_t>(i)] != rowOf[static_cast<size_t>(i)])
        ForgetAccessible(titles_[i]);
    }
    rowOf_ = rowOf;
  }
  const int height = RowHeight();
  const int used = RowCount();
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
    Row& row = *rows_[static_cast<size_t>(i)];
    row.setGeometry(0, i * height, width(), height);
    row.setVisible(i < used);
  }
}

}  // namespace merro::qt
