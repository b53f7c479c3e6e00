// The user-interface services the core asks of the window system: message boxes, file dialogs,
// dialogs shown from their models, the busy pointer, the beep and the event loop.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace merro {

enum class Icon { None, Critical, Exclamation, Information, Question };
enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

// The settings of one use of the file dialog. `flags` keeps the dialog's flag word (4 hides the
// read-only box, 4096 requires that the file exists); the chosen name comes back as the result.
struct FileDialogRequest {
  std::string title;     // empty: the system's default title
  std::string filter;    // "Description|pattern|Description|pattern"
  std::string fileName;  // the dialog's current file name, offered first
  int flags = 0;
};

class DialogModel;

struct Font {
  std::string family = "Arial";
  double pointSize = 9;
  bool bold = false;
  bool italic = false;
};

struct TextExtent {
  int width = 0;
  int height = 0;
};

class Ui {
 public:
  virtual ~Ui() = default;

  // A modal message box. Line breaks in `text` are "\r" (a carriage return).
  virtual Answer MessageBox(const std::string& text, Buttons buttons, Icon icon,
                            const std::string& title) = 0;
  // A modal input box with a prompt and an answer field that starts with `text`; the typed
  // answer, or nothing when cancelled.
  virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                              const std::string& text) = 0;
  // The Open and Save dialogs; nothing when cancelled.
  virtual std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) = 0;

  // Shows a dialog from its model and returns when the model says it is closed.
  virtual void RunModal(DialogModel& dialog) = 0;
  // Shows a dialog without waiting (the level card); it stays until `Hide`.
  virtual void ShowModeless(DialogModel& dialog) = 0;
  virtual void Hide(DialogModel& dialog) = 0;
  // Brings a shown dialog to the front and paints it at once.
  virtual void Raise(DialogModel& dialog) = 0;

  virtual void SetBusy(bool busy) = 0;
  virtual void Beep() = 0;
  // Lets the events waiting in the queue run, then returns.
  virtual void ProcessEvents() = 0;
  // Sleeps until at least one event arrives, then lets the waiting events run.
  virtual void WaitForEvents() = 0;
  // The same, but sleeps no longer than `timeout`; the caller looks again at what it waits for.
  virtual void WaitForEvents(std::chrono::milliseconds timeout) = 0;
  // Ends the window thread's wait for events, or the next one if none is under way. Safe to call
  // from any thread: a worker calls it as it ends, so that its waiter need not poll.
  virtual void Wake() = 0;

  // The size in pixels of one line of text in a font.
  virtual TextExtent MeasureText(const std::string& text, const Font& font) const = 0;

  // Screen size in pixels, for the centring operations.
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
};

// Sleeps on the events of `ui` until `deadline` at the latest (rounded up to a millisecond).
inline void WaitForEventsUntil(Ui& ui, std::chrono::steady_clock::time_point deadline) {
  ui.WaitForEvents(
      std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
}

// Sleeps on the events of `ui` for `seconds` at the most (rounded up to a millisecond).
inline void WaitForEventsFor(Ui& ui, double seconds) {
  ui.WaitForEvents(
      std::chrono::ceil<std::chrono::milliseconds>(std::chrono::duration<double>(seconds)));
}

// Base of every dialog's model. A view shows `Name()` (the form's name: "Form1", "Form2",
// "Cuspeed", …) and forwards its events to the concrete model; `closed` ends a modal run.
class DialogModel {
 public:
  virtual ~DialogModel() = default;
  virtual const char* Name() const = 0;
  bool closed = false;
};

// The busy mouse pointer for as long as it lives, restored on every way out.
class BusyPointer {
 public:
  explicit BusyPointer(Ui& ui) : ui_(ui) { ui_.SetBusy(true); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
  ~BusyPointer() { ui_.SetBusy(false); }

 private:
  Ui& ui_;
};

}  // namespace merro
