// The model of the main window `Mero`: its controls and its whole menu bar.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/control.h"

namespace merro {

// Every menu item, submenu and top menu, by the name it is known by (its identifier). Where
// that name is no C++ name the enumerator differs: new_ is "new", s20_3 is "s20(3)".
#define MERRO_MENU_ITEMS(X)         \
  X(Game, "Game")                   \
  X(new_, "new")                    \
  X(Open, "Open")                   \
  X(OpenS, "OpenS")                 \
  X(editt, "editt")                 \
  X(Select_log, "Select_log")       \
  X(Close_log, "Close_log")         \
  X(Restore, "Restore")             \
  X(Indicat, "Indicat")             \
  X(Delete_log, "Delete_log")       \
  X(Logging, "Logging")             \
  X(Play_one_move, "Play_one_move") \
  X(Play_moves, "Play_moves")       \
  X(Stop_playing, "Stop_playing")   \
  X(GoTo, "GoTo")                   \
  X(Previous_log, "Previous_log")   \
  X(Next_log, "Next_log")           \
  X(Log_number, "Log_number")       \
  X(shift_logs, "shift_logs")       \
  X(exit, "exit")                   \
  X(Level, "Level")                 \
  X(restart, "restart")             \
  X(stopp, "stopp")                 \
  X(pause, "pause")                 \
  X(pass, "pass")                   \
  X(Hint, "Hint")                   \
  X(Levels, "Levels")               \
  X(Undo, "Undo")                   \
  X(Redo, "Redo")                   \
  X(Cut, "Cut")                     \
  X(Copy, "Copy")                   \
  X(Paste, "Paste")                 \
  X(Clear1, "Clear1")               \
  X(LogsOnly, "LogsOnly")           \
  X(LCut, "LCut")                   \
  X(LCopy, "LCopy")                 \
  X(LPaste, "LPaste")               \
  X(LClear, "LClear")               \
  X(LCopy_Keep, "LCopy_Keep")       \
  X(LPaste_Keep, "LPaste_Keep")     \
  X(Ran_men, "Ran_men")             \
  X(Options, "Options")             \
  X(Fit_level, "Fit_level")         \
  X(Auto_Fit, "Auto_Fit")           \
  X(soun, "soun")                   \
  X(Speed, "Speed")                 \
  X(autospeed, "autospeed")         \
  X(Cust, "Cust")                   \
  X(s20_0, "s20(0)")                \
  X(s20_1, "s20(1)")                \
  X(s20_2, "s20(2)")                \
  X(s20_3, "s20(3)")                \
  X(s20_4, "s20(4)")                \
  X(s20_5, "s20(5)")                \
  X(s20_6, "s20(6)")                \
  X(s20_7, "s20(7)")                \
  X(s20_8, "s20(8)")                \
  X(s20_9, "s20(9)")                \
  X(s20_10, "s20(10)")              \
  X(Sbackg, "Sbackg")               \
  X(on_top, "on_top")               \
  X(Auto_Insert, "Auto_Insert")     \
  X(Auto_Init_Log, "Auto_Init_Log") \
  X(Auto_Update, "Auto_Update")     \
  X(Help, "Help")                   \
  X(contents, "contents")           \
  X(Search, "Search")               \
  X(EAuthor, "EAuthor")             \
  X(Wsite, "Wsite")                 \
  X(aboutm, "aboutm")

enum class MenuId : uint8_t {
#define MERRO_MENU_ID(id, name) id,
  MERRO_MENU_ITEMS(MERRO_MENU_ID)
#undef MERRO_MENU_ID
      Count
};

inline constexpr size_t kMenuIdCount = static_cast<size_t>(MenuId::Count);
// The identifier of an item: "new", "s20(3)".
const char* MenuName(MenuId id);
// The item of an identifier; nothing for a name that is no item.
std::optional<MenuId> MenuIdNamed(const std::string& name);
// The numbered speed entries s20(0) to s20(10).
inline constexpr int kSpeedEntries = 11;
inline MenuId SpeedEntry(int index) {
  return static_cast<MenuId>(static_cast<int>(MenuId::s20_0) + index);
}

// The captions of Undo and Redo: moves while a level is active, edits while the editor edits.
inline constexpr char kUndoMoveCaption[] = "&Undo Move";
inline constexpr char kRedoMoveCaption[] = "&Redo Move";
inline constexpr char kUndoEditCaption[] = "&Undo Edit";
inline constexpr char kRedoEditCaption[] = "&Redo Edit";

// One entry of the menu bar's layout. A separator has an empty name.
struct MenuNode {
  MenuId id = MenuId::Count;  // Count for a separator
  std::string name;
  std::string caption;
  std::string shortcut;  // as Qt reads key sequences: "Ctrl+O", "F2", "Shift+Del", "Del"
  std::vector<MenuNode> children;
  std::string alternateShortcut;  // a second key that runs the item too; the menu shows the first
  bool IsSeparator() const { return id == MenuId::Count; }
  bool IsSubmenu() const { return !children.empty(); }
};

// Design sizes of the client area's status elements, in pixels.
inline constexpr int kStatusPanelSize = 25;  // the recording indicator RL, and the panels' height
inline constexpr int kLogLabelWidth = 125;   // the log counter Loglabel
inline constexpr int kButtonBarWidth = 156;  // the log button bar MM2
inline constexpr int kButtonBarHeight = 25;

class MainWindow {
 public:
  MainWindow();

