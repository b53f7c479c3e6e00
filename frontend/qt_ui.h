// The user-interface services on Qt: message boxes, file dialogs, the dialog views, the busy
// pointer, the beep and the event loop.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "frontend/dialog_views.h"
#include "frontend/window_views.h"
#include "platform/ui.h"

namespace merro::qt {

// "Description|pattern|Description|pattern" as Qt's list of name filters.
QStringList NameFilters(const std::string& filter);

class QtUi final : public Ui {
 public:
  // `pictureDir` holds the dialogs' pictures ("Form1.bmp", "Cuspeed.bmp").
  explicit QtUi(std::string pictureDir = {});
  ~QtUi() override;

  Answer MessageBox(const std::string& text, Buttons buttons, Icon icon,
                    const std::string& title) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& text) override;
  std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) override;
  void RunModal(DialogModel& dialog) override;
  void ShowModeless(DialogModel& dialog) override;
  void Hide(DialogModel& dialog) override;
  void Raise(DialogModel& dialog) override;
  void SetBusy(bool busy) override;
  void Beep() override;
  void ProcessEvents() override;
  void WaitForEvents() override;
  void WaitForEvents(std::chrono::milliseconds timeout) override;
  void Wake() override;
  TextExtent MeasureText(const std::string& text, const Font& font) const override;
  int ScreenWidth() const override;
  int ScreenHeight() const override;

  // The main window, which the dialogs and message boxes stay in front of.
  void SetOwner(QWidget* owner);

  // The view of each kind of window model.
  WindowViewRegistry views;

  // The view of a shown or kept window model; nothing when it has none.
  WindowView* ViewOf(const DialogModel& dialog) const;
  // The kept view of a kind of window, if one exists (for tests).
  template <typename View>
  View* KeptView() const {
    for (const auto& [model, view] : modeless_)
      if (auto* kept = dynamic_cast<WidgetView<View>*>(view.get())) return &kept->Get();
    return nullptr;
  }
  // Destroys the kept view of a window model (its unload).
  void Unload(const DialogModel& dialog);
  // The help key (F1) in a dialog with a help context: opens that context's help.
  std::function<void(int helpContext)> onHelpKey;
  // A window beside the main window that takes the main window's editing keys too (the editor,
  // the Tool Box) has been made.
  std::function<void(QWidget& window)> onKeySharingWindow;

  // The level card's view while it exists (for tests and for the main window's z-order).
  LevelCardView* Card();

 private:
  std::optional<std::string> RunFileDialog(const FileDialogRequest& request, bool save);
  void Own(QWidget& window) const;

  std::string pictureDir_;
  QWidget* owner_ = nullptr;
  std::map<const DialogModel*, WindowView*> running_;  // the modal views on the screen
  std::map<const DialogModel*, std::unique_ptr<WindowView>> modeless_;
  int busyDepth_ = 0;
};

}  // namespace merro::qt
