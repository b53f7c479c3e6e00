// The Qt view of the Searching dialog: the progress of a search, its Cancel, and the result
// afterwards; kept for the program's run and shown beside the main window.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "game/search_dialog.h"

namespace merro::qt {

class SearchDialogView final : public QDialog {
 public:
  explicit SearchDialogView(SearchDialog& model);

  QLabel& Text() { return text_; }
  QLabel& Progress() { return progress_; }
  QProgressBar& Bar() { return bar_; }
  QLabel& Elapsed() { return elapsed_; }
  QLabel& Note() { return note_; }
  QPushButton& CancelButton() { return cancel_; }

  // Takes the model's texts and states; hides the dialog once the model is closed.
  void Sync();
  void ShowModeless();

  void reject() override;  // Escape and the window's close: Cancel, or Close after the search

 private:
  SearchDialog& model_;
  QLabel text_{this};
  QLabel progress_{this};
  QProgressBar bar_{this};
  QLabel elapsed_{this};
  QLabel note_{this};
  QPushButton cancel_{this};
  // The model changes on the window's thread between turns of events; the view follows it.
  QTimer poll_;
};

}  // namespace merro::qt
