// The shared run of the Random and Generate dialog views.
#include "frontend/model_dialog_view.h"

namespace merro::qt {

ModelDialogView::ModelDialogView(DialogModel& model, const Control& form, Qt::WindowFlags flags)
    : QDialog(nullptr, flags), dialog_(model), form_(form) {
  setModal(true);
}

void ModelDialogView::EndIfClosed() {
  if (dialog_.closed || !form_.Visible()) {
    if (running_) done(0);
    hide();
  }
}

void ModelDialogView::Run() {
  dialog_.closed = false;
  Sync();
  running_ = true;
  show();
  raise();
  activateWindow();
  while (!dialog_.closed) {
    exec();
    // Closed by other means than its buttons: Cancel, so the level comes back.
    if (!dialog_.closed) Forward([this] { Cancel(); });
    if (Busy()) continue;
    dialog_.closed = true;
  }
  running_ = false;
  hide();
}

void ModelDialogView::reject() {
  Forward([this] { Cancel(); });
}

}  // namespace merro::qt
