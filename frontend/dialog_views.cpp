// The Qt views of the Pass Word dialog, the Custom Speed dialog and the level card.
#include "frontend/dialog_views.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <optional>

#include "frontend/qt_convert.h"

namespace merro::qt {

namespace {

// Shows the two text dialogs and the level card from their models. A text dialog runs modally:
// Press stores the typed text in the model, calls the model's handler and closes if the model's
// closed flag is then set, while caption changes come back through onChange and Follow. The level
// card does not wait and does not listen to its model; Sync copies the model's state, and OK,
// Escape and the window's close all end in Close, which runs onClose.
constexpr int kIconSize = 32;

// Starts from the widget's own palette, so roles not named here stay as they were. Text is set in
// two roles because labels draw with WindowText and line edits with Text; Base and Window do the
// same for the background.
QPalette TextColours(QWidget& widget, Rgb text, std::optional<Rgb> background = std::nullopt) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::WindowText, ToQColor(text));
  palette.setColor(QPalette::Text, ToQColor(text));
  if (background) {
    palette.setColor(QPalette::Base, ToQColor(*background));
    palette.setColor(QPalette::Window, ToQColor(*background));
  }
  return palette;
}

}  // namespace

// The view keeps references to the model, its controls and its two handlers, so they must outlive
// it, and a handler assigned after construction is still the one called.
TextDialogView::TextDialogView(DialogModel& model, Control& form, Control& label, Control& text,
                               Control& ok, Control& cancel, std::function<void()>& onOk,
                               std::function<void()>& onCancel, int defaultWidth, int defaultHeight)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      model_(model),
      form_(form),
      labelModel_(label),
      textModel_(text),
      onOk_(onOk),
      onCancel_(onCancel) {
  setModal(true);
  // A form without a size takes the caller's default: a Custom Speed form of 0 x 0 gets an outer
  // size of 315 x 98, from which the borders and title bar are then taken.
  const int outerWidth = form.Width() > 0 ? form.Width() : defaultWidth;
  const int outerHeight = form.Height() > 0 ? form.Height() : defaultHeight;
  setFixedSize(outerWidth - 2 * kDialogBorder, outerHeight - 2 * kDialogBorder - kDialogTitle);
  move(form.Left(), form.Top());
  setWindowTitle(ToQString(form.Caption()));

  icon_.setGeometry(8, 8, kIconSize, kIconSize);
  label_.setWordWrap(true);
  label_.setText(ToQString(label.Caption()));
  text_.setText(ToQString(text.Caption()));
  ok_.setText(ToQString(ok.Caption()));
  ok_.setDefault(true);
  cancel_.setText(ToQString(cancel.Caption()));
  // Keeps Cancel from becoming the default button when it has the focus, so Enter stays with OK.
  cancel_.setAutoDefault(false);
  connect(&ok_, &QPushButton::clicked, this, [this] { Press(onOk_); });
  connect(&cancel_, &QPushButton::clicked, this, [this] { Press(onCancel_); });

  // The handlers may hide the dialog or change its texts before it closes.
  form.onChange = [this](const Control&) { Follow(); };
  label.onChange = [this](const Control&) { Follow(); };
}

void TextDialogView::Follow() {
  setWindowTitle(ToQString(form_.Caption()));
  label_.setText(ToQString(labelModel_.Caption()));
  // Hiding ends exec(). If the model is still not closed by then, Run counts it as Cancel.
  if (!form_.Visible()) hide();
}

void TextDialogView::SetPicture(const std::string& path) {
  const QPixmap picture(ToQString(path));
  if (!picture.isNull()) icon_.setPixmap(picture);
}

void TextDialogView::Run() {
  // Reset here, so that a model closed by an earlier run can be shown again.
  model_.closed = false;
  show();
  raise();
  activateWindow();
  text_.setFocus();
  while (!model_.closed) {
    exec();
    // Closed by other means than a handler: count it as Cancel, and never show it twice.
    if (!model_.closed) Press(onCancel_);
    // Ends the loop even if the cancel handler left the model open.
    model_.closed = true;
  }
  // Both callbacks hold this view's address, so they are taken off once the dialog is over.
  form_.onChange = nullptr;
  labelModel_.onChange = nullptr;
}

