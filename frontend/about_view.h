// The Qt view of the About box: its labels and panels placed from the model, the link labels
// coloured as the mouse goes over them, and the ticker moved by a 50 ms timer.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <string>

#include "help/about_box.h"
#include "platform/ui.h"

namespace merro::qt {

class AboutView final : public QDialog {
 public:
  // `ui` measures the ticker's texts; `iconPath` is the program's icon picture.
  AboutView(AboutBox& model, const Ui& ui, const std::string& iconPath);

  // Runs the box until the model is closed.
  void Run();

  QLabel& WebLink() { return webLink_; }
  QLabel& MailLink() { return mailLink_; }
  QLabel& Talk() { return talk_; }
  QFrame& TrickPanel() { return trickPanel_; }
  QPushButton& OkButton() { return ok_; }
  QTimer& Timer() { return timer_; }
  // One tick of the ticker, as the timer gives it.
  void Tick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  void Place(QWidget& widget, const Control& control);
  void ShowLinkColours();
  // The pointer at `global` lies over the link label.
  bool Over(const QLabel& link, QPoint global) const;

  AboutBox& model_;
  const Ui& ui_;
  QLabel picture_{this};
  QLabel title_{this};
  QLabel tagline_{this};
  QLabel version_{this};
  QLabel sign_{this};
  QLabel year_{this};
  QLabel webCaption_{this};
  QLabel mailCaption_{this};
  QLabel webLink_{this};
  QLabel mailLink_{this};
  QFrame trickPanel_{this};
  QLabel talk_{&trickPanel_};
  QPushButton ok_{this};
  QTimer timer_;
  QLabel* pressedLink_ = nullptr;  // the link the button went down on
};

}  // namespace merro::qt
