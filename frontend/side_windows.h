// The splash window `Intro` and the background window `backgnd` on Qt.
#pragma once

#include <QImage>
#include <QWidget>
#include <string>

namespace merro {
class Program;
class Control;
}  // namespace merro

namespace merro::qt {

// The splash: a borderless picture; a click on it closes it at once.
class IntroWindow final : public QWidget {
 public:
  IntroWindow(Program& program, const std::string& picturePath);
  ~IntroWindow() override;
  bool HasPicture() const { return !picture_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Follow();

  Program& program_;
  Control& model_;
  QImage picture_;
};

// The background: a full-screen, dark grey window behind all others, tiled once with its
// picture. It takes no input and has no task-bar entry.
class BackgroundWindow final : public QWidget {
 public:
  BackgroundWindow(Program& program, const std::string& tilePath);
  ~BackgroundWindow() override;

  // The picture tiled over the screen, made at the first show.
  const QImage& Tiled() const { return tiled_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Follow();
  void TileOnce();

  Program& program_;
  Control& model_;
  QImage tile_;
  QImage tiled_;
};

}  // namespace merro::qt
