// The Qt view of the Generate dialog.
#include "frontend/generate_dialog_view.h"

#include "frontend/qt_convert.h"
#include "frontend/qt_ui.h"

namespace merro::qt {

namespace {

// Client-area layout, in pixels; the count rows are FamilyCountRows'.
constexpr int kRowStep = 28;
constexpr int kRowHeight = FamilyCountRows::kRowHeight;
constexpr int kBoxWidth = FamilyCountRows::kBoxWidth;
constexpr int kButtonLeft = 262;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 25;

}  // namespace

// Builds the whole layout once and wires it in both directions: typed text goes straight into the
// model's controls, finished boxes and button presses go through Forward to the model's methods,
// and Sync brings the model's state back. The model is held by reference and must outlive the
// view.
GenerateDialogView::GenerateDialogView(GenerateDialog& model)
    : ModelDialogView(
          model, model.form,
          Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      model_(model),
      rows_(
          *this, kRowStep, GenerateDialog::kMaxLength,
          [&model](Family f) -> Control& { return model.Labels[static_cast<size_t>(f)]; },
          [&model](Family f) -> Control& { return model.Boxes[static_cast<size_t>(f)]; }) {
  // The model's size covers the whole window, so the border on both sides and the title are taken
  // off to get the client area.
  setFixedSize(GenerateDialog::kWidth - 2 * kDialogBorder,
               GenerateDialog::kHeight - 2 * kDialogBorder - kDialogTitle);
  // The rows already pass on typed text; what is added here is the end of an edit, which Qt
  // signals on Enter as well as on loss of focus.
  for (int f = 0; f < kFamilies; ++f) {
    Control& control = model_.Boxes[f];
    connect(&rows_.Box(static_cast<Family>(f)), &QLineEdit::editingFinished, this,
            [this, &control] { Forward([this, &control] { model_.BoxLostFocus(control); }); });
  }
  // Each line is placed from the one above: the rows end at 10 + 4 * 28 = 122, so the moves stand
  // at 126, the time at 154 and the results at 182.
  const int movesTop = rows_.Bottom() + 4;
  movesLabel_.setGeometry(8, movesTop, 80, kRowHeight);
  AddBox(moves_, model_.Moves, {90, movesTop, kBoxWidth, kRowHeight});
  movesUnit_.setGeometry(138, movesTop, 60, kRowHeight);
  const int timeTop = movesTop + kRowStep;
  timeLabel_.setGeometry(8, timeTop, 80, kRowHeight);
  AddBox(seconds_, model_.Seconds, {90, timeTop, kBoxWidth, kRowHeight});
  timeUnit_.setGeometry(138, timeTop, 60, kRowHeight);
  tries_.setGeometry(8, timeTop + kRowStep, 120, kRowHeight);
  best_.setGeometry(130, timeTop + kRowStep, 150, kRowHeight);

  QPushButton* buttons[] = {&start_, &stop_, &ok_, &cancel_};
  for (int i = 0; i < 4; ++i) {
    // Push buttons in a QDialog are auto-default in Qt, so without this Enter in a count box could
    // also press a button.
    buttons[i]->setAutoDefault(false);
    buttons[i]->setDefault(false);
    buttons[i]->setGeometry(kButtonLeft, 8 + i * 32, kButtonWidth, kButtonHeight);
  }
  connect(&start_, &QPushButton::clicked, this,
          [this] { Forward([this] { model_.PressStart(); }); });
  connect(&stop_, &QPushButton::clicked, this, [this] { Forward([this] { model_.PressStop(); }); });
  connect(&ok_, &QPushButton::clicked, this, [this] { Forward([this] { model_.PressOk(); }); });
  connect(&cancel_, &QPushButton::clicked, this,
          [this] { Forward([this] { model_.PressCancel(); }); });
  // The callback holds a bare `this`, so the destructor has to clear it. The model has one such
  // slot, and a second view on the same model would take it over.
  model_.onProgress = [this] { Sync(); };
  Sync();
}

// The model lives on after the view; a progress call through the old callback would run Sync on a
// destroyed object.
GenerateDialogView::~GenerateDialogView() { model_.onProgress = nullptr; }

// Wires a single box as the family boxes are wired, both typing and end of edit. `control` is
// captured by reference, so it must be a member of the model and not a temporary.
void GenerateDialogView::AddBox(QLineEdit& box, Control& control, QRect place) {
  box.setParent(this);
  box.setGeometry(place);
  box.setMaxLength(GenerateDialog::kMaxLength);
  box.setAccessibleName(ToQString(control.Name()));
  connect(&box, &QLineEdit::textEdited, this,
          [&control](const QString& text) { control.SetCaption(FromQString(text)); });
  connect(&box, &QLineEdit::editingFinished, this,
          [this, &control] { Forward([this, &control] { model_.BoxLostFocus(control); }); });
}

void GenerateDialogView::Sync() {
  setWindowTitle(ToQString(model_.form.Caption()));
  const auto show = [](QLineEdit& box, const Control& control) {
    const QString text = ToQString(control.Caption());
    // setText moves the cursor to the end, so an unchanged text is left alone; otherwise each
    // progress call would disturb someone typing.
    if (box.text() != text) box.setText(text);
    box.setEnabled(control.Enabled());
  };
  rows_.Sync();
  show(moves_, model_.Moves);
  show(seconds_, model_.Seconds);
  const std::pair<QLabel*, const Control*> labels[] = {
      {&movesLabel_, &model_.MovesLabel}, {&movesUnit_, &model_.MovesUnit},
      {&timeLabel_, &model_.TimeLabel},   {&timeUnit_, &model_.TimeUnit},
      {&tries_, &model_.Tries},           {&best_, &model_.Best}};
  for (const auto& [label, control] : labels) label->setText(ToQString(control->Caption()));
  const std::pair<QPushButton*, const Control*> buttons[] = {{&start_, &model_.Start},
                                                             {&stop_, &model_.Stop},
                                                             {&ok_, &model_.Command2},
                                                             {&cancel_, &model_.Command3}};
  // The enabled states are the model's decision alone; the view keeps no running or stopped state
  // of its own.
  for (const auto& [button, control] : buttons) {
    button->setText(ToQString(control->Caption()));
    button->setEnabled(control->Enabled());
  }
}

void InstallGenerateDialogView(QtUi& ui) {
  ui.views.Register<GenerateDialog, GenerateDialogView>({}, WindowViewRegistry::Lifetime::Kept);
}

}  // namespace merro::qt
