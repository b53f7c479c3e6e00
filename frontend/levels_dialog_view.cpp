// The Qt view of the Levels dialog.
#include "frontend/levels_dialog_view.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "frontend/qt_convert.h"
#include "frontend/qt_ui.h"

namespace merro::qt {

namespace {

// Fills a table once from the model's rows, then passes what the player does to the model. Table
// row r is model.rows[r], so row numbers go to Select unchanged; sorting the table would break
// that. Selection, double click, buttons and Escape go through Forward, which lets the model act,
// refreshes the captions and Start's state with Sync, and ends the modal loop in Run once the
// model is closed.
constexpr int kVisibleRows = 14;

}  // namespace

LevelsDialogView::LevelsDialogView(LevelsDialog& model)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      model_(model) {
  setModal(true);
  const auto& headings = LevelsDialog::Headings();
  table_.setColumnCount(static_cast<int>(headings.size()));
  QStringList labels;
  for (const std::string& heading : headings) labels << ToQString(heading);
  table_.setHorizontalHeaderLabels(labels);
  table_.verticalHeader()->hide();
  table_.setSelectionBehavior(QAbstractItemView::SelectRows);
  table_.setSelectionMode(QAbstractItemView::SingleSelection);
  table_.setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_.setObjectName("LevelsTable");
  table_.setAccessibleName(ToQString(model.form.Caption()));
  table_.setRowCount(static_cast<int>(model.rows.size()));
  for (int r = 0; r < static_cast<int>(model.rows.size()); ++r) {
    const LevelsDialog::Row& row = model.rows[static_cast<size_t>(r)];
    const std::vector<std::string> cells = LevelsDialog::Cells(row);
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
      auto* item = new QTableWidgetItem(ToQString(cells[static_cast<size_t>(c)]));
      // Column 1 keeps its default left alignment; the others are centred.
      if (c != 1) item->setTextAlignment(Qt::AlignCenter);
      // A locked level is shown greyed: only a pass code reaches it.
      if (!row.startable) item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
      table_.setItem(r, c, item);
    }
  }
  table_.resizeColumnsToContents();
  table_.horizontalHeader()->setStretchLastSection(true);
  int width = 0;
  for (int c = 0; c < table_.columnCount(); ++c) width += table_.columnWidth(c);
  const int rowHeight = table_.verticalHeader()->defaultSectionSize();
  // With rows 30 pixels high, the table is at least 14 * 30 = 420 pixels plus its header; further
  // rows scroll.
  table_.setMinimumSize(width + 24, table_.horizontalHeader()->height() + kVisibleRows * rowHeight);

  start_.setObjectName("Start");
  close_.setObjectName("Close");
  start_.setDefault(true);
  // Without this, Close would become the default button on taking the focus, and Enter would no
  // longer mean Start.
  close_.setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(&start_);
  buttons->addWidget(&close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(&table_);
  layout->addLayout(buttons);

  connect(&table_, &QTableWidget::currentCellChanged, this,
          [this](int row) { Forward([this, row] { model_.Select(row); }); });
  connect(&table_, &QTableWidget::cellDoubleClicked, this, [this](int row) {
    Forward([this, row] {
      model_.Select(row);
      model_.PressStart();
    });
  });
  connect(&start_, &QPushButton::clicked, this,
          [this] { Forward([this] { model_.PressStart(); }); });
  connect(&close_, &QPushButton::clicked, this,
          [this] { Forward([this] { model_.PressClose(); }); });
  Sync();
  if (model.selected >= 0) {
    // The signals are connected by now, so this also calls Select with the same row and syncs
    // again.
    table_.setCurrentCell(model.selected, 0);
    table_.scrollToItem(table_.item(model.selected, 0));
  }
}

void LevelsDialogView::Sync() {
  setWindowTitle(ToQString(model_.form.Caption()));
  start_.setText(ToQString(model_.Start.Caption()));
  start_.setEnabled(model_.Start.Enabled());
  close_.setText(ToQString(model_.Close.Caption()));
}

template <typename Event>
void LevelsDialogView::Forward(Event event) {
  // The model acts first, since Sync and the test of closed read what it has changed.
  event();
  Sync();
  if (model_.closed && isVisible()) done(0);
}

void LevelsDialogView::Run() {
  model_.closed = false;
  show();
  raise();
  activateWindow();
  table_.setFocus();
  while (!model_.closed) {
    exec();
    // However exec ended, the model now counts as closed, so the loop body runs at most once.
    model_.closed = true;
  }
  hide();
}

void LevelsDialogView::reject() {
  // QDialog::reject is not called: the dialog ends only if PressClose leaves the model closed.
  Forward([this] { model_.PressClose(); });
}

void InstallLevelsDialogView(QtUi& ui) { ui.views.Register<LevelsDialog, LevelsDialogView>(); }

}  // namespace merro::qt
