// Qt views of the dialog models: the Pass Word dialog, the Custom Speed dialog and the level card.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "game/custom_speed_dialog.h"
#include "game/level_card.h"
#include "game/password_dialog.h"

namespace merro::qt {

// A modal dialog drawn from a model with a text box and OK / Cancel: the buttons copy the typed
// text into the model's Text1 first, then run the model's handler; the dialog closes when the
// model says it is closed.
class TextDialogView : public QDialog {
 public:
  TextDialogView(DialogModel& model, Control& form, Control& label, Control& text, Control& ok,
                 Control& cancel, std::function<void()>& onOk, std::function<void()>& onCancel,
                 int defaultWidth, int defaultHeight);

  QLabel& Icon() { return icon_; }
  QLabel& Label() { return label_; }
  QLineEdit& Text() { return text_; }
  QPushButton& OkButton() { return ok_; }
  QPushButton& CancelButton() { return cancel_; }

  // The picture at the top left, in place of the standard one, when it can be read.
  void SetPicture(const std::string& path);

  // Runs the dialog until the model is closed.
  void Run();

  void reject() override;  // Escape and the window's close

 protected:
  void Press(std::function<void()>& handler);
  void Follow();

  DialogModel& model_;
  Control& form_;
  Control& labelModel_;
  Control& textModel_;
  QLabel icon_{this};
  QLabel label_{this};
  QLineEdit text_{this};
  QPushButton ok_{this};
  QPushButton cancel_{this};
  std::function<void()>& onOk_;
  std::function<void()>& onCancel_;
};

class PasswordDialogView final : public TextDialogView {
 public:
  explicit PasswordDialogView(PasswordDialog& model);
};

class CustomSpeedDialogView final : public TextDialogView {
 public:
  explicit CustomSpeedDialogView(CustomSpeedDialog& model);
};

// The level card: a black, frameless window with the shadowed level title, the pass code line
// and the time line. OK, or any other way of closing it, runs the model's onClose.
class LevelCardView final : public QWidget {
 public:
  explicit LevelCardView(LevelCard& model);

  // Takes the model's texts and geometry.
  void Sync();
  // Shown without waiting, in front, with the focus on OK.
  void ShowModeless();
  void Close();

  QLabel& Title() { return title_; }
  QLabel& TitleShadow() { return shadow_; }
  QLineEdit& PassCode() { return passCode_; }
  QLabel& TimeLine() { return timeLine_; }
  QLabel& LevelName() { return name_; }
  QLabel& LevelNote() { return note_; }
  QPushButton& OkButton() { return ok_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Place(QWidget& widget, const Control& control);

  LevelCard& model_;
  QLabel shadow_{this};  // Label1, behind
  QLabel title_{this};   // Label2, in front
  QLabel dashes_{this};
  QLineEdit passCode_{this};
  QLabel timeLine_{this};
  QLabel name_{this};
  QLabel note_{this};
  QPushButton ok_{this};
  bool closing_ = false;
};

}  // namespace merro::qt
