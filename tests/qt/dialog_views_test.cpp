// The level card shows its model and tells it once when the player closes it; a modal dialog
// can be hidden by its model while its handler still runs.
#include "frontend/dialog_views.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "frontend/qt_ui.h"

namespace merro::qt {
namespace {

// The shadow, Label1, sits at (44, 6) and the light title, Label2, at (42, 4); the test below
// checks that two-pixel offset in the view.
LevelCard PreparedCard() {
  LevelCard card;
  card.form.Move(100, 80);
  card.form.Resize(240, 140);
  card.Label1.SetCaption("Level 3");
  card.Label1.Move(44, 6);
  card.Label2.SetCaption("Level 3");
  card.Label2.Move(42, 4);
  card.label3.SetCaption("Pass code: 123");
  card.label3.Move(25, 68);
  card.label3.Resize(183, 20);
  card.Command1.Move(80, 112);
  card.Command1.Resize(71, 21);
  return card;
}

// Each pass uses a fresh card and ends it one way, by OK or by the window's own close; both must
// reach onClose.
TEST(LevelCardView, ShowsTheModelAndClosesOnceByAnyWay) {
  for (const bool byButton : {true, false}) {
    LevelCard card = PreparedCard();
    int closes = 0;
    card.onClose = [&] { ++closes; };
    // Declared after the card, so it is destroyed before the model it was given.
    QtUi ui;
    ui.ShowModeless(card);
    LevelCardView& view = *ui.Card();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_FALSE(card.closed);
    EXPECT_EQ(view.geometry(), QRect(100, 80, 240, 140));
    EXPECT_EQ(view.PassCode().text(), QStringLiteral("Pass code: 123"));
    EXPECT_TRUE(view.PassCode().isReadOnly());
    EXPECT_EQ(view.PassCode().geometry(),
              QRect(25 + LevelCard::kFrameWidth, 68 + LevelCard::kFrameWidth, 183, 20));
    // The light title lies in front of its dark shadow, two pixels up and left.
    EXPECT_EQ(view.Title().pos() + QPoint(2, 2), view.TitleShadow().pos());
    // Widget positions index the grabbed image directly, which holds only at a device pixel ratio
    // of 1.
    const QImage shot = view.grab().toImage();
    EXPECT_EQ(shot.pixelColor(view.PassCode().geometry().topLeft() + QPoint(1, 1)),
              QColor(0x6F, 0x48, 0xB0));
    // Left of the pass code box, which starts 25 pixels inside the frame, so this is the card's
    // own background.
    EXPECT_EQ(shot.pixelColor(LevelCard::kFrameWidth + 1, 120), QColor(Qt::black));

    if (byButton) {
      view.OkButton().click();
    } else {
      view.close();
    }
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(card.closed);
    EXPECT_FALSE(view.isVisible());
    ui.Raise(card);  // a closed card stays hidden
    EXPECT_FALSE(view.isVisible());
  }
}

// Searches the whole application, so a dialog left showing by an earlier test would count too.
bool AnyDialogVisible() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (qobject_cast<QDialog*>(window) && window->isVisible()) return true;
  return false;
}

TEST(ModalDialog, HiddenByItsHandlerBeforeItCloses) {
  QtUi ui;
  PasswordDialog dialog;
  // Both flags start at the value the test rejects, so a handler that never ran fails it.
  bool visibleBefore = false;
  bool visibleAfterHide = true;
  dialog.onOk = [&] {
    visibleBefore = AnyDialogVisible();
    ui.Hide(dialog);
    visibleAfterHide = AnyDialogVisible();
    dialog.closed = true;
  };
  // Queued first because RunModal blocks: the timer fires inside its event loop, and this click is
  // the only thing here that ends the dialog.
  QTimer::singleShot(0, [] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* view = dynamic_cast<PasswordDialogView*>(window); view && view->isVisible())
        view->OkButton().click();
  });
  ui.RunModal(dialog);
  EXPECT_TRUE(visibleBefore);
  EXPECT_FALSE(visibleAfterHide);
  EXPECT_TRUE(dialog.closed);
  EXPECT_FALSE(AnyDialogVisible());
}

TEST(PasswordDialogView, MasksWithStarsOnlyInPasswordMode) {
  for (const bool masked : {true, false}) {
    PasswordDialog model;
    model.masked = masked;
    PasswordDialogView view(model);
    view.Text().setText("abc");
    EXPECT_EQ(view.Text().displayText(), masked ? QStringLiteral("***") : QStringLiteral("abc"));
    view.Text().setText("12345678901234");
    // Fourteen characters went in and the last is cut, masked or not.
    EXPECT_EQ(view.Text().text().size(), 13);
  }
}

}  // namespace
}  // namespace merro::qt
