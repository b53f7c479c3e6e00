// The splash and the background window: both follow their models' visibility.
#include "frontend/side_windows.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "app/program.h"
#include "game/startup.h"
#include "frontend/qt_convert.h"

namespace merro::qt {

namespace {

// Shows two frameless windows whose visibility is led by their models. Each constructor hooks its
// model's onChange, so a change there runs Follow, which compares the model with the widget and
// shows or hides only on a difference. The splash can also be closed from its own side by a click,
// which then updates the model.
constexpr int kSplashWidth = 606;
constexpr int kSplashHeight = 203;
const QColor kBackgroundGrey(0x40, 0x40, 0x40);

QRect ScreenRect() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

IntroWindow::IntroWindow(Program& program, const std::string& picturePath)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint),
      program_(program),
      model_(program.Intro),
      picture_(ToQString(picturePath)) {
  // Qt does not clear the background with this attribute, so paintEvent has to cover the whole
  // window, hence its black fill under the picture.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFixedSize(kSplashWidth, kSplashHeight);
  model_.onChange = [this](const Control&) { Follow(); };
}

// The callback holds `this`, so it must be gone before the window is.
IntroWindow::~IntroWindow() { model_.onChange = nullptr; }

void IntroWindow::Follow() {
  // With no width and a place of 0, 0 the model gives no position, and the window is not moved.
  if (model_.Width() > 0 || model_.Left() != 0 || model_.Top() != 0)
    move(model_.Left(), model_.Top());
  if (model_.Visible() && !isVisible()) {
    show();
    raise();
    repaint();
  } else if (!model_.Visible() && isVisible()) {
    hide();
    picture_ = QImage();  // the picture is released with the splash
  }
}

void IntroWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (!picture_.isNull()) painter.drawImage(0, 0, picture_);
}

void IntroWindow::mousePressEvent(QMouseEvent*) {
  if (!isVisible()) return;
  hide();
  SplashClose(program_);
  model_.SetVisible(false);
}

BackgroundWindow::BackgroundWindow(Program& program, const std::string& tilePath)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint |
                           Qt::WindowDoesNotAcceptFocus),
      program_(program),
      model_(program.backgnd),
      tile_(ToQString(tilePath)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setEnabled(false);
  setGeometry(ScreenRect());
  model_.onChange = [this](const Control&) { Follow(); };
}

BackgroundWindow::~BackgroundWindow() { model_.onChange = nullptr; }

void BackgroundWindow::TileOnce() {
  if (!tiled_.isNull()) return;
  tiled_ = QImage(size(), QImage::Format_RGB32);
  tiled_.fill(kBackgroundGrey);
  // Without a usable picture the plain grey stays and backgroundTiled is not set; a step of 0 in
  // the loops below would never end.
  if (tile_.isNull() || tile_.width() <= 0 || tile_.height() <= 0) return;
  QPainter painter(&tiled_);
  // On 1024 x 768 a 200 x 150 picture is drawn 36 times, at x 0 to 1000 and y 0 to 750, the last
  // column and row cut off at the image's edge.
  for (int y = 0; y < tiled_.height(); y += tile_.height())
    for (int x = 0; x < tiled_.width(); x += tile_.width()) painter.drawImage(x, y, tile_);
  program_.backgroundTiled = true;
}

void BackgroundWindow::Follow() {
  if (model_.Visible() && !isVisible()) {
    // The geometry comes first, since TileOnce makes its image in the window's current size.
    setGeometry(ScreenRect());
    TileOnce();
    show();
    lower();
  } else if (!model_.Visible() && isVisible()) {
    hide();
  } else if (isVisible()) {
    lower();
  }
}

void BackgroundWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), kBackgroundGrey);
  if (!tiled_.isNull()) painter.drawImage(event->rect().topLeft(), tiled_, event->rect());
}

void BackgroundWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // It keeps the whole screen and stays at the back.
  const QRect screen = ScreenRect();
  // The comparison ends the recursion, as setGeometry can bring another resize event.
  if (geometry() != screen) setGeometry(screen);
  lower();
}

}  // namespace merro::qt
