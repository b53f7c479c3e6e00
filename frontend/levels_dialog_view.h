// The Qt view of the Levels dialog: a table of the game's levels, Start and Close.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <QTableWidget>

#include "game/levels_dialog.h"

namespace merro::qt {

class QtUi;

class LevelsDialogView final : public QDialog {
 public:
  explicit LevelsDialogView(LevelsDialog& model);

  QTableWidget& Table() { return table_; }
  QPushButton& StartButton() { return start_; }
  QPushButton& CloseButton() { return close_; }

  // Shows the dialog and runs it until the model is closed.
  void Run();
  void Sync();

  void reject() override;  // Escape and the window's close: Close

 private:
  template <typename Event>
  void Forward(Event event);

  LevelsDialog& model_;
  QTableWidget table_{this};
  QPushButton start_{this};
  QPushButton close_{this};
};

// Gives `ui` the view of the Levels dialog, made for each opening.
void InstallLevelsDialogView(QtUi& ui);

}  // namespace merro::qt
