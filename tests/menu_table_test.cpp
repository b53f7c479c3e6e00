// The main window's menu bar as the player meets it: every entry's name, caption, shortcut and
// place, the separators and submenus, and the items' first enabled and checked states.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/main_window.h"

namespace merro {
namespace {

// One line per entry: "<depth> name|caption|shortcut", with "|alternate" when the item has a
// second key; a separator as "<depth> -".
std::vector<std::string> Flatten(const std::vector<MenuNode>& nodes, int depth = 0) {
  // The lines come out in the order the menu is read: each entry first, then its children, then
  // its next sibling.
  std::vector<std::string> lines;
  for (const MenuNode& node : nodes) {
    // One space for each level of depth, so "Log_number", two levels down under Game and GoTo,
    // starts with two spaces.
    const std::string indent(static_cast<size_t>(depth), ' ');
    // A separator gives only its dash. It has to be caught before the line below, which would
    // write it as an entry with bars.
    if (node.IsSeparator()) {
      lines.push_back(indent + "-");
      continue;
    }
    // The bar before the shortcut is written even when there is no shortcut, so "new" ends in a
    // bare "|". A further bar appears only with a second key, as in "Redo|&Redo
    // Move|Ctrl+Y|Ctrl+Shift+Z".
    lines.push_back(indent + node.name + "|" + node.caption + "|" + node.shortcut +
                    (node.alternateShortcut.empty() ? "" : "|" + node.alternateShortcut));
    // The children's lines already carry their deeper indent, so they are added unchanged right
    // behind their parent.
    for (const std::string& line : Flatten(node.children, depth + 1)) lines.push_back(line);
  }
  return lines;
}

TEST(MenuTable, EveryEntryWithItsCaptionShortcutAndPlace) {
  // The lists are compared whole: an entry that is missing, added, renamed or moved fails the
  // test. The blanks at the end of captions such as "&Open... " count too.
  const std::vector<std::string> expected = {
      "Game|&Game|",
      " new|Create &New...|",
      " Open|&Open... |Ctrl+O",
      " OpenS|Open &And Start...|Ctrl+A",
      " editt|&Edit...|",
      " -",
      " Select_log|&Select Logging File...|",
      " Close_log|&Close Logging File|",
      " Restore|R&estore Logging File|",
      " -",
      " Indicat|&New Log|Ctrl+N",
      " Delete_log|&Delete Log|Shift+Del",
      " Logging|&Record Moves|Ctrl+R",
      " Play_one_move|Play &One Move|F2",
      " Play_moves|&Play Moves|F3",
      " Stop_playing|S&top Playing|F4",
      " GoTo|&Go To|",
      "  Previous_log|&Previous Log|F5",
      "  Next_log|Ne&xt Log|F6",
      "  Log_number|&Log Number...      |Ctrl+G",
      " shift_logs|S&hift Logs...|",
      " -",
      " exit|&Exit|",
      "Level|&Level|",
      " restart|&Start|Ctrl+S",
      " stopp|S&top|Ctrl+T",
      " pause|&Pause|Ctrl+P",
      " pass|Pass &Code...|",
      " Levels|Le&vels...|Ctrl+L",
      " Hint|&Hint|Ctrl+H",
      " Undo|&Undo Move|Ctrl+Z",
      " Redo|&Redo Move|Ctrl+Y|Ctrl+Shift+Z",
      " -",
      " Cut|C&ut|Ctrl+X",
      " Copy|&Copy|Ctrl+C",
      " Paste|&Paste|Ctrl+V",
      " Clear1|C&lear|Del",
      " LogsOnly|Logs &Only|",
      "  LCut|C&ut Logs|Ctrl+F1",
      "  LCopy|&Copy Logs|Ctrl+F2",
      "  LPaste|&Paste Logs|Ctrl+F3",
      "  LClear|C&lear Logs|Ctrl+F4",
      "  -",
      "  LCopy_Keep|C&opy Logs && Keep|Ctrl+F5",
      "  LPaste_Keep|P&aste Logs && Keep     |Ctrl+F6",
      " Ran_men|&Random...|Ctrl+D",
      "Options|&Options|",
      " Fit_level|&Fit To Level     |Ctrl+F",
      " Auto_Fit|&Auto Fit|",
      " soun|So&und|Ctrl+U",
      " Speed|&Speed|",
      "  autospeed|&Auto|",
      "  Cust|&Custom Speed...|",
      "  s20(0)|40|",
      "  s20(1)|41|",
      "  s20(2)|42|",
      "  s20(3)|43|",
      "  s20(4)|44|",
      "  s20(5)|45|",
      "  s20(6)|46|",
      "  s20(7)|47|",
      "  s20(8)|48|",
      "  s20(9)|49|",
      "  s20(10)|50|",
      " Sbackg|&Show Background|",
      " on_top|&On Top While Scrolling|",
      " Auto_Insert|Auto &New Log At Start|",
      " Auto_Init_Log|Au&to Initialize Logs|",
      " Auto_Update|Auto Update &Logs|",
      "Help|&Help|",
      " contents|&Contents|",
      " Search|&Search Help...|",
      " EAuthor|&Email Author|",
      " Wsite|&Visit Merro Zot Web Site|",
      " -",
      " aboutm|&About|",
  };
  // A window made with no game opened, so the table is the one the constructor builds.
  const MainWindow mero;
  EXPECT_EQ(Flatten(mero.MenuBar()), expected);
}

TEST(MenuTable, FirstStatesOfTheItems) {
  MainWindow mero;
  // These two lists hold the exceptions. An item in neither must start enabled and unchecked, so a
  // new item that starts otherwise has to be added here.
  const std::vector<std::string> disabled = {"editt", "restart", "stopp", "pause", "pass",
                                             "Hint",  "Copy",    "Undo",  "Redo"};
  const std::vector<std::string> checked = {"Auto_Fit", "soun", "Sbackg"};
  for (Control& item : mero.Items()) {
    const std::string& name = item.Name();
    // Names the item in a failure message, as the checks below are the same for each one.
    SCOPED_TRACE(name);
    // Not finding the name gives end(), which here means the item must be enabled; the check works
    // in both directions.
    EXPECT_EQ(item.Enabled(), std::find(disabled.begin(), disabled.end(), name) == disabled.end());
    EXPECT_EQ(item.Checked(), std::find(checked.begin(), checked.end(), name) != checked.end());
    EXPECT_TRUE(item.Visible());
  }
  // Every entry of the bar can be reached by its name, with the caption the bar shows.
  EXPECT_EQ(mero.Item("Log_number").Caption(), "&Log Number...      ");
  // Speed opens a submenu, so entries with children must be found by name as well as plain items.
  EXPECT_EQ(mero.Item("Speed").Caption(), "&Speed");
}

}  // namespace
}  // namespace merro
