// The Qt view of the Random dialog and its place among the dialog views of QtUi.
#include "frontend/random_dialog_view.h"

#include <QMoveEvent>
#include <memory>

#include "frontend/qt_convert.h"
#include "frontend/qt_ui.h"

namespace merro::qt {

namespace {

// Client-area layout, in pixels; the count rows are FamilyCountRows'.
constexpr int kRowStep = 30;
constexpr int kPanelLeft = 240;
constexpr int kButtonLeft = 250;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 25;

}  // namespace

// The buttons, the frame and On Top are built before rows_, as the header declares them. The two
// accessors let the rows reach the model's Label and Box control of each family.
RandomDialogView::RandomDialogView(RandomDialog& model)
    : ModelDialogView(model, model.form,
                      Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      model_(model),
      rows_(
          *this, kRowStep, RandomDialog::kMaxLength,
          [&model](Family f) -> Control& { return model.Label(f); },
          [&model](Family f) -> Control& { return model.Box(f); }) {
  // Must come before the panel is placed, which takes its length from height().
  setFixedSize(RandomDialog::kWidth - 2 * kDialogBorder,
               RandomDialog::kHeight - 2 * kDialogBorder - kDialogTitle);

  for (int f = 0; f < kFamilies; ++f) {
    const auto family = static_cast<Family>(f);
    QLineEdit& box = Box(family);
    // Qt emits editingFinished on Enter as well as on loss of focus, so Enter reaches BoxLostFocus
    // too, besides BoxEnter below. The lambdas capture the family by value because the loop
    // variable is gone when they run.
    connect(&box, &QLineEdit::editingFinished, this,
            [this, family] { Forward([this, family] { model_.BoxLostFocus(family); }); });
    connect(&box, &QLineEdit::returnPressed, this,
            [this, family] { Forward([this, family] { model_.BoxEnter(family); }); });
  }

  panel_.setFrameStyle(QFrame::VLine | QFrame::Sunken);
  panel_.setGeometry(kPanelLeft, 4, 4, height() - 8);
  QPushButton* buttons[] = {&ok_, &apply_, &cancel_};
  for (int i = 0; i < 3; ++i) {
    // Enter in a count box applies; no button may take it as the default.
    buttons[i]->setAutoDefault(false);
    buttons[i]->setDefault(false);
    // A step of 32 with buttons 25 high leaves gaps of 7: the tops are 8, 40 and 72, and On Top
    // follows at 104.
    buttons[i]->setGeometry(kButtonLeft, 8 + i * 32, kButtonWidth, kButtonHeight);
  }
  onTop_.setGeometry(kButtonLeft, 8 + 3 * 32, kButtonWidth, FamilyCountRows::kRowHeight);
  connect(&ok_, &QPushButton::clicked, this, [this] { Forward([this] { model_.PressOk(); }); });
  connect(&apply_, &QPushButton::clicked, this,
          [this] { Forward([this] { model_.PressApply(); }); });
  connect(&cancel_, &QPushButton::clicked, this,
          [this] { Forward([this] { model_.PressCancel(); }); });
  // clicked comes only from the user, not from setChecked, so Sync can set the box without calling
  // back into the model. The model's check state is set before OnTopClicked runs.
  connect(&onTop_, &QCheckBox::clicked, this, [this](bool checked) {
    Forward([this, checked] {
      model_.Ontop.SetChecked(checked);
      model_.OnTopClicked();
    });
  });
  Sync();
}

// Copies one way, from model to widgets. The button pairs matter: OK shows Command2 and Cancel
// shows Command3.
void RandomDialogView::Sync() {
  setWindowTitle(ToQString(model_.form.Caption()));
  rows_.Sync();
  const std::pair<QPushButton*, const Control*> buttons[] = {
      {&ok_, &model_.Command2}, {&apply_, &model_.Apply}, {&cancel_, &model_.Command3}};
  for (const auto& [button, control] : buttons) {
    button->setText(ToQString(control->Caption()));
    button->setEnabled(control->Enabled());
  }
  onTop_.setText(ToQString(model_.Ontop.Caption()));
  onTop_.setChecked(model_.Ontop.Checked());
}

// The stored place is that of the window frame, which is also what move() takes for a top-level
// window, so reopening doesn't shift the dialog by its title bar.
void RandomDialogView::Run() {
  move(model_.form.Left(), model_.form.Top());
  ModelDialogView::Run();
}

// A move while the dialog is hidden leaves the model's place as it was.
void RandomDialogView::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  // Kept for the next opening, as the hidden dialog keeps its place.
  if (isVisible()) model_.form.Move(frameGeometry().x(), frameGeometry().y());
}

// With Lifetime::Kept, QtUi::RunModal stores the view it makes and finds it again at the next run.
void InstallRandomDialogView(QtUi& ui) {
  ui.views.Register<RandomDialog, RandomDialogView>({}, WindowViewRegistry::Lifetime::Kept);
}

// Null before the dialog's first use and after its unload.
RandomDialogView* RandomView(QtUi& ui) { return ui.KeptView<RandomDialogView>(); }

}  // namespace merro::qt
