// The main window's menu bar, laid out as the player sees it, and its controls' first states.
#include "game/main_window.h"

#include <iterator>
#include <stdexcept>

namespace merro {

namespace {

// Builds the menu bar as a tree of nodes and, beside it, a flat array holding one Control per
// MenuId, whose states and captions the menu rules change later. The shared item list yields both
// the enumerators and this name table, so an enumerator's value indexes names and controls alike.
// The constructor builds the tree, registers its nodes as controls and only then sets first
// states, because registering replaces the whole control. Lookup by name searches the same table
// for an id, then takes the control of that id.
constexpr const char* kMenuNames[] = {
#define MERRO_MENU_NAME(id, name) name,
    MERRO_MENU_ITEMS(MERRO_MENU_NAME)
#undef MERRO_MENU_NAME
};
// An enumerator added to MenuId outside the shared list would make Count larger than the table,
// and names would shift or be read past the end.
static_assert(std::size(kMenuNames) == kMenuIdCount);

MenuNode Item(MenuId id, std::string caption, std::string shortcut = {},
              std::string alternateShortcut = {}) {
  // The values follow MenuNode's field order: the lone {} is children, which lies between the two
  // shortcuts.
  return MenuNode{
      id, MenuName(id), std::move(caption), std::move(shortcut), {}, std::move(alternateShortcut)};
}
// The default id is Count, which marks a separator, so several separators can share it.
MenuNode Separator() { return MenuNode{}; }
// A submenu has an id and a control of its own, which lets the menu rules disable Go To or Logs
// Only as a whole.
MenuNode Submenu(MenuId id, std::string caption, std::vector<MenuNode> children) {
  return MenuNode{id, MenuName(id), std::move(caption), {}, std::move(children), {}};
}

std::vector<MenuNode> BuildMenuBar() {
  std::vector<MenuNode> speeds = {Item(MenuId::autospeed, "&Auto"),
                                  Item(MenuId::Cust, "&Custom Speed...")};
  // Entry 0 is s20(0) with the caption "40" and entry 10 is s20(10) with "50". An index of 11
  // would give Sbackg, the enumerator that follows.
  for (int i = 0; i <= 10; ++i) speeds.push_back(Item(SpeedEntry(i), std::to_string(40 + i)));

  // These captions are first values only: Register copies them into the controls, and a later
  // change such as "&Undo Edit" reaches the control, not the node. A single & marks the access
  // key, && a plain ampersand.
  return {
      Submenu(
          MenuId::Game, "&Game",
          {Item(MenuId::new_, "Create &New..."), Item(MenuId::Open, "&Open... ", "Ctrl+O"),
           Item(MenuId::OpenS, "Open &And Start...", "Ctrl+A"), Item(MenuId::editt, "&Edit..."),
           Separator(), Item(MenuId::Select_log, "&Select Logging File..."),
           Item(MenuId::Close_log, "&Close Logging File"),
           Item(MenuId::Restore, "R&estore Logging File"), Separator(),
           Item(MenuId::Indicat, "&New Log", "Ctrl+N"),
           Item(MenuId::Delete_log, "&Delete Log", "Shift+Del"),
           Item(MenuId::Logging, "&Record Moves", "Ctrl+R"),
           Item(MenuId::Play_one_move, "Play &One Move", "F2"),
           Item(MenuId::Play_moves, "&Play Moves", "F3"),
           Item(MenuId::Stop_playing, "S&top Playing", "F4"),
           Submenu(MenuId::GoTo, "&Go To",
                   {Item(MenuId::Previous_log, "&Previous Log", "F5"),
                    Item(MenuId::Next_log, "Ne&xt Log", "F6"),
                    Item(MenuId::Log_number, "&Log Number...      ", "Ctrl+G")}),
           Item(MenuId::shift_logs, "S&hift Logs..."), Separator(), Item(MenuId::exit, "&Exit")}),
      Submenu(MenuId::Level, "&Level",
              {Item(MenuId::restart, "&Start", "Ctrl+S"), Item(MenuId::stopp, "S&top", "Ctrl+T"),
               Item(MenuId::pause, "&Pause", "Ctrl+P"), Item(MenuId::pass, "Pass &Code..."),
               Item(MenuId::Levels, "Le&vels...", "Ctrl+L"), Item(MenuId::Hint, "&Hint", "Ctrl+H"),
               // One item per key: what it takes back follows the state (menu_rules.cpp).
               Item(MenuId::Undo, kUndoMoveCaption, "Ctrl+Z"),
               Item(MenuId::Redo, kRedoMoveCaption, "Ctrl+Y", "Ctrl+Shift+Z"), Separator(),
               Item(MenuId::Cut, "C&ut", "Ctrl+X"), Item(MenuId::Copy, "&Copy", "Ctrl+C"),
               Item(MenuId::Paste, "&Paste", "Ctrl+V"), Item(MenuId::Clear1, "C&lear", "Del"),
               Submenu(MenuId::LogsOnly, "Logs &Only",
                       {Item(MenuId::LCut, "C&ut Logs", "Ctrl+F1"),
                        Item(MenuId::LCopy, "&Copy Logs", "Ctrl+F2"),
                        Item(MenuId::LPaste, "&Paste Logs", "Ctrl+F3"),
                        Item(MenuId::LClear, "C&lear Logs", "Ctrl+F4"), Separator(),
                        Item(MenuId::LCopy_Keep, "C&opy Logs && Keep", "Ctrl+F5"),
                        Item(MenuId::LPaste_Keep, "P&aste Logs && Keep     ", "Ctrl+F6")}),
               Item(MenuId::Ran_men, "&Random...", "Ctrl+D")}),
      Submenu(MenuId::Options, "&Options",
              {Item(MenuId::Fit_level, "&Fit To Level     ", "Ctrl+F"),
               Item(MenuId::Auto_Fit, "&Auto Fit"), Item(MenuId::soun, "So&und", "Ctrl+U"),
               Submenu(MenuId::Speed, "&Speed", std::move(speeds)),
               Item(MenuId::Sbackg, "&Show Background"),
               Item(MenuId::on_top, "&On Top While Scrolling"),
               Item(MenuId::Auto_Insert, "Auto &New Log At Start"),
               Item(MenuId::Auto_Init_Log, "Au&to Initialize Logs"),
               Item(MenuId::Auto_Update, "Auto Update &Logs")}),
      Submenu(
          MenuId::Help, "&Help",
          {Item(MenuId::contents, "&Contents"), Item(MenuId::Search, "&Search Help..."),
           Item(MenuId::EAuthor, "&Email Author"), Item(MenuId::Wsite, "&Visit Merro Zot Web Site"),
           Separator(), Item(MenuId::aboutm, "&About")}),
  };
}

void Register(std::array<Control, kMenuIdCount>& items, const MenuNode& node) {
  // Must come first: a separator's id is Count, one past the end of the array.
  if (node.IsSeparator()) return;
  items[static_cast<size_t>(node.id)] = Control(node.name, node.caption);
  // Depth first through nested submenus; a plain item has no children, which ends the recursion.
  for (const MenuNode& child : node.children) Register(items, child);
}

}  // namespace

MainWindow::MainWindow() : menuBar_(BuildMenuBar()) {
  for (const MenuNode& top : menuBar_) Register(items_, top);
  // The design states.
  for (MenuId id : {MenuId::editt, MenuId::restart, MenuId::stopp, MenuId::pause, MenuId::pass,
                    MenuId::Hint, MenuId::Copy, MenuId::Undo, MenuId::Redo})
    Item(id).SetEnabled(false);
  // Options that start ticked.
  for (MenuId id : {MenuId::Auto_Fit, MenuId::soun, MenuId::Sbackg}) Item(id).SetChecked(true);
  StartLabel.SetVisible(false);
  Mes.SetVisible(false);
  Label1.SetVisible(false);
  Moves.SetVisible(false);
  Board.SetCaption("Board");
  Board.Move(-1, -1);  // no cursor
  // Enabled means running, so the timer stands still at first.
  Timer1.SetEnabled(false);
  image1.SetVisible(false);
  window.Resize(606, 404);
}

// The id must be a real item; Count would read past the table.
const char* MenuName(MenuId id) { return kMenuNames[static_cast<size_t>(id)]; }

// A linear search for the exact text, case included: "s20(3)" is found, the enumerator's spelling
// "s20_3" is not.
std::optional<MenuId> MenuIdNamed(const std::string& name) {
  for (size_t i = 0; i < kMenuIdCount; ++i)
    if (name == kMenuNames[i]) return static_cast<MenuId>(i);
  return std::nullopt;
}

Control& MainWindow::Item(const std::string& name) {
  const std::optional<MenuId> id = MenuIdNamed(name);
  // Checked before the id is used; HasItem lets a caller ask first without an exception.
  if (!id) throw std::out_of_range("no menu item " + name);
  return Item(*id);
}

const Control& MainWindow::Item(const std::string& name) const {
  const std::optional<MenuId> id = MenuIdNamed(name);
  if (!id) throw std::out_of_range("no menu item " + name);
  return Item(*id);
}

}  // namespace merro