// The text is stored first because the handler reads it from the model. A handler that leaves the
// model open, say to refuse the text, keeps the dialog up; without a handler the press simply
// closes it. The dialog's result is 0 for either button, so the outcome has to be read from the
// model.
void TextDialogView::Press(std::function<void()>& handler) {
  textModel_.SetCaption(FromQString(text_.text()));
  if (handler) {
    handler();
  } else {
    model_.closed = true;
  }
  if (model_.closed && isVisible()) done(0);
  if (model_.closed) hide();
}

// QDialog's own reject is not called, so Escape cannot close the dialog against the handler's
// will.
void TextDialogView::reject() { Press(onCancel_); }

PasswordDialogView::PasswordDialogView(PasswordDialog& model)
    : TextDialogView(model, model.form, model.Label1, model.Text1, model.Command1, model.Command2,
                     model.onOk, model.onCancel, PasswordDialog::kWidth, PasswordDialog::kHeight) {
  icon_.setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(kIconSize));
  label_.setGeometry(48, 6, width() - 56, 16);
  text_.setGeometry(48, 25, width() - 56, 21);
  // Masking changes just what is drawn; text() still gives Press the real characters.
  text_.setEchoMode(model.masked ? QLineEdit::Password : QLineEdit::Normal);
  // Each typed character shows as "*" (code 42), whatever the style would draw.
  if (model.masked) text_.setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
  // The text is already in the box, and a longer one is cut to this limit. Zero or less leaves
  // Qt's own limit.
  if (model.maxLength > 0) text_.setMaxLength(model.maxLength);
  // OK ends at width - 89 and Cancel starts at width - 83, a gap of 6 pixels, with 8 left at the
  // right edge.
  ok_.setGeometry(width() - 164, height() - 24, 75, 21);
  cancel_.setGeometry(width() - 83, height() - 24, 75, 21);
  // Selected last, since a text cut by setMaxLength loses its selection.
  if (model.selectAll) text_.selectAll();
}

CustomSpeedDialogView::CustomSpeedDialogView(CustomSpeedDialog& model)
    : TextDialogView(model, model.form, model.Label1, model.Text1, model.OK, model.Cancel,
                     model.onOk, model.onCancel, 315, 98) {
  icon_.setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(kIconSize));
  label_.setGeometry(48, 4, width() - 54, 30);
  text_.setGeometry(48, 38, 96, 21);
  ok_.setGeometry(width() - 156, 37, 72, 23);
  cancel_.setGeometry(width() - 78, 37, 72, 23);
  if (model.selectAll) text_.selectAll();
}

// Colours and fonts are read here one time, except the title font, which Sync reads again on every
// call together with captions, places and visibility.
LevelCardView::LevelCardView(LevelCard& model)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), model_(model) {
  for (QLabel* label : {&shadow_, &title_, &dashes_, &timeLine_, &name_, &note_})
    label->setAttribute(Qt::WA_TranslucentBackground);
  name_.setFont(ToQFont(model.nameFont));
  name_.setPalette(TextColours(name_, model.nameColour));
  note_.setFont(ToQFont(model.noteFont));
  note_.setPalette(TextColours(note_, model.noteColour));
  note_.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  shadow_.setPalette(TextColours(shadow_, model.Label1Colour));
  title_.setPalette(TextColours(title_, model.Label2Colour));
  title_.raise();
  dashes_.setFont(ToQFont(model.Label4Font));
  dashes_.setPalette(TextColours(dashes_, model.Label4Colour));
  passCode_.setFont(ToQFont(model.label3Font));
  passCode_.setPalette(TextColours(passCode_, model.label3Colour, model.label3Background));
  passCode_.setFrame(false);
  passCode_.setReadOnly(model.label3ReadOnly);
  if (model.label3Centred) passCode_.setAlignment(Qt::AlignCenter);
  timeLine_.setFont(ToQFont(model.Label5Font));
  timeLine_.setPalette(TextColours(timeLine_, model.Label5Colour));
  ok_.setDefault(true);
  connect(&ok_, &QPushButton::clicked, this, [this] { Close(); });
  Sync();
}

// The model's places count from inside the frame that paintEvent draws, so they are shifted by its
// width. A label without a width is sized from its text, which must be set before.
void LevelCardView::Place(QWidget& widget, const Control& control) {
  const int left = LevelCard::kFrameWidth + control.Left();
  const int top = LevelCard::kFrameWidth + control.Top();
  if (auto* label = qobject_cast<QLabel*>(&widget); label && control.Width() <= 0) {
    label->adjustSize();
    label->move(left, top);
  } else {
    widget.setGeometry(left, top, control.Width(), control.Height());
  }
  widget.setVisible(control.Visible());
}

