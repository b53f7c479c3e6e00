// The help's pages against the program: every menu item with its shortcut, every placeable
// element's picture, and a contents entry for every page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "editor/author_messages.h"
#include "editor/editor_messages.h"
#include "game/level_run_messages.h"
#include "game/main_window.h"
#include "game/password_dialog.h"
#include "help/help_topics.h"
#include "tools/default_game_page.h"

namespace merro {
namespace {

const std::filesystem::path kText = std::filesystem::path(MERRO_SOURCE_DIR) / "help" / "text";

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A caption as the help writes it: without the access-key "&", "&&" as "&" (in HTML "&amp;"),
// and without the blanks that pad some captions.
std::string HelpCaption(const std::string& caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') {
      out += caption[i];
    } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
      out += "&amp;";
      ++i;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  while (!out.empty() && out.front() == ' ') out.erase(out.begin());
  return out;
}

// The rows of the menu page's tables: the first cell (the command) and the second (its key).
std::map<std::string, std::string> MenuRows() {
  const std::string page = ReadText(kText / "menus.html");
  std::map<std::string, std::string> rows;
  const std::regex row("<tr><td>([^<]*)</td><td>([^<]*)</td>");
  for (auto it = std::sregex_iterator(page.begin(), page.end(), row); it != std::sregex_iterator();
       ++it) {
    std::string command = (*it)[1];
    // "Go To &gt; Next Log": the item is the last part.
    const size_t arrow = command.rfind("&gt; ");
    if (arrow != std::string::npos) command = command.substr(arrow + 5);
    rows[command] = (*it)[2];
  }
  return rows;
}

// What the first group of `pattern` matches, everywhere in `text`.
std::set<std::string> FirstGroups(const std::string& text, const std::regex& pattern) {
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
       it != std::sregex_iterator(); ++it)
    found.insert((*it)[1]);
  return found;
}

void CollectItems(const MenuNode& node, std::vector<const MenuNode*>& items) {
  if (node.IsSeparator()) return;
  if (!node.IsSubmenu()) items.push_back(&node);
  for (const MenuNode& child : node.children) CollectItems(child, items);
}

TEST(HelpText, TheMenuPageListsEveryMenuItemWithItsShortcut) {
  const MainWindow mero;
  const auto rows = MenuRows();
  std::vector<const MenuNode*> items;
  for (const MenuNode& top : mero.MenuBar()) CollectItems(top, items);
  ASSERT_GT(items.size(), 50u);
  for (const MenuNode* item : items) {
    const std::string caption = HelpCaption(item->caption);
    // The numbered speeds share one row.
    if (item->name.rfind("s20(", 0) == 0) {
      EXPECT_TRUE(rows.count("40 ... 50")) << "the numbered speeds";
      continue;
    }
    auto it = rows.find(caption);
    ASSERT_NE(it, rows.end()) << "no row for \"" << caption << "\" (" << item->name << ")";
    EXPECT_EQ(it->second, item->shortcut) << caption;
  }
}

// The Index finds every command of the menus by its caption (the speeds by Speed and Custom
// Speed), and the pages on playing show the game as it looks.
TEST(HelpText, TheIndexNamesEveryMenuCommand) {
  const std::string project = ReadText(kText / "merrozot.qhp");
  const std::set<std::string> keywords =
      FirstGroups(project, std::regex("<keyword name=\"([^\"]*)\""));
  const MainWindow mero;
  std::vector<const MenuNode*> items;
  for (const MenuNode& top : mero.MenuBar()) CollectItems(top, items);
  for (const MenuNode* item : items) {
    if (item->name.rfind("s20(", 0) == 0 || item->name == "autospeed") continue;
    std::string caption = HelpCaption(item->caption);
    if (caption.ends_with("...")) caption.resize(caption.size() - 3);
    EXPECT_TRUE(keywords.count(caption)) << "no index entry \"" << caption << "\"";
  }
  for (const char* word : {"hint", "speed", "log counter", "selected block"})
    EXPECT_TRUE(keywords.count(word)) << word;

  const std::pair<const char*, const char*> pictures[] = {
      {"how-to-play.html", "images/board-selected.bmp"},
      {"how-to-play.html", "images/board-hint.bmp"},
      {"level-run.html", "images/level-card.bmp"},
      {"pass-codes.html", "images/level-card.bmp"}};
  for (const auto& [page, picture] : pictures)
    EXPECT_NE(ReadText(kText / page).find(picture), std::string::npos) << page << ": " << picture;
}

