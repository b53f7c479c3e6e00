// The Qt side of the hint: the Searching dialog follows its model and its Cancel and Close, and
// the board's arrow is drawn over a cell above the board and goes by itself.
#include "frontend/search_dialog_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include "frontend/editor_views.h"
#include "frontend/qt_board.h"
#include "frontend/qt_ui.h"
#include "game/hint_messages.h"
#include "support/temp_dir.h"

namespace merro::qt {
namespace {

TEST(SearchDialogView, ShowsTheProgressCancelsTheSearchAndClosesAfterTheResult) {
  QtUi ui;
  SearchDialog model;
  SolverProgress progress;
  model.Begin(hint_text::kHintTitle, hint_text::kSearching, true, progress);
  ui.ShowModeless(model);
  auto* view = ui.KeptView<SearchDialogView>();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(view->windowTitle(), QString("Hint"));
  EXPECT_TRUE(view->Note().isVisibleTo(view));
  EXPECT_EQ(view->Note().text(), QString(hint_text::kClockNote));

  // The view follows the progress as the window's thread writes it into the model.
  progress.positions = 1234;
  progress.depth = 7;
  progress.limit = 4936;
  model.ShowProgress();
  QTest::qWait(250);
  EXPECT_EQ(view->Progress().text(), QString("Positions seen: 1234\nDepth reached: 7"));
  EXPECT_EQ(view->Bar().value(), 250);
  EXPECT_EQ(view->Bar().maximum(), 1000);
  EXPECT_TRUE(view->Elapsed().text().startsWith("Time spent: 0."));

  QTest::mouseClick(&view->CancelButton(), Qt::LeftButton);
  EXPECT_TRUE(progress.cancel.load());
  EXPECT_TRUE(view->isVisible()) << "it waits for the search to end";

  model.Finish("Move the marked block the way the arrow points: 3 moves to the end from here.");
  QTest::qWait(250);
  EXPECT_EQ(view->CancelButton().text(), QString("Close"));
  EXPECT_TRUE(view->Text().text().contains("3 moves"));
  QTest::mouseClick(&view->CancelButton(), Qt::LeftButton);
  EXPECT_TRUE(model.closed);
  EXPECT_FALSE(view->isVisible());
}

TEST(BoardArrow, DrawnOverACellAboveTheBoardUntilItIsTakenAway) {
  TempDir dir;
  QtBoard board(dir.File("mark.bmp"));
  board.Widget().resize(200, 200);
  board.Widget().show();
  board.ShowArrow(50, 25, 1);
  ArrowWidget& arrow = board.Arrow();
  EXPECT_TRUE(arrow.isVisible());
  EXPECT_EQ(arrow.geometry(), QRect(50, 25, kCellPixels, kCellPixels));
  EXPECT_EQ(arrow.direction, 1);
  // Drawn on the board's picture, the stored image untouched: the arrow's yellow at the centre.
  const QImage shown = board.Widget().grab().toImage();
  const QColor centre = shown.pixelColor(50 + 12, 25 + 12);
  EXPECT_GT(centre.red(), 200);
  EXPECT_GT(centre.green(), 150);
  EXPECT_LT(centre.blue(), 100);
  EXPECT_EQ(board.Image().isNull() ? QColor(Qt::black) : board.Image().pixelColor(62, 37),
            QColor(Qt::black));

  // It stays while the player reads the hint, however long.
  QTest::qWait(1700);
  EXPECT_TRUE(arrow.isVisible());
  board.HideArrow();
  EXPECT_FALSE(arrow.isVisible());

  board.ShowArrow(0, 0, 0);
  board.Clear();
  EXPECT_FALSE(arrow.isVisible());
}

TEST(EditorCheckButton, SitsInLevelControlAndTellsTheEditor) {
  Editor model;
  std::vector<EditorEvent> events;
  model.onEvent = [&](EditorEvent event) { events.push_back(event); };
  EditorView view(model);
  QPushButton* check = view.Button("Check");
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->text(), QString("Check"));
  EXPECT_EQ(check->parentWidget(), &view.LevelControl());
  EXPECT_TRUE(view.LevelControl().rect().contains(check->geometry()));
  check->click();
  EXPECT_EQ(events, std::vector<EditorEvent>{EditorEvent::Check});
}

}  // namespace
}  // namespace merro::qt
