// The Searching dialog on Qt.
#include "frontend/search_dialog_view.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include "frontend/qt_convert.h"

namespace merro::qt {

namespace {

constexpr int kWidth = 320;
constexpr int kPollMilliseconds = 100;
constexpr int kGap = 8;

}  // namespace

// Made without a parent; QtUi::Own ties it to the main window afterwards. The view learns of model
// changes by polling, through Sync.
SearchDialogView::SearchDialogView(SearchDialog& model)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      model_(model) {
  setModal(false);
  // The player goes on with the board; the dialog takes no keys from it.
  setAttribute(Qt::WA_ShowWithoutActivating);
  auto* layout = new QVBoxLayout(this);
  for (QLabel* label : {&text_, &progress_}) {
    label->setWordWrap(true);
    layout->addWidget(label);
  }
  bar_.setRange(0, SearchDialog::kBarMaximum);
  bar_.setTextVisible(false);
  layout->addWidget(&bar_);
  layout->addWidget(&elapsed_);
  note_.setWordWrap(true);
  layout->addWidget(&note_);
  QFont bold = note_.font();
  bold.setBold(true);
  note_.setFont(bold);
  layout->addWidget(&cancel_, 0, Qt::AlignRight);
  setFixedWidth(kWidth);
  // Syncing at once shows the model's answer without waiting for the next poll.
  connect(&cancel_, &QPushButton::clicked, this, [this] {
    model_.PressCancel();
    Sync();
  });
  // Only the interval is set here; ShowModeless starts the timer.
  poll_.setInterval(kPollMilliseconds);
  connect(&poll_, &QTimer::timeout, this, [this] { Sync(); });
  Sync();
}

// Besides copying the model's state, this is where the view closes itself: once the model is
// closed, it stops polling and hides.
void SearchDialogView::Sync() {
  setWindowTitle(ToQString(model_.form.Caption()));
  text_.setText(MessageText(model_.Label1.Caption()));
  progress_.setText(MessageText(model_.Progress.Caption()));
  progress_.setVisible(model_.Progress.Visible());
  bar_.setValue(model_.barValue);
  bar_.setVisible(model_.Bar.Visible());
  elapsed_.setText(ToQString(model_.Elapsed.Caption()));
  elapsed_.setVisible(model_.Elapsed.Visible());
  note_.setText(MessageText(model_.Note.Caption()));
  note_.setVisible(model_.Note.Visible());
  cancel_.setText(ToQString(model_.Cancel.Caption()));
  // Wrapped texts and hidden rows change the height needed; the width stays fixed.
  adjustSize();
  if (model_.closed && isVisible()) {
    poll_.stop();
    hide();
  }
}

// Syncing first gives the dialog its current size, which the placing below relies on.
void SearchDialogView::ShowModeless() {
  Sync();
  // Beside the main window, where it covers nothing of the board, when the screen has room.
  const QWindow* owner = windowHandle() ? windowHandle()->transientParent() : nullptr;
  // Without a transient parent no place is chosen here.
  if (owner) {
    const QRect frame = owner->frameGeometry();
    const QScreen* screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    QPoint place(frame.right() + kGap, frame.top());
    // For example, with frame.right() 799 the dialog starts at 807 and ends near 1127; if
    // room.right() is 1023, it goes below the main window instead.
    if (!room.isEmpty() && place.x() + width() > room.right())
      place = QPoint(frame.left(), frame.bottom() + kGap);
    // Too low as well: it then lies over the main window's top right corner.
    if (!room.isEmpty() && place.y() + height() > room.bottom())
      place = QPoint(frame.right() - width(), frame.top());
    move(place);
  }
  show();
  raise();
  poll_.start();
}

// Escape and the title bar's close button arrive here. QDialog::reject is not called, so the
// dialog stays up until Sync finds the model closed.
void SearchDialogView::reject() {
  model_.PressCancel();
  Sync();
}

}  // namespace merro::qt
