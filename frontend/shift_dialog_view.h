// The Qt view of the Shift dialog `Shift`: the explanation, the two boxes, Apply and Close.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "logging/shift_dialog.h"

namespace merro::qt {

class QtUi;

class ShiftDialogView final : public QDialog {
 public:
  explicit ShiftDialogView(ShiftDialog& model);

  ShiftDialog& Model() { return model_; }
  QLabel& Explanation() { return label1_; }
  QLineEdit& LevelBox() { return levelt_; }
  QLineEdit& ShiftBox() { return shiftt_; }
  QPushButton& ApplyButton() { return apply_; }
  QPushButton& CloseButton() { return close_; }

  // Shows the dialog and runs it until the model is closed.
  void Run();
  // Takes the model's texts and states.
  void Sync();

  void reject() override;  // Escape and the cancel button: Close

 private:
  // Copies the typed texts into the model, runs a model event, then shows what it changed.
  template <typename Event>
  void Forward(Event event);

  ShiftDialog& model_;
  QLabel label1_{this};
  QLabel label2_{this};
  QLineEdit levelt_{this};
  QLabel label3_{this};
  QLineEdit shiftt_{this};
  QPushButton apply_{this};
  QPushButton close_{this};
};

// Gives `ui` the view of the Shift dialog, made for each opening.
void InstallShiftDialogView(QtUi& ui);

}  // namespace merro::qt
