// The Qt view of the Generate dialog: the count boxes, the moves and the time to search, the
// tries and the best level so far, and Start, Stop, OK and Cancel; kept, hidden, between uses.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "editor/generate_dialog.h"
#include "frontend/family_count_rows.h"
#include "frontend/model_dialog_view.h"

namespace merro::qt {

class QtUi;

class GenerateDialogView final : public ModelDialogView {
 public:
  explicit GenerateDialogView(GenerateDialog& model);
  ~GenerateDialogView() override;

  GenerateDialog& Model() { return model_; }
  QLineEdit& Box(Family family) { return rows_.Box(family); }
  QLabel& Label(Family family) { return rows_.Label(family); }
  QLineEdit& MovesBox() { return moves_; }
  QLineEdit& SecondsBox() { return seconds_; }
  QLabel& TriesLabel() { return tries_; }
  QLabel& BestLabel() { return best_; }
  QPushButton& StartButton() { return start_; }
  QPushButton& StopButton() { return stop_; }
  QPushButton& OkButton() { return ok_; }
  QPushButton& CancelButton() { return cancel_; }

  void Sync() override;

 protected:
  void Cancel() override { model_.PressCancel(); }
  // A Cancel during a search closes once the search has ended.
  bool Busy() const override { return model_.searching(); }

 private:
  void AddBox(QLineEdit& box, Control& control, QRect place);

  GenerateDialog& model_;
  QLabel movesLabel_{this}, movesUnit_{this}, timeLabel_{this}, timeUnit_{this};
  QLineEdit moves_{this}, seconds_{this};
  QLabel tries_{this}, best_{this};
  QPushButton start_{this}, stop_{this}, ok_{this}, cancel_{this};
  // After the other controls, so that the count boxes come after them in the order of the Tab key.
  FamilyCountRows rows_;
};

void InstallGenerateDialogView(QtUi& ui);

}  // namespace merro::qt
