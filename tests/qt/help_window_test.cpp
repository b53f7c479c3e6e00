// The built help file and the help window: every topic the program opens is in the file, every
// picture and link of its pages resolves, the window finds an element by index and by search,
// and a missing help file is told in plain words.
#include "frontend/help_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpEngineCore>
#include <QHelpIndexModel>
#include <QHelpSearchEngine>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "frontend/qt_ui.h"
#include "help/help_topics.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace merro::qt {
namespace {

const std::string kHelpFile = std::string(MERRO_BIN_DIR) + "/Mero.qch";

QUrl Topic(const QString& page) {
  return QUrl(QStringLiteral("qthelp://%1/%2/%3")
                  .arg(QLatin1String(kHelpNamespace), QLatin1String(kHelpFolder), page));
}

TEST(HelpFile, HoldsEveryOpenedTopicAndEveryPictureAndLinkOfItsPages) {
  TempDir dir;
  QHelpEngineCore engine(QString::fromStdString(dir.File("test.qhc")));
  engine.setReadOnly(false);
  ASSERT_TRUE(engine.setupData());
  ASSERT_TRUE(engine.registerDocumentation(QString::fromStdString(kHelpFile)))
      << engine.error().toStdString();
  ASSERT_EQ(QHelpEngineCore::namespaceName(QString::fromStdString(kHelpFile)),
            QLatin1String(kHelpNamespace));
  for (const char* topic : kOpenedTopics)
    EXPECT_FALSE(engine.fileData(Topic(QString::fromLatin1(topic) + ".html")).isEmpty()) << topic;

  const QList<QUrl> pages = engine.files(QLatin1String(kHelpNamespace), QString(), "html");
  ASSERT_GE(pages.size(), 20);
  const QRegularExpression reference(QStringLiteral("(?:src|href)=\"([^\"]+)\""));
  int pictures = 0;
  for (const QUrl& page : pages) {
    const QString html = QString::fromUtf8(engine.fileData(page));
    EXPECT_TRUE(html.contains(QLatin1String("<title>"))) << page.toString().toStdString();
    for (auto it = reference.globalMatch(html); it.hasNext();) {
      const QUrl target(it.next().captured(1));
      if (!target.scheme().isEmpty()) continue;  // a web address
      QUrl resolved = page.resolved(target);
      resolved.setFragment(QString());
      EXPECT_FALSE(engine.fileData(resolved).isEmpty())
          << page.toString().toStdString() << " -> " << target.toString().toStdString();
      pictures += target.path().endsWith(QLatin1String(".bmp"));
    }
  }
  EXPECT_GT(pictures, 60);
  // The pictures are the game's own tiles: a picture decodes at twice the tile's size.
  QImage tile;
  ASSERT_TRUE(tile.loadFromData(engine.fileData(Topic("images/code-18.bmp"))));
  EXPECT_EQ(tile.size(), QSize(50, 50));
}

TEST(HelpWindow, TellsAMissingHelpFileInPlainWords) {
  TempDir dir;
  const std::string missing = dir.File("Mero.qch");
  HelpWindow window(dir.File("Mero.qhc"), missing);
  EXPECT_FALSE(window.HelpLoaded());
  window.ShowContents();
  const std::string page = window.Browser().toPlainText().toStdString();
  EXPECT_NE(page.find("Help is not available"), std::string::npos) << page;
  EXPECT_NE(page.find("could not find its help file"), std::string::npos) << page;
  EXPECT_NE(page.find(missing), std::string::npos) << page;
  EXPECT_TRUE(window.Tabs().isHidden());

  // A file that is there but no help file is told as unreadable.
  dir.WriteText("Mero.qch", "not a help file");
  HelpWindow damaged(dir.File("Mero.qhc"), missing);
  EXPECT_FALSE(damaged.HelpLoaded());
  EXPECT_NE(damaged.Browser().toPlainText().toStdString().find("could not read its help file"),
            std::string::npos);
}

TEST(HelpWindow, OpensTopicsAndFindsAnElementByIndexAndBySearch) {
  TempDir dir;
  HelpWindow window(dir.File("Mero.qhc"), kHelpFile);
  ASSERT_TRUE(window.HelpLoaded());

  window.ShowTopic(kPassCodeTopic);
  EXPECT_TRUE(window.Browser().source().path().endsWith("/pass-codes.html"));
  EXPECT_TRUE(window.Browser().toPlainText().contains("Entering a pass code"));
  EXPECT_TRUE(window.isVisible());

  window.ShowContents();
  EXPECT_EQ(window.Tabs().currentIndex(), 0);
  EXPECT_TRUE(window.Browser().source().path().endsWith("/index.html"));

  window.ShowIndex("gat");
  EXPECT_EQ(window.Tabs().currentIndex(), 1);
  EXPECT_EQ(window.IndexFilter().text(), "gat");
  QHelpIndexModel* index = window.Engine()->indexModel();
  // The index model fills in the background.
  const auto hasGate = [&] {
    for (int row = 0; row < index->rowCount(); ++row)
      if (index->data(index->index(row, 0)).toString() == "gate") return true;
    return false;
  };
  EXPECT_TRUE(QTest::qWaitFor(hasGate, 10000));

  QHelpSearchEngine* search = window.Engine()->searchEngine();
  QSignalSpy indexed(search, &QHelpSearchEngine::indexingFinished);
  search->reindexDocumentation();
  ASSERT_TRUE(indexed.wait(20000));
  // The window may have begun an indexing of its own, and the finished signal of a run that the
  // new one cancelled comes first: search until the index answers, within a bound.
  QElapsedTimer waited;
  waited.start();
  int found = 0;
  while (found == 0 && waited.elapsed() < 30000) {
    QSignalSpy searched(search, &QHelpSearchEngine::searchingFinished);
    search->search("eater");
    ASSERT_TRUE(searched.wait(10000));
    found = search->searchResultCount();
    if (found == 0) indexed.wait(1000);
  }
  ASSERT_GT(found, 0);
  bool tools = false;
  for (const auto& result : search->searchResults(0, search->searchResultCount()))
    tools = tools || result.url().path().endsWith("/tools.html");
  EXPECT_TRUE(tools);
}

TEST(QtHelpViewer, MakesItsWindowOnTheFirstRequestAndClosesIt) {
  TempDir dir;
  QtHelpViewer viewer(dir.Path());
  EXPECT_EQ(viewer.Window(), nullptr);
  viewer.ShowTopic(kHelpFile, kPasswordTopic);
  ASSERT_NE(viewer.Window(), nullptr);
  EXPECT_TRUE(viewer.Window()->Browser().source().path().endsWith("/game-password.html"));
  EXPECT_TRUE(FileExists(dir.File("Mero.qhc")));
  viewer.Close();
  EXPECT_EQ(viewer.Window(), nullptr);
}

TEST(PasswordDialogHelp, TheHelpKeyOpensTheDialogsOwnContext) {
  QtUi ui;
  std::vector<int> contexts;
  ui.onHelpKey = [&](int context) { contexts.push_back(context); };
  PasswordDialog dialog;
  dialog.helpContext = kPassCodeHelpContext;
  dialog.onCancel = [&] { dialog.closed = true; };
  // Keys reach a shortcut only once its window is up and active, which takes a while on a
  // loaded machine: wait for that, then press.
  QTimer press;
  QObject::connect(&press, &QTimer::timeout, [&press] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || QApplication::activeWindow() != modal) return;
    press.stop();
    QTest::keyClick(modal, Qt::Key_F1);
    QTest::keyClick(modal, Qt::Key_Escape);
  });
  press.start(10);
  ui.RunModal(dialog);
  EXPECT_EQ(contexts, std::vector<int>{kPassCodeHelpContext});
}

}  // namespace
}  // namespace merro::qt

