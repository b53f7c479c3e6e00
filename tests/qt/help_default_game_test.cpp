// The built help file holds the page of the default game, naming every level with its notes.
#include <gtest/gtest.h>

#include <QHelpEngineCore>
#include <QHelpLink>

#include "help/help_topics.h"
#include "support/temp_dir.h"
#include "tools/default_game_page.h"

namespace merro::qt {
namespace {

TEST(HelpFile, HoldsThePageOfTheDefaultGameWithEveryLevelAndItsNotes) {
  const std::string helpFile = std::string(MERRO_BIN_DIR) + "/Mero.qch";
  TempDir dir;
  QHelpEngineCore engine(QString::fromStdString(dir.File("test.qhc")));
  // setupData creates the collection file in the fresh temp directory and registerDocumentation
  // writes to it, so read-only mode must be off before either call.
  engine.setReadOnly(false);
  ASSERT_TRUE(engine.setupData());
  ASSERT_TRUE(engine.registerDocumentation(QString::fromStdString(helpFile)))
      << engine.error().toStdString();
  const QUrl url(QStringLiteral("qthelp://%1/%2/%3")
                     .arg(QLatin1String(kHelpNamespace), QLatin1String(kHelpFolder),
                          QString::fromUtf8(levels::kDefaultGamePageFile.data(),
                                            levels::kDefaultGamePageFile.size())));
  const std::string page = engine.fileData(url).toStdString();
  ASSERT_FALSE(page.empty()) << "the help file has no page of the default game";

  const levels::ParseResult game =
      levels::ParseLevelFile(std::string(MERRO_SOURCE_DIR) + "/assets/levels/game.txt");
  ASSERT_EQ(game.error, "");
  ASSERT_GT(game.levels.size(), 10u);
  size_t at = 0;
  int withNotes = 0;
  for (size_t i = 0; i < game.levels.size(); ++i) {
    const levels::LevelText& level = game.levels[i];
    // The opening tag is left out, so its attributes do not matter, while the closing tag pins the
    // end of the name: a heading with more text after the name does not match. Index 0 looks for
    // "Level 1: ".
    const std::string heading =
        "Level " + std::to_string(i + 1) + ": " + levels::HtmlEscape(level.name) + "</h2>";
    const size_t found = page.find(heading, at);
    ASSERT_NE(found, std::string::npos) << heading << " (missing or out of order)";
    // The next search starts from here, so a heading that stands before its predecessor's is not
    // found.
    at = found;
    if (level.note.empty()) continue;
    ++withNotes;
    const size_t note = page.find(levels::HtmlEscape(level.note), at);
    EXPECT_NE(note, std::string::npos) << level.name << ": its notes";
    // The match begins after its own heading's opening tag, so this finds the following heading.
    // With no heading after it, as for a last level, the result is npos, the largest size_t, and a
    // note found further down passes.
    const size_t next = page.find("<h2", at + 1);
    EXPECT_LT(note, next) << level.name << ": the notes stand under another level";
  }
  EXPECT_GT(withNotes, 0);

  // The index leads to it.
  const QList<QHelpLink> links = engine.documentsForKeyword(QStringLiteral("default game"));
  ASSERT_EQ(links.size(), 1);
  EXPECT_TRUE(links[0].url.path().endsWith(QLatin1String("/default-game.html")));
}

}  // namespace
}  // namespace merro::qt
