// The run that the Random and Generate dialog views share: each event goes to the model, the
// view then follows it, and the run ends once the model has closed the dialog.
#pragma once

#include <QDialog>

#include "platform/control.h"
#include "platform/ui.h"

namespace merro::qt {

class ModelDialogView : public QDialog {
 public:
  // Shows the dialog and runs it until the model is closed.
  void Run();
  // Takes the model's texts and states.
  virtual void Sync() = 0;

  void reject() override;  // Escape and the close box: Cancel

 protected:
  // `form` is the model's window control, whose visibility says whether it is open.
  ModelDialogView(DialogModel& model, const Control& form, Qt::WindowFlags flags);

  // Runs a model event, then shows what it changed; ends the run when the model closed.
  template <typename Event>
  void Forward(Event event) {
    event();
    Sync();
    EndIfClosed();
  }

  // The model's Cancel, for a dialog closed by other means than its buttons.
  virtual void Cancel() = 0;
  // A Cancel asked for while this is true closes the dialog only once it has ended.
  virtual bool Busy() const { return false; }

 private:
  void EndIfClosed();

  DialogModel& dialog_;
  const Control& form_;
  bool running_ = false;
};

}  // namespace merro::qt