void LevelCardView::ShowModeless() {
  Sync();
  show();
  raise();
  activateWindow();
  ok_.setFocus();
}

// Changes to the model show after the next call of this. Fonts and texts go in before Place, which
// may measure them.
void LevelCardView::Sync() {
  setGeometry(model_.form.Left(), model_.form.Top(), model_.form.Width(), model_.form.Height());
  // The title's font follows the model, which may fall back to the card's plain font.
  shadow_.setFont(ToQFont(model_.titleFont));
  title_.setFont(ToQFont(model_.titleFont));
  shadow_.setText(ToQString(model_.Label1.Caption()));
  title_.setText(ToQString(model_.Label2.Caption()));
  dashes_.setText(ToQString(model_.Label4.Caption()));
  passCode_.setText(ToQString(model_.label3.Caption()));
  timeLine_.setText(ToQString(model_.Label5.Caption()));
  name_.setText(ToQString(model_.LabelName.Caption()));
  note_.setText(ToQString(model_.LabelNote.Caption()));
  ok_.setText(ToQString(model_.Command1.Caption()));
  Place(shadow_, model_.Label1);
  Place(title_, model_.Label2);
  Place(dashes_, model_.Label4);
  Place(passCode_, model_.label3);
  Place(timeLine_, model_.Label5);
  Place(name_, model_.LabelName);
  Place(note_, model_.LabelNote);
  Place(ok_, model_.Command1);
  // What a screen reader says of the card: its title, then the level's name and note.
  QString description = ToQString(model_.Label2.Caption());
  // Hidden or empty texts are left out. Title "Level 5", name "Maze" and note "Try\nagain" give
  // "Level 5. Maze. Try again".
  for (const Control* text : {&model_.LabelName, &model_.LabelNote})
    if (text->Visible() && !text->Caption().empty())
      description += QStringLiteral(". ") + ToQString(text->Caption()).replace('\n', ' ');
  setAccessibleName(ToQString(model_.Label2.Caption()));
  setAccessibleDescription(description);
}

// The flag stops a nested call, such as a close event raised by the handler, from running onClose
// twice. It is cleared after onClose returns, so the card can be shown and closed again, and the
// handler must not delete this view.
void LevelCardView::Close() {
  if (closing_) return;
  closing_ = true;
  hide();
  model_.closed = true;
  if (model_.onClose) model_.onClose();
  closing_ = false;
}

void LevelCardView::paintEvent(QPaintEvent*) {
  // A raised dialog frame around the black client area.
  QPainter painter(this);
  const QRect outer = rect();
  painter.fillRect(outer, ToQColor(model_.background));
  painter.setPen(QColor(0xDF, 0xDF, 0xDF));
  painter.drawLine(outer.topLeft(), outer.topRight());
  painter.drawLine(outer.topLeft(), outer.bottomLeft());
  // Drawn after the light lines, so the two corners they share come out dark.
  painter.setPen(QColor(0x40, 0x40, 0x40));
  painter.drawLine(outer.bottomLeft(), outer.bottomRight());
  painter.drawLine(outer.topRight(), outer.bottomRight());
  const QRect inner = outer.adjusted(1, 1, -1, -1);
  const QColor face(0xC0, 0xC0, 0xC0);
  for (int i = 0; i < LevelCard::kFrameWidth - 1; ++i) {
    painter.setPen(face);
    // drawRect with a thin pen covers one pixel more than the width, hence the extra - 1. On a
    // card 100 wide, ring 0 runs from pixel 1 to 98 and ring 1 from 2 to 97; with the outer line
    // the frame is kFrameWidth thick.
    painter.drawRect(inner.adjusted(i, i, -i - 1, -i - 1));
  }
}

void LevelCardView::closeEvent(QCloseEvent* event) {
  event->accept();
  Close();
}

void LevelCardView::keyPressEvent(QKeyEvent* event) {
  // A plain QWidget does not close on Escape as a QDialog does, so it is handled here.
  if (event->key() == Qt::Key_Escape) {
    Close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace merro::qt
