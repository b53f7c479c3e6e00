// The main window's menu bar on Qt: the top menus in as many rows as the window's width needs.
#pragma once

#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <memory>
#include <vector>

namespace merro::qt {

// Qt's menu bar keeps one row and hides what does not fit behind an overflow mark, so on a
// narrow level only "Game" would stay in sight. This bar wraps instead, as the Windows menu
// bar does: a title that does not fit beside the ones before it starts a new row, and the bar
// grows by that row. Each row is a QMenuBar of its own, so titles, access keys and popups are
// Qt's. The main window's layout asks heightForWidth, so the client area below keeps its size.
class MenuRows final : public QWidget {
  Q_OBJECT

 public:
  explicit MenuRows(QWidget* parent = nullptr);
  ~MenuRows() override;

  // A new top menu after the others, owned by the bar.
  QMenu& AddMenu(const QString& title);

  // The titles of the top menus, in order, whichever row holds them.
  QList<QAction*> Titles() const { return titles_; }
  // The rows the titles take at the bar's present width; the first row always exists.
  int RowCount() const;
  QMenuBar& RowBar(int row) const;
  // The row that shows `title` at present.
  QMenuBar& RowOf(const QAction& title) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Row;

  // For each title, the row it takes at `width`.
  std::vector<int> Wrap(int width) const;
  int RowHeight() const;
  // Puts the titles into their rows for the present width and lays the rows out.
  void Rearrange();

  QList<QAction*> titles_;
  std::vector<std::unique_ptr<Row>> rows_;  // one per title at most; the unused ones hidden
  std::vector<std::unique_ptr<QMenu>> menus_;
  std::vector<int> rowOf_;  // the arrangement shown
};

}  // namespace merro::qt
