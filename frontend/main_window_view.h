// The main window on Qt: the menu bar and client-area controls drawn from the `Mero` model, the
// board, the level clock, and the window's geometry kept in step with the model.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/menu_rows.h"
#include "frontend/qt_board.h"
#include "game/main_window.h"
#include "platform/ui.h"

namespace merro {
class Program;
}

namespace merro::qt {

// The client area: the board fills it; the labels and panels lie over the board. A level larger
// than the screen has room for scrolls: the board is then a view with scroll bars above a strip
// that keeps the time display and the log bar.
class ClientArea final : public QWidget {
 public:
  explicit ClientArea(QWidget* parent) : QWidget(parent) {}
  std::function<void()> onResize;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

class MainWindowView final : public QMainWindow {
 public:
  MainWindowView(Program& program, QtBoard& board);
  ~MainWindowView() override;

  // The action of a menu item and the menu of a top menu or submenu, by the model's names.
  QAction* Action(const std::string& name) const;
  QMenu* Menu(const std::string& name) const;
  QWidget& Client() { return client_; }
  // The scroll bars of the board's view, shown only while a level scrolls.
  QScrollBar& AcrossBar() { return across_; }
  QScrollBar& DownBar() { return down_; }
  // The menu bar, in as many rows as the window's width needs.
  MenuRows& MenuBar() { return menuRows_; }
  QLabel& StartLabel() { return startLabel_; }
  QLabel& PausedLabel() { return mes_; }
  QLabel& TimeLabel() { return label1_; }
  QLabel& MoveCounter() { return moves_; }
  QWidget& CursorFrame() { return *cursorFrame_; }
  QTimer& Timer1() { return timer1_; }
  // Repeats while an editor's paint stroke is held at or beyond the edge of a scrolled view.
  QTimer& EdgeScrollTimer() { return edgeTimer_; }

  // Runs after the window has closed and the program has shut down (the program then ends).
  std::function<void()> onClosed;

  // While the editor edits, button presses and drags on the board place its tool here.

  // The Level menu's editing keys, Undo and Redo, and the editor's own keys (Page Up, Page
  // Down, Ctrl+Shift+S), also while `window` is the active window.
  void ShareKeys(QWidget& window);

 protected:
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildMenus();
  void AddEntries(QMenu& menu, const MenuNode& node, const std::string& parent,
                  const std::string& top);
  void FollowItem(const std::string& name);
  void RunShortcut(const std::string& name, const std::string& top);
  bool Reachable(const std::string& name) const;

  void SetUpLabel(QLabel& label, Control& control, const Font& font, uint32_t colour,
                  QPoint designPlace = {});
  void SetUpPanel(QLabel& panel, Control& control, QRect designPlace);
  void SetUpButtonBar();
  void FollowControl(QWidget& widget, Control& control);

  void FollowWindow();
  void ApplyWindowGeometry();
  void ReportGeometry();
  void MeasureChrome();
  // The screen's room for windows, and the size in pixels of the level on show (empty for none).
  QRect Room() const;
  QSize LevelPixels() const;
  // The level's fitted window would not stand in the room: the board scrolls.
  bool LevelOutgrowsRoom() const;
  void LayOutBoard();
  void KeepInsideRoom();
  // Scrolls the view so that a rectangle of board pixels is in sight, if it is not.
  void Follow(const QRect& shown);
  void BoardWheel(QPoint angleDelta, bool shift);
  void FollowTimer();

  void FollowBoard();
  void BoardPress(int button, int shift, int x, int y);
  void BoardMove(int button, int shift, int x, int y);
  void BoardRelease(int button, int shift, int x, int y);
  // Keeps the buttons, Shift and pointer of the paint stroke, the pointer in view coordinates.
  void NoteStroke(int button, int shift, int x, int y);
  // Where the held pointer lies against the view's edges: -1, 0 or 1 along each axis, and how
  // far past the edge band it is.
  QPoint EdgeDirection(QPoint& beyond) const;
  void FollowStrokePointer();
  void EdgeScroll();

  Program& program_;
  MainWindow& mero_;
  QtBoard& board_;
  ClientArea client_{this};
  MenuRows menuRows_{this};
  QScrollBar across_{Qt::Horizontal, &client_};
  QScrollBar down_{Qt::Vertical, &client_};
  QWidget strip_{&client_};   // black, under a scrolled board
  QWidget corner_{&client_};  // black, between the scroll bars
  QLabel startLabel_{&client_};
  QLabel mes_{&client_};
  QLabel label1_{&client_};
  QLabel moves_{&client_};
  QLabel rl_{&client_};
  QLabel loglabel_{&client_};
  QWidget mm2_{&client_};
  std::vector<std::unique_ptr<QToolButton>> mm2Buttons_;
  QTimer timer1_;
  QTimer edgeTimer_;
  std::unique_ptr<QWidget> cursorFrame_;  // a child of the board widget, over the carrier

  std::map<std::string, QAction*> actions_;       // owned by their menus
  std::map<std::string, QMenu*> menus_;           // owned by the menu bar or their menus
  std::map<std::string, std::string> parents_;    // item -> the menu holding it
  std::map<std::string, QString> shortcutTexts_;  // item -> its key, as the menu shows it
  std::vector<std::unique_ptr<QShortcut>> shortcuts_;
  std::map<std::string, QList<QKeySequence>> keys_;  // item -> the keys that run it
  std::map<std::string, std::string> tops_;          // item -> its top menu

  // What lay around the client area when the model's outer size was last measured: the
  // frame (outer size less inner size) and the menu bar's height at that width.
  QSize measuredFrame_;
  int measuredMenuHeight_ = 0;
  // Where the window was last placed by the model or reported from the screen.
  std::optional<QPoint> placed_;

  bool reporting_ = false;  // writing the window's real geometry into the model
  bool showing_ = false;    // the window is being shown
  bool pressed_ = false;    // a left button went down on the board
  // The buttons of the editor's paint stroke in progress (0 for none), its Shift state, and
  // where the pointer was last seen, in the board widget's own pixels.
  int strokeButtons_ = 0;
  int strokeShift_ = 0;
  QPoint strokePointer_;
  bool scrolling_ = false;  // the level on show scrolls in the board's view
  bool fitAgainPosted_ = false;
  QRect unfitted_;  // the frame last found out of the room
  // The level the view was last laid out for (its place in the game and its size): another
  // one is shown from its top-left corner.
  std::pair<int64_t, QSize> laidOutFor_;
};

}  // namespace merro::qt
