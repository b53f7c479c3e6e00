// The Qt view of the Random dialog `Random1`: two columns of count boxes, OK, Apply, Cancel and
// On Top; one view for the program's run, hidden between uses like its model.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>

#include "editor/random_dialog.h"
#include "frontend/family_count_rows.h"
#include "frontend/model_dialog_view.h"

namespace merro::qt {

class QtUi;

class RandomDialogView final : public ModelDialogView {
 public:
  explicit RandomDialogView(RandomDialog& model);

  RandomDialog& Model() { return model_; }
  QLineEdit& Box(Family family) { return rows_.Box(family); }
  QLabel& Label(Family family) { return rows_.Label(family); }
  QFrame& Panel() { return panel_; }
  QPushButton& OkButton() { return ok_; }
  QPushButton& ApplyButton() { return apply_; }
  QPushButton& CancelButton() { return cancel_; }
  QCheckBox& OnTop() { return onTop_; }

  // Shows the dialog where it stood last and runs it until the model is closed.
  void Run();
  void Sync() override;

 protected:
  void moveEvent(QMoveEvent* event) override;
  void Cancel() override { model_.PressCancel(); }

 private:
  RandomDialog& model_;
  QFrame panel_{this};
  QPushButton ok_{this};
  QPushButton apply_{this};
  QPushButton cancel_{this};
  QCheckBox onTop_{this};
  // After the buttons, so that the boxes come after them in the order of the Tab key.
  FamilyCountRows rows_;
};

// Gives `ui` the view of Random1: made at the dialog's first use and kept, hidden, until the
// dialog is unloaded (QtUi::Unload) or `ui` ends.
void InstallRandomDialogView(QtUi& ui);
// The view while it exists (for tests).
RandomDialogView* RandomView(QtUi& ui);

}  // namespace merro::qt