  // The four top menus ("Game", "Level", "Options", "Help") with their entries, in order.
  const std::vector<MenuNode>& MenuBar() const { return menuBar_; }
  // Every menu item, submenu and top menu.
  Control& Item(MenuId id) { return items_[static_cast<size_t>(id)]; }
  const Control& Item(MenuId id) const { return items_[static_cast<size_t>(id)]; }
  // The same by identifier, for the views and the command names ("restart", "s20(3)"); throws
  // for a name that is no item.
  Control& Item(const std::string& name);
  const Control& Item(const std::string& name) const;
  bool HasItem(const std::string& name) const { return MenuIdNamed(name).has_value(); }
  std::array<Control, kMenuIdCount>& Items() { return items_; }

  // The values the items carry beside their states.
  bool pausePermitted = false;     // Pause may be chosen (a level runs outside the editor)
  bool passCodePermitted = false;  // Pass Code may be chosen (a game is open)
  bool autoInitLogsPermitted = false;
  bool autoUpdateLogsPermitted = false;
  bool shiftLogsPermitted = false;
  int PlayRunStep = 0;  // the step count of a Play Moves run; 0 when none runs
  // The first word of Record Moves' question about a log that is not the last in the file.
  std::string recordMovesTag = "No ";
  int lastSpeedEntry = 6;  // the numbered speed entry ticked last

  // The window itself: caption, enabled, visible, and its sizes in pixels.
  Control window{"Mero", "Merro Zot"};
  int clientWidth = 0;
  int clientHeight = 0;
  bool minimised = false;

  // Controls of the client area.
  Control StartLabel{"StartLabel", "Click START in the LEVEL menu to start the game"};
  Control Mes{"Mes", "PAUSED"};
  Control Label1{"Label1", "Time:"};
  // The move counter beside the time, shown while a level runs and the strip has room for it.
  Control Moves{"Moves"};
  Control Timer1{"Timer1"};  // enabled = running; interval in `timerInterval`
  int timerInterval = 0;
  Control RL{"RL"};
  Control Loglabel{"Loglabel"};
  Control MM2{"MM2"};
  // The buttons of the log button bar MM2; their enabled states follow the Game menu's.
  struct LogButtons {
    Control record{"record"};
    Control play{"play"};
    Control step{"step"};
    Control stop{"stop"};
    Control previous{"previous"};
    Control next{"next"};
  } MM2Buttons;
  Control image1{"image1"};  // the carrier
  // The board as screen readers know it: caption its name, tag its description, left and top
  // the cell of the keyboard cursor ((-1, -1) while the cursor is hidden).
  Control Board{"Board"};
  bool carrierShownBeforePause = false;

  // Closes the window as the player's close does (the close request, then the shutdown); the
  // view installs it. Empty without a view.
  std::function<void()> Close;
  // Brings the window to the front and gives it the focus; the view installs it.
  std::function<void()> BringToFront;
  // Paints the client area's labels at once, for a wait that lets no events through; the view
  // installs it.
  std::function<void()> PaintNow;
  // The message label's font is the big one of "PAUSED" unless its text needs a smaller one.
  bool mesSmallFont = false;

 private:
  std::vector<MenuNode> menuBar_;
  std::array<Control, kMenuIdCount> items_;
};

}  // namespace merro
