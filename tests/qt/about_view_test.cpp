// The About box on Qt: the ticker moves through its clipping panel by the timer, the link under
// the mouse turns yellow, and OK closes the box.
#include "frontend/about_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "frontend/qt_ui.h"

namespace merro::qt {
namespace {

QColor TextColour(const QLabel& label) { return label.palette().color(QPalette::WindowText); }

TEST(AboutView, TheTickerRunsInsideItsPanelAndTheLinksFollowTheMouse) {
  QtUi ui;
  AboutBox about("0.1", "https://www.merrozot.net/", "author@merrozot.net");
  about.Load(ui);
  AboutView view(about, ui, std::string(MERRO_BIN_DIR) + "/merrozot.bmp");
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  EXPECT_EQ(view.Talk().parentWidget(), &view.TrickPanel());
  EXPECT_EQ(view.WebLink().text().toStdString(), "https://www.merrozot.net/");

  // Driven by the 50 ms timer: the first text comes in at the right edge and moves left.
  view.Timer().start();
  QTRY_VERIFY_WITH_TIMEOUT(
      about.TickerIndex() == 1 && about.Talk.Left() < about.TrickPanel.Width() - 4, 3000);
  view.Timer().stop();
  EXPECT_EQ(view.Talk().text().toStdString(), about.talkTexts[1]);
  EXPECT_EQ(view.Talk().x(), about.Talk.Left());
  EXPECT_EQ((about.TrickPanel.Width() - about.Talk.Left()) % AboutBox::kTickerStep, 0);

  QTest::mouseMove(&view.WebLink());
  QEvent enterWeb(QEvent::Enter);
  QApplication::sendEvent(&view.WebLink(), &enterWeb);
  EXPECT_EQ(TextColour(view.WebLink()), QColor(255, 255, 0));
  EXPECT_EQ(TextColour(view.MailLink()), QColor(0, 0, 255));
  QEvent enterOk(QEvent::Enter);
  QApplication::sendEvent(&view.OkButton(), &enterOk);
  EXPECT_EQ(TextColour(view.WebLink()), QColor(0, 0, 255));

  int webClicks = 0;
  about.onWebLink = [&] { ++webClicks; };
  QTest::mouseClick(&view.WebLink(), Qt::LeftButton);
  EXPECT_EQ(webClicks, 1);
  // Let go elsewhere, the link does not fire.
  QTest::mousePress(&view.WebLink(), Qt::LeftButton);
  QTest::mouseRelease(&view.WebLink(), Qt::LeftButton, {},
                      QPoint(view.WebLink().width() + 40, view.WebLink().height() / 2));
  EXPECT_EQ(webClicks, 1);
}

TEST(AboutView, TheLinkUnderThePointerTurnsYellowAndTheOtherBlue) {
  QtUi ui;
  AboutBox about("0.1", "https://www.merrozot.net/", "author@merrozot.net");
  about.Load(ui);
  AboutView view(about, ui, std::string());
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  const QColor yellow(255, 255, 0), blue(0, 0, 255);
  struct Step {
    QWidget* over;
    QColor web, mail;
  };
  const Step steps[] = {{&view.WebLink(), yellow, blue},
                        {&view.MailLink(), blue, yellow},
                        {&view.OkButton(), blue, blue},
                        {&view.WebLink(), yellow, blue},
                        {&view.TrickPanel(), blue, blue}};
  for (const Step& s : steps) {
    // Real pointer moves, which the box sees after the widget under the pointer.
    QTest::mouseMove(s.over, s.over->rect().center());
    QTest::mouseMove(s.over, s.over->rect().center() + QPoint(1, 0));
    EXPECT_EQ(TextColour(view.WebLink()), s.web) << s.over->metaObject()->className();
    EXPECT_EQ(TextColour(view.MailLink()), s.mail) << s.over->metaObject()->className();
  }

  QTest::mouseClick(&view.OkButton(), Qt::LeftButton);
  EXPECT_TRUE(about.closed);
}

TEST(AboutView, TheUiRunsTheRegisteredViewUntilOk) {
  QtUi ui;
  ui.views.RegisterFactory<AboutBox, AboutView>(
      [&ui](AboutBox& about) { return std::make_unique<AboutView>(about, ui, std::string()); });
  AboutBox about("0.1", "w", "m");
  about.Load(ui);
  QTimer::singleShot(100, [] {
    auto* view = dynamic_cast<AboutView*>(QApplication::activeModalWidget());
    ASSERT_NE(view, nullptr);
    view->OkButton().click();
  });
  ui.RunModal(about);
  EXPECT_TRUE(about.closed);
  EXPECT_GT(about.TickerIndex(), 0);  // the ticker ran while the box was open
}

}  // namespace
}  // namespace merro::qt
