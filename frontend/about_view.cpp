// The About box on Qt.
#include "frontend/about_view.h"

#include <QEnterEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QPixmap>

#include "frontend/qt_convert.h"

namespace merro::qt {

namespace {

// Shows an AboutBox model as a modal dialog and passes the mouse, the link clicks and the timer
// ticks back to it. The constructor copies fonts, captions and places one time; afterwards this
// code refreshes just the ticker label and the two link colours. Tick and eventFilter let the
// model change first and then copy the result to the widgets. OK and reject both call the model's
// PressOk and then end exec(), while Run keeps the box up until the model says it is closed.
void Colour(QLabel& label, uint32_t rgb) {
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, ToQColor(rgb));
  label.setPalette(palette);
}

}  // namespace

AboutView::AboutView(AboutBox& model, const Ui& ui, const std::string& iconPath)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      model_(model),
      ui_(ui) {
  setModal(true);
  setWindowTitle(ToQString(model.form.Caption()));
  // The form's width and height are outer sizes, while setFixedSize sets the client area, so the
  // borders on both sides and the title bar come off first.
  setFixedSize(model.form.Width() - 2 * kDialogBorder,
               model.form.Height() - 2 * kDialogBorder - kDialogTitle);
  move(model.form.Left(), model.form.Top());

  const QPixmap icon(ToQString(iconPath));
  if (!icon.isNull()) picture_.setPixmap(icon);
  Place(picture_, model.Picture1);
  title_.setFont(ToQFont(model.titleFont));
  tagline_.setFont(ToQFont(model.taglineFont));
  version_.setFont(ToQFont(model.versionFont));
  version_.setFrameStyle(QFrame::Panel | QFrame::Sunken);
  version_.setAlignment(Qt::AlignCenter);
  sign_.setFont(ToQFont(model.panelFont));
  sign_.setFrameStyle(QFrame::Panel | QFrame::Raised);
  sign_.setAlignment(Qt::AlignCenter);
  for (QLabel* label : {&year_, &webCaption_, &mailCaption_, &webLink_, &mailLink_})
    label->setFont(ToQFont(model.panelFont));
  for (QLabel* link : {&webLink_, &mailLink_}) {
    link->setCursor(Qt::PointingHandCursor);
    // The underline is added to the font the loop above has set; setting the panel font after this
    // would drop the underline again.
    QFont font = link->font();
    font.setUnderline(true);
    link->setFont(font);
  }
  title_.setText(ToQString(model.Title.Caption()));
  tagline_.setText(ToQString(model.Tagline.Caption()));
  version_.setText(ToQString(model.Panel1.Caption()));
  sign_.setText(ToQString(model.Panel3.Caption()));
  year_.setText(ToQString(model.Label3.Caption()));
  webCaption_.setText(ToQString(model.WebCaption.Caption()));
  mailCaption_.setText(ToQString(model.MailCaption.Caption()));
  webLink_.setText(ToQString(model.WebLink.Caption()));
  mailLink_.setText(ToQString(model.MailLink.Caption()));
  // Placing comes after the fonts and texts, because a label without a width in the model is sized
  // from what it then holds.
  Place(title_, model.Title);
  Place(tagline_, model.Tagline);
  Place(version_, model.Panel1);
  Place(sign_, model.Panel3);
  Place(year_, model.Label3);
  Place(webCaption_, model.WebCaption);
  Place(mailCaption_, model.MailCaption);
  Place(webLink_, model.WebLink);
  Place(mailLink_, model.MailLink);

  // The clipping panel: the ticker label inside it is cut off at its edges.
  trickPanel_.setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Place(trickPanel_, model.TrickPanel);
  talk_.setFont(ToQFont(model.talkFont));
  talk_.setText(ToQString(model.Talk.Caption()));
  // The ticker label is a child of trickPanel_, so these coordinates count from the panel's
  // corner, not the dialog's.
  talk_.setGeometry(model.Talk.Left(), model.Talk.Top(), model.Talk.Width(), model.Talk.Height());

  ok_.setText(ToQString(model.Command3D1.Caption()));
  ok_.setDefault(true);
  Place(ok_, model.Command3D1);
  connect(&ok_, &QPushButton::clicked, this, [this] {
    model_.PressOk();
    done(0);
  });

  // Every part of the box reports the mouse, so that leaving a link label shows as soon as the
  // mouse is anywhere else.
  for (QWidget* widget : std::initializer_list<QWidget*>{
           this, &picture_, &title_, &tagline_, &version_, &sign_, &year_, &webCaption_,
           &mailCaption_, &webLink_, &mailLink_, &trickPanel_, &talk_, &ok_}) {
    // Without tracking, Qt reports moves only while a button is held down, and the hover colours
    // would not follow the pointer.
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
  }
  ShowLinkColours();

  timer_.setInterval(AboutBox::kTickerInterval);
  connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void AboutView::Place(QWidget& widget, const Control& control) {
  // A label whose model gives no width takes the size of its text and just the position from the
  // model; other widgets take the full rectangle.
  if (auto* label = qobject_cast<QLabel*>(&widget); label && control.Width() <= 0) {
    label->adjustSize();
    label->move(control.Left(), control.Top());
  } else {
    widget.setGeometry(control.Left(), control.Top(), control.Width(), control.Height());
  }
}

void AboutView::ShowLinkColours() {
  Colour(webLink_, model_.webColour);
  Colour(mailLink_, model_.mailColour);
}

// The model moves the ticker, with ui_ at hand to measure texts, and the label then takes the new
// caption and place. The timer stops as soon as the model has disabled Timer1. repaint() draws at
// once instead of leaving the paint to the event queue.
void AboutView::Tick() {
  model_.Tick(ui_);
  const Control& talk = model_.Talk;
  if (talk_.text() != ToQString(talk.Caption())) talk_.setText(ToQString(talk.Caption()));
  talk_.setGeometry(talk.Left(), talk.Top(), talk.Width(), talk.Height());
  if (!model_.Timer1.Enabled()) timer_.stop();
  repaint();
}

bool AboutView::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseMove || type == QEvent::Enter) {
    // The place of the pointer decides, not the widget told: a move over a label goes on to
    // the box around it as well. An event without a place is the widget's own.
    const auto* pointer = dynamic_cast<const QSinglePointEvent*>(event);
    const auto over = [&](const QLabel& link) {
      return pointer ? Over(link, pointer->globalPosition().toPoint()) : watched == &link;
    };
    if (over(webLink_)) {
      model_.HoverWebLink();
    } else if (over(mailLink_)) {
      model_.HoverMailLink();
    } else {
      model_.HoverElsewhere();
    }
    ShowLinkColours();
  } else if (type == QEvent::MouseButtonPress && (watched == &webLink_ || watched == &mailLink_)) {
    pressedLink_ = static_cast<QLabel*>(watched);
    return true;
  } else if (type == QEvent::MouseButtonRelease &&
             (watched == &webLink_ || watched == &mailLink_)) {
    // A link fires when the button that went down on it comes up on it.
    const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    QLabel* pressed = pressedLink_;
    // Forgotten before the handler runs, so one press can fire a link at most once. With no press
    // remembered, the null pointer differs from the watched label and Over is not reached.
    pressedLink_ = nullptr;
    if (pressed == watched && Over(*pressed, at)) {
      // An empty handler is skipped, but the release is consumed all the same.
      auto& handler = pressed == &webLink_ ? model_.onWebLink : model_.onMailLink;
      if (handler) handler();
    }
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

bool AboutView::Over(const QLabel& link, QPoint global) const {
  return link.isVisible() && link.rect().contains(link.mapFromGlobal(global));
}

void AboutView::reject() {
  // The close box and Escape unload the box as OK does.
  model_.PressOk();
  done(0);
}

// The model's closed flag is not reset here, so a model already closed never enters the loop. If
// exec() returns while the model is still open, the box is shown again.
void AboutView::Run() {
  if (model_.Timer1.Enabled()) timer_.start();
  show();
  raise();
  activateWindow();
  ok_.setFocus();
  while (!model_.closed) exec();
  timer_.stop();
}

}  // namespace merro::qt