namespace merro::qt {
namespace {

// A help window on the built help file, with its contents tree.
class HelpContents : public ::testing::Test {
 protected:
  // Waits until the contents tree has its entries.
  void WaitForEntries() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount() > 0; }, 10000));
  }

  TempDir dir;
  HelpWindow window{dir.File("Mero.qhc"), kHelpFile};
  QHelpContentWidget* contents = window.Engine()->contentWidget();
  QHelpContentModel* model = window.Engine()->contentModel();
};

TEST_F(HelpContents, OneClickOpensAnEntryTheTreeFollowsThePageAndTheKeysClose) {
  window.ShowContents();
  ASSERT_NO_FATAL_FAILURE(WaitForEntries());
  const QModelIndex top = model->index(0, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return contents->isExpanded(top); }, 5000));
  const auto pageOf = [&](const QModelIndex& at) { return model->contentItemAt(at)->url().path(); };

  // Every entry whole: none is cut short, and the pane is wide enough for the widest.
  EXPECT_EQ(contents->textElideMode(), Qt::ElideNone);
  EXPECT_TRUE(QTest::qWaitFor([&] { return contents->horizontalScrollBar()->maximum() == 0; }));

  // One click on the last chapter opens it.
  const QModelIndex last = model->index(model->rowCount(top) - 1, 0, top);
  ASSERT_NE(pageOf(last), window.Browser().source().path());
  QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualRect(last).center());
  EXPECT_EQ(window.Browser().source().path(), pageOf(last));

  // A page opened otherwise (a link, the program's help key) is marked in the tree.
  window.ShowTopic(kPassCodeTopic);
  ASSERT_TRUE(window.Browser().source().path().endsWith("/pass-codes.html"));
  ASSERT_TRUE(contents->currentIndex().isValid());
  EXPECT_EQ(pageOf(contents->currentIndex()), window.Browser().source().path());

  for (const QKeySequence& keys :
       {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    SCOPED_TRACE(keys.toString().toStdString());
    window.ShowContents();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keySequence(&window, keys);
    EXPECT_FALSE(window.isVisible());
  }
}

// The help key opens a topic on a window made for it, before its contents tree is filled: the
// tree marks the page once it has its entries.
TEST_F(HelpContents, TheTreeMarksAPageOpenedBeforeItWasFilled) {
  window.ShowTopic(kPasswordTopic);
  ASSERT_TRUE(window.Browser().source().path().endsWith("/game-password.html"));
  ASSERT_NO_FATAL_FAILURE(WaitForEntries());
  ASSERT_TRUE(QTest::qWaitFor([&] { return contents->isExpanded(model->index(0, 0)); }, 5000));
  ASSERT_TRUE(contents->currentIndex().isValid());
  EXPECT_EQ(model->contentItemAt(contents->currentIndex())->url().path(),
            window.Browser().source().path());
}

TEST_F(HelpContents, ShowsTheWholeContentsTree) {
  window.ShowContents();
  ASSERT_NO_FATAL_FAILURE(WaitForEntries());
  const QModelIndex top = model->index(0, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return contents->isExpanded(top); }, 5000));
  EXPECT_GE(model->rowCount(top), 10);  // the chapters under the title page
}

}  // namespace
}  // namespace merro::qt
