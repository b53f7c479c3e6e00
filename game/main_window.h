// The model of the main window `Mero`: its controls and its whole menu bar.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/control.h"

namespace merro {

// One entry of the menu bar's layout. A separator has an empty name.
struct MenuNode {
  std::string name;
  std::string caption;
  std::string shortcut;  // as Qt reads key sequences: "Ctrl+O", "F2", "Shift+Del", "Del"
  std::vector<MenuNode> children;
  bool IsSeparator() const { return name.empty(); }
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
  // Every menu item, submenu and top menu by its name ("restart", "s20(3)", "GoTo", "Game").
  Control& Item(const std::string& name);
  const Control& Item(const std::string& name) const;
  bool HasItem(const std::string& name) const { return items_.count(name) != 0; }
  std::map<std::string, Control>& Items() { return items_; }

  // The window itself: caption, enabled, visible, and its sizes in pixels.
  Control window{"Mero", "Merro Zot"};
  int clientWidth = 0;
  int clientHeight = 0;
  bool minimised = false;

  // Controls of the client area.
  Control StartLabel{"StartLabel", "Click START in the LEVEL menu to start the game"};
  Control Mes{"Mes", "PAUSED"};
  Control Label1{"Label1", "Time:"};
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
  Control image1{"image1"};  // the carrier's tag: its visibility while paused ("True"/"False")

  // Closes the window as the player's close does (the close request, then the shutdown); the
  // view installs it. Empty without a view.
  std::function<void()> Close;

 private:
  std::vector<MenuNode> menuBar_;
  std::map<std::string, Control> items_;
};

}  // namespace merro
