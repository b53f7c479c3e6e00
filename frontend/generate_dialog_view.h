// The Qt view of the Generate dialog: the count boxes, the moves and the time to search, the
// tries and the best level so far, and Start, Stop, OK and Cancel; kept, hidden, between uses.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "editor/generate_dialog.h"

namespace merro::qt {

class QtUi;

class GenerateDialogView final : public QDialog {
 public:
  explicit GenerateDialogView(GenerateDialog& model);
  ~GenerateDialogView() override;

  GenerateDialog& Model() { return model_; }
  QLineEdit& Box(Family family) { return boxes_[static_cast<size_t>(family)]; }
  QLineEdit& MovesBox() { return moves_; }
  QLineEdit& SecondsBox() { return seconds_; }
  QLabel& TriesLabel() { return tries_; }
  QLabel& BestLabel() { return best_; }
  QPushButton& StartButton() { return start_; }
  QPushButton& StopButton() { return stop_; }
  QPushButton& OkButton() { return ok_; }
  QPushButton& CancelButton() { return cancel_; }

  // Shows the dialog and runs it until the model is closed.
  void Run();
  // Takes the model's texts and states.
  void Sync();

  void reject() override;  // Escape and the close box: Cancel

 private:
  template <typename Event>
  void Forward(Event event);
  void AddBox(QLineEdit& box, Control& control, QRect place);

  GenerateDialog& model_;
  std::array<QLabel, kFamilies> labels_;
  std::array<QLineEdit, kFamilies> boxes_;
  QLabel movesLabel_{this}, movesUnit_{this}, timeLabel_{this}, timeUnit_{this};
  QLineEdit moves_{this}, seconds_{this};
  QLabel tries_{this}, best_{this};
  QPushButton start_{this}, stop_{this}, ok_{this}, cancel_{this};
  bool running_ = false;
};

void InstallGenerateDialogView(QtUi& ui);

}  // namespace merro::qt
