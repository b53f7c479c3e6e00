// The Qt view of the Shift dialog.
#include "frontend/shift_dialog_view.h"

#include "frontend/qt_convert.h"
#include "frontend/qt_ui.h"

namespace merro::qt {

namespace {

// Lays the Shift dialog out at fixed positions and keeps its widgets and its model in step.
// Typing, the buttons and Escape all go through Forward, which hands the typed texts to the model,
// lets it act and shows the outcome through Sync. Run blocks in the dialog's event loop until
// Forward finds the model closed and ends it.
constexpr int kMargin = 8;
constexpr int kLabelWidth = 80;
constexpr int kBoxWidth = 60;
constexpr int kRowHeight = 21;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

}  // namespace

ShiftDialogView::ShiftDialogView(ShiftDialog& model)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model) {
  setModal(true);
  setFixedSize(ShiftDialog::kWidth - 2 * kDialogBorder,
               ShiftDialog::kHeight - 2 * kDialogBorder - kDialogTitle);

  const int inner = width() - 2 * kMargin;
  label1_.setWordWrap(true);
  label1_.setGeometry(kMargin, kMargin, inner, 34);
  // The rows start at 50 and 79 (50 + 21 + 8). The taller buttons start 2 above them, so a button
  // from 48 to 73 shares its middle with a box from 50 to 71.
  const int firstRow = kMargin + 42;
  const int secondRow = firstRow + kRowHeight + 8;
  label2_.setGeometry(kMargin, firstRow, kLabelWidth, kRowHeight);
  levelt_.setGeometry(kMargin + kLabelWidth, firstRow, kBoxWidth, kRowHeight);
  levelt_.setMaxLength(ShiftDialog::kLevelLength);
  label3_.setGeometry(kMargin, secondRow, kLabelWidth, kRowHeight);
  shiftt_.setGeometry(kMargin + kLabelWidth, secondRow, kBoxWidth, kRowHeight);
  shiftt_.setMaxLength(ShiftDialog::kShiftLength);
  const int buttonLeft = width() - kMargin - kButtonWidth;
  apply_.setGeometry(buttonLeft, firstRow - 2, kButtonWidth, kButtonHeight);
  close_.setGeometry(buttonLeft, secondRow - 2, kButtonWidth, kButtonHeight);
  apply_.setDefault(true);
  // Apply stays the default button even while Close has the focus.
  close_.setAutoDefault(false);

  // The boxes go by their controls' names for the accessibility tools.
  levelt_.setObjectName(ToQString(model.levelt.Name()));
  levelt_.setAccessibleName(ToQString(model.levelt.Name()));
  shiftt_.setObjectName(ToQString(model.shiftt.Name()));
  shiftt_.setAccessibleName(ToQString(model.shiftt.Name()));
  // textEdited comes from the user's edits only, so the setText in Sync does not start another
  // Forward.
  for (QLineEdit* box : {&levelt_, &shiftt_})
    connect(box, &QLineEdit::textEdited, this,
            [this] { Forward([this] { model_.TextChanged(); }); });
  connect(&apply_, &QPushButton::clicked, this,
          [this] { Forward([this] { model_.PressApply(); }); });
  connect(&close_, &QPushButton::clicked, this,
          [this] { Forward([this] { model_.PressClose(); }); });

  Sync();
  move(model.form.Left(), model.form.Top());
  if (model.selectLevelText) levelt_.selectAll();
}

void ShiftDialogView::Sync() {
  setWindowTitle(ToQString(model_.form.Caption()));
  label1_.setText(ToQString(model_.Label1.Caption()));
  label2_.setText(ToQString(model_.Label2.Caption()));
  label3_.setText(ToQString(model_.Label3.Caption()));
  const std::pair<QLineEdit*, const Control*> boxes[] = {{&levelt_, &model_.levelt},
                                                         {&shiftt_, &model_.shiftt}};
  for (const auto& [box, control] : boxes) {
    const QString text = ToQString(control->Caption());
    // Setting an equal text would still move the text cursor to the end and disturb typing in the
    // middle of a box.
    if (box->text() != text) box->setText(text);
  }
  apply_.setText(ToQString(model_.Apply.Caption()));
  apply_.setEnabled(model_.Apply.Enabled());
  close_.setText(ToQString(model_.Clos.Caption()));
}

// The copying comes first: Sync would otherwise put the model's older text back over what was
// typed.
template <typename Event>
void ShiftDialogView::Forward(Event event) {
  model_.levelt.SetCaption(FromQString(levelt_.text()));
  model_.shiftt.SetCaption(FromQString(shiftt_.text()));
  event();
  Sync();
  if (model_.closed && isVisible()) done(0);
}

void ShiftDialogView::Run() {
  model_.closed = false;
  show();
  raise();
  activateWindow();
  levelt_.setFocus();
  if (model_.selectLevelText) levelt_.selectAll();
  while (!model_.closed) {
    exec();
    model_.closed = true;  // closed by other means than its buttons: as Close
  }
  hide();
}

// QDialog's own reject would end exec without PressClose and without the typed texts reaching the
// model.
void ShiftDialogView::reject() {
  Forward([this] { model_.PressClose(); });
}

// WidgetView finds Run by a compile-time check: renamed, the view would still build, but RunModal
// would do nothing.
void InstallShiftDialogView(QtUi& ui) { ui.views.Register<ShiftDialog, ShiftDialogView>(); }

}  // namespace merro::qt