// A page's text as the help window shows it: without tags, entities for quotes and ampersands
// read, and every run of white space one blank.
std::string ShownText(const std::string& html) {
  std::string text = std::regex_replace(html, std::regex("<[^>]*>"), "");
  for (const auto& [entity, character] :
       {std::pair<const char*, const char*>{"&amp;", "&"}, {"&quot;", "\""}, {"&#39;", "'"}})
    text = std::regex_replace(text, std::regex(entity), character);
  return std::regex_replace(text, std::regex("\\s+"), " ");
}

// Every message and caption a page quotes is the program's own, whole and as it is shown.
TEST(HelpText, ThePagesQuoteTheProgramsOwnTexts) {
  const PasswordDialog dialog;
  const std::pair<const char*, std::string> quotes[] = {
      {"game-password.html", run_text::kGameSolved},
      {"game-password.html", run_text::kPasswordIs},
      {"game-password.html", run_text::kIncorrectPassword},
      {"game-password.html", dialog.form.Caption()},
      {"game-password.html", dialog.Label1.Caption()},
      {"pass-codes.html", run_text::kNumbersOnly},
      {"pass-codes.html", run_text::kIncorrectCode},
      {"level-editor.html",
       std::string(editor_text::kBadPassword) + " 8" + editor_text::kBadPasswordEnd},
      {"tool-box.html", author_text::kEraseTip},
      {"tool-box.html", editor_text::kToolBoxCaption},
  };
  for (const auto& [page, quote] : quotes) {
    const std::string shown = ShownText(ReadText(kText / page));
    const std::string wanted = std::regex_replace(quote, std::regex("\\s+"), " ");
    EXPECT_NE(shown.find(wanted), std::string::npos) << page << ": \"" << wanted << "\"";
  }
}

// The clipboard page gives each command with its key, as "Name (Key)": the menu's own.
TEST(HelpText, TheClipboardPageGivesEachCommandItsMenuKey) {
  const std::string page = ReadText(kText / "clipboard.html");
  std::map<std::string, std::string> keys;
  const std::regex named("<b>([^<]*)</b> \\(<kbd>([^<]*)</kbd>");
  for (auto it = std::sregex_iterator(page.begin(), page.end(), named);
       it != std::sregex_iterator(); ++it)
    keys[(*it)[1]] = (*it)[2];
  const MainWindow mero;
  std::vector<const MenuNode*> items;
  for (const MenuNode& top : mero.MenuBar()) CollectItems(top, items);
  for (MenuId id :
       {MenuId::Cut, MenuId::Copy, MenuId::Paste, MenuId::Clear1, MenuId::LCut, MenuId::LCopy,
        MenuId::LPaste, MenuId::LClear, MenuId::LCopy_Keep, MenuId::LPaste_Keep}) {
    const auto found = std::find_if(items.begin(), items.end(),
                                    [id](const MenuNode* node) { return node->id == id; });
    ASSERT_NE(found, items.end());
    const MenuNode* item = *found;
    const std::string caption = HelpCaption(item->caption);
    auto it = keys.find(caption);
    ASSERT_NE(it, keys.end()) << "no \"" << caption << " (key)\" on the clipboard page";
    EXPECT_EQ(it->second, item->shortcut) << caption;
  }
}

TEST(HelpText, EveryPlaceableElementIsPictured) {
  const std::string elements = ReadText(kText / "elements.html");
  for (int code = 1; code <= 39; ++code) {
    char name[32];
    std::snprintf(name, sizeof name, "images/code-%02d.bmp", code);
    EXPECT_NE(elements.find(name), std::string::npos) << name;
  }
}

TEST(HelpText, TheContentsReachEveryPageAndEveryOpenedTopicIsAPage) {
  const std::string project = ReadText(kText / "merrozot.qhp");
  const std::set<std::string> inContents =
      FirstGroups(project, std::regex("<section title=\"[^\"]*\" ref=\"([^\"#]*)"));
  std::set<std::string> pages;
  for (const auto& entry : std::filesystem::directory_iterator(kText))
    if (entry.path().extension() == ".html") pages.insert(entry.path().filename().string());
  pages.insert(std::string(levels::kDefaultGamePageFile));  // written by the build
  EXPECT_EQ(inContents, pages);
  for (const char* topic : kOpenedTopics)
    EXPECT_TRUE(pages.count(std::string(topic) + ".html")) << topic;
  EXPECT_NE(project.find(std::string("<namespace>") + kHelpNamespace + "</namespace>"),
            std::string::npos);
  EXPECT_NE(project.find(std::string("<virtualFolder>") + kHelpFolder + "</virtualFolder>"),
            std::string::npos);
}

}  // namespace
}  // namespace merro
