// The main window's menu bar, laid out as the player sees it, and its controls' first states.
#include "game/main_window.h"

#include <stdexcept>

namespace merro {

namespace {

MenuNode Item(std::string name, std::string caption, std::string shortcut = {}) {
  return MenuNode{std::move(name), std::move(caption), std::move(shortcut), {}};
}
MenuNode Separator() { return MenuNode{}; }
MenuNode Submenu(std::string name, std::string caption, std::vector<MenuNode> children) {
  return MenuNode{std::move(name), std::move(caption), {}, std::move(children)};
}

std::vector<MenuNode> BuildMenuBar() {
  std::vector<MenuNode> speeds = {Item("autospeed", "&Auto"), Item("Cust", "&Custom Speed...")};
  for (int i = 0; i <= 10; ++i)
    speeds.push_back(Item("s20(" + std::to_string(i) + ")", std::to_string(40 + i)));

  return {
      Submenu(
          "Game", "&Game",
          {Item("new", "Create &New..."), Item("Open", "&Open... ", "Ctrl+O"),
           Item("OpenS", "Open &And Start...", "Ctrl+A"), Item("editt", "&Edit..."), Separator(),
           Item("Select_log", "&Select Logging File..."), Item("Close_log", "&Close Logging File"),
           Item("Restore", "R&estore Logging File"), Separator(),
           Item("Indicat", "&New Log", "Ctrl+N"), Item("Delete_log", "&Delete Log", "Shift+Del"),
           Item("Logging", "&Record Moves", "Ctrl+R"),
           Item("Play_one_move", "Play &One Move", "F2"), Item("Play_moves", "&Play Moves", "F3"),
           Item("Stop_playing", "S&top Playing", "F4"),
           Submenu(
               "GoTo", "&Go To",
               {Item("Previous_log", "&Previous Log", "F5"), Item("Next_log", "Ne&xt Log", "F6"),
                Item("Log_number", "&Log Number...      ", "Ctrl+G")}),
           Item("shift_logs", "S&hift Logs..."), Separator(), Item("exit", "&Exit")}),
      Submenu(
          "Level", "&Level",
          {Item("restart", "&Start", "Ctrl+S"), Item("stopp", "S&top", "Ctrl+T"),
           Item("pause", "&Pause", "Ctrl+P"), Item("pass", "Pass &Code..."), Separator(),
           Item("Cut", "C&ut", "Ctrl+X"), Item("Copy", "&Copy", "Ctrl+C"),
           Item("Paste", "&Paste", "Ctrl+V"), Item("Clear1", "C&lear", "Del"),
           Submenu(
               "LogsOnly", "Logs &Only",
               {Item("LCut", "C&ut Logs", "Ctrl+F1"), Item("LCopy", "&Copy Logs", "Ctrl+F2"),
                Item("LPaste", "&Paste Logs", "Ctrl+F3"), Item("LClear", "C&lear Logs", "Ctrl+F4"),
                Separator(), Item("LCopy_Keep", "C&opy Logs && Keep", "Ctrl+F5"),
                Item("LPaste_Keep", "P&aste Logs && Keep     ", "Ctrl+F6")}),
           Item("Ran_men", "&Random...", "Ctrl+D")}),
      Submenu("Options", "&Options",
              {Item("Fit_level", "&Fit To Level     ", "Ctrl+F"), Item("Auto_Fit", "&Auto Fit"),
               Item("soun", "So&und", "Ctrl+U"), Submenu("Speed", "&Speed", std::move(speeds)),
               Item("Sbackg", "&Show Background"), Item("on_top", "&On Top While Scrolling"),
               Item("Auto_Insert", "Auto &New Log At Start"),
               Item("Auto_Init_Log", "Au&to Initialize Logs"),
               Item("Auto_Update", "Auto Update &Logs")}),
      Submenu("Help", "&Help",
              {Item("contents", "&Contents"), Item("Search", "&Search Help..."),
               Item("EAuthor", "&Email Author"), Item("Wsite", "&Visit Merro Zot Web Site"),
               Separator(), Item("aboutm", "&About")}),
  };
}

void Register(std::map<std::string, Control>& items, const MenuNode& node) {
  if (node.IsSeparator()) return;
  items.emplace(node.name, Control(node.name, node.caption));
  for (const MenuNode& child : node.children) Register(items, child);
}

}  // namespace

MainWindow::MainWindow() : menuBar_(BuildMenuBar()) {
  for (const MenuNode& top : menuBar_) Register(items_, top);
  // The design states.
  for (const char* name : {"editt", "restart", "stopp", "pause", "pass", "Copy"})
    Item(name).SetEnabled(false);
  for (const char* name : {"Auto_Fit", "soun", "Sbackg"}) Item(name).SetChecked(true);
  Item("s20(0)").SetTag("6");  // the numeric speed entry ticked last
  StartLabel.SetVisible(false);
  Mes.SetVisible(false);
  Label1.SetVisible(false);
  Timer1.SetEnabled(false);
  image1.SetVisible(false);
  window.Resize(606, 404);
}

Control& MainWindow::Item(const std::string& name) {
  auto it = items_.find(name);
  if (it == items_.end()) throw std::out_of_range("no menu item " + name);
  return it->second;
}

const Control& MainWindow::Item(const std::string& name) const {
  auto it = items_.find(name);
  if (it == items_.end()) throw std::out_of_range("no menu item " + name);
  return it->second;
}

}  // namespace merro
