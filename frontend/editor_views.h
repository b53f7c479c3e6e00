// The Qt views of the Level Editor's windows: the editor `Editor` and the Tool Box `Tool`, both
// modeless beside the main window and without a task-bar entry, and the Go To dialog `Go`.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "editor/editor_window.h"
#include "editor/go_dialog.h"
#include "editor/tool_box.h"

namespace merro::qt {

class QtUi;
class QtBoard;

// A line edit that tells when it loses the focus. The editor keeps the focus in one of its
// boxes, so a box takes the keys that edit text (undo, cut, copy, paste, delete) only while the
// author works in it: from a click or a Tab into it, or typing, until a button takes its text or
// the focus goes elsewhere. Otherwise those keys are the level's, as in the main window.
class EditBox final : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  std::function<void()> onFocusLost;
  bool typing = false;

 protected:
  bool event(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};

// Looks for the window manager's frame for a while after a window is shown: the frame comes
// some time after the show, with no event of its own. `follow` is true once it was taken.
class FrameWatch final : public QTimer {
 public:
  explicit FrameWatch(std::function<bool()> follow);
  void Start();

 private:
  static constexpr int kInterval = 20;  // ms
  static constexpr int kChecks = 50;
  int checks_ = 0;
};

class EditorView final : public QWidget {
 public:
  explicit EditorView(Editor& model);
  ~EditorView() override;

  Editor& Model() { return model_; }
  // The widget that shows a control of the model, by the control's name ("PassW", "Nextt").
  QWidget* ControlView(const std::string& name) const;
  QPushButton* Button(const std::string& name) const;
  EditBox* Box(const std::string& name) const;
  QLabel* Label(const std::string& name) const;
  QGroupBox& GameControl() { return frame1_; }
  QGroupBox& LevelControl() { return frame2_; }

  void ShowModeless();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  // The frame where the model says, the client area what it leaves inside.
  void Place();
  // Takes the window manager's frame once it is known (or has changed) and places the window
  // again by it; false when it stands as it was.
  bool FollowFrame();
  void AddLabel(Control& control, QWidget* parent, QRect place);
  void AddBox(Control& control, QWidget* parent, QRect place, int maxLength,
              std::optional<EditorEvent> keyEvent);
  void AddButton(Control& control, EditorEvent event, QWidget* parent, QRect place);
  void AddCheck(Control& control, EditorEvent event, QWidget* parent, QRect place);
  void Follow(QWidget& widget, const Control& control);
  void FollowForm();
  // A button or the check box has taken the boxes' text: the keys are the level's again.
  void EndTyping();

  Editor& model_;
  QGroupBox frame1_{this};
  QGroupBox frame2_{this};
  std::map<std::string, QWidget*> views_;  // owned by their frames
  std::map<Control*, QWidget*> followed_;
  QSize layoutSize_;     // the client area the controls need
  QMargins frame_;       // the frame around the window, as last known
  QMargins placedWith_;  // the frame known when the window was last placed
  FrameWatch frameWatch_{[this] { return FollowFrame(); }};
  bool placing_ = false;
};

class ToolBoxView final : public QWidget {
 public:
  explicit ToolBoxView(ToolBox& model);
  ~ToolBoxView() override;

  // The tiles the palette is painted from (the board's, cut from the tile sheet).
  void SetTiles(const QtBoard& board);
  ToolBox& Model() { return model_; }
  const QImage& Palette() const { return palette_; }
  QTimer& PulseTimer() { return pulse_; }

  void ShowModeless();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void Place();
  bool FollowFrame();
  int CentreShift() const;
  void PaintPalette();
  void FollowForm();
  void FollowTimer();

  ToolBox& model_;
  const QtBoard* board_ = nullptr;
  QImage palette_;
  QTimer pulse_;
  QMargins frame_;       // the frame around the window, as last known
  QMargins placedWith_;  // the frame known when the window was last placed
  FrameWatch frameWatch_{[this] { return FollowFrame(); }};
  bool placing_ = false;
};

class GoDialogView final : public QDialog {
 public:
  explicit GoDialogView(GoDialog& model);

  GoDialog& Model() { return model_; }
  QLabel& Label() { return label_; }
  EditBox& Text() { return text_; }
  QPushButton& OkButton() { return ok_; }
  QPushButton& CancelButton() { return cancel_; }

  // Shows the dialog and runs it until the model is closed.
  void Run();
  void reject() override;  // Escape: Cancel

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Press(bool ok);

  GoDialog& model_;
  QLabel label_{this};
  EditBox text_{this};
  QPushButton ok_{this};
  QPushButton cancel_{this};
};

// Gives `ui` the views of the editor, the Tool Box (painted from `board`'s tiles) and Go.
void InstallEditorViews(QtUi& ui, const QtBoard& board);

}  // namespace merro::qt
