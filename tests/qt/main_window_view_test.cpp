// The main window's menu bar carries the model's whole menu, runs its commands and follows its
// check marks; the text dialogs hand the typed text to their models.
#include "frontend/main_window_view.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

#include "app/program.h"
#include "frontend/dialog_views.h"
#include "frontend/qt_convert.h"
#include "frontend/qt_ui.h"
#include "game/window_layout.h"
#include "support/temp_dir.h"
#include "testing/scripted_platform.h"

namespace merro::qt {
namespace {

class MainWindowViewTest : public ::testing::Test {
 protected:
  MainWindowViewTest()
      : board(dir.File("mark.bmp")),
        program(Platform{ui, clock, sound, board}, dir.Path()),
        view(program, board) {}

  // The window shown with a level of one inner row of three cells, a green block in `column`.
  void ShowRowLevel(int column) {
    program.mero.window.Resize(300, 200);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    Grid& grid = program.level.grid;
    grid.Resize(5, 3);
    for (int c = 0; c < 5; ++c)
      for (int r = 0; r < 3; ++r) grid.Set(c, r, r == 1 && c > 0 && c < 4 ? 0 : 7);
    grid.Set(column, 1, 1);
    program.run.LevelActive = true;
  }

  // A walled room of `columns` x `rows` with one green block, drawn as a running level.
  void ShowRoomLevel(int columns, int rows, QPoint block) {
    Grid& grid = program.level.grid;
    grid.Resize(columns, rows);
    for (int c = 0; c < columns; ++c)
      for (int r = 0; r < rows; ++r) {
        const bool wall = c == 0 || r == 0 || c == columns - 1 || r == rows - 1;
        grid.Set(c, r, wall ? 7 : 0);
      }
    grid.Set(block.x(), block.y(), 1);
    program.run.LevelActive = true;
    program.level.BlocksLeft = 1;
    program.engine.DrawBoard();
  }

  TempDir dir;
  ScriptedUi ui;
  ScriptedClock clock;
  RecordingSound sound;
  QtBoard board;
  Program program;
  MainWindowView view;
};

// An item's caption and the key that the menu shows after it.
std::pair<QString, QKeySequence> CaptionAndKey(const QAction& action) {
  const QString text = action.text();
  const qsizetype tab = text.indexOf(QLatin1Char('\t'));
  if (tab < 0) return {text, QKeySequence()};
  return {text.left(tab), QKeySequence(text.mid(tab + 1), QKeySequence::NativeText)};
}

// Walks a menu and its model side by side: captions, shortcuts, separators, submenus.
void ExpectMenuMatches(const QMenu& menu, const std::vector<MenuNode>& nodes, int& items) {
  const QList<QAction*> actions = menu.actions();
  ASSERT_EQ(actions.size(), static_cast<qsizetype>(nodes.size())) << menu.title().toStdString();
  for (size_t i = 0; i < nodes.size(); ++i) {
    const MenuNode& node = nodes[i];
    const QAction& action = *actions[static_cast<qsizetype>(i)];
    SCOPED_TRACE(node.name);
    EXPECT_EQ(action.isSeparator(), node.IsSeparator());
    if (node.IsSeparator()) continue;
    ++items;
    EXPECT_EQ(CaptionAndKey(action).first, ToQString(node.caption));
    EXPECT_EQ(CaptionAndKey(action).second, QKeySequence(ToQString(node.shortcut)));
    EXPECT_EQ(action.menu() != nullptr, node.IsSubmenu());
    if (action.menu()) ExpectMenuMatches(*action.menu(), node.children, items);
  }
}

TEST_F(MainWindowViewTest, MenuBarCarriesEveryEntryOfTheModel) {
  const QList<QAction*> tops = view.MenuBar().Titles();
  const auto& model = program.mero.MenuBar();
  ASSERT_EQ(tops.size(), static_cast<qsizetype>(model.size()));
  int items = 0;
  for (size_t i = 0; i < model.size(); ++i) {
    EXPECT_EQ(tops[static_cast<qsizetype>(i)]->text(), ToQString(model[i].caption));
    ASSERT_NE(tops[static_cast<qsizetype>(i)]->menu(), nullptr);
    ExpectMenuMatches(*tops[static_cast<qsizetype>(i)]->menu(), model[i].children, items);
  }
  // Every item and submenu of the model has its place in the menu bar.
  EXPECT_EQ(items + static_cast<int>(model.size()), static_cast<int>(program.mero.Items().size()));
  // Trailing blanks and "&&" reach the menu unchanged.
  EXPECT_EQ(CaptionAndKey(*view.Action("Open")).first, QStringLiteral("&Open... "));
  EXPECT_EQ(CaptionAndKey(*view.Action("LCopy_Keep")).first, QStringLiteral("C&opy Logs && Keep"));
  EXPECT_EQ(CaptionAndKey(*view.Action("Delete_log")).second,
            QKeySequence(Qt::SHIFT | Qt::Key_Delete));
}

TEST_F(MainWindowViewTest, ActionsFollowTheirModelControls) {
  QAction& autoInsert = *view.Action("Auto_Insert");
  EXPECT_FALSE(autoInsert.isChecked());
  program.mero.Item("Auto_Insert").SetChecked(true);
  EXPECT_TRUE(autoInsert.isCheckable());
  EXPECT_TRUE(autoInsert.isChecked());
  program.mero.Item("Auto_Insert").SetChecked(false);
  EXPECT_FALSE(autoInsert.isChecked());

  QAction& restart = *view.Action("restart");
  EXPECT_FALSE(restart.isEnabled());  // disabled at design
  program.mero.Item("restart").SetEnabled(true);
  EXPECT_TRUE(restart.isEnabled());
  program.mero.Item("restart").SetCaption("&Restart");
  EXPECT_EQ(restart.text(), QStringLiteral("&Restart\tCtrl+S"));
}

TEST_F(MainWindowViewTest, TriggerRunsTheCommandAndShowsItsCheckMark) {
  ASSERT_TRUE(program.mero.Item("soun").Checked());
  view.Action("soun")->trigger();
  EXPECT_FALSE(program.mero.Item("soun").Checked());
  EXPECT_FALSE(view.Action("soun")->isChecked());
  view.Action("s20(5)")->trigger();
  EXPECT_EQ(program.engine.Speed(), 2500);
  EXPECT_TRUE(view.Action("s20(5)")->isChecked());
  EXPECT_FALSE(view.Action("autospeed")->isChecked());
}

TEST_F(MainWindowViewTest, ShortcutRunsTheCommandOfAnEnabledItem) {
  QApplication::setActiveWindow(&view);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
  const bool before = program.mero.Item("soun").Checked();
  QTest::keyClick(&view, Qt::Key_U, Qt::ControlModifier);
  EXPECT_NE(program.mero.Item("soun").Checked(), before);
  // Start stays refused with no game open: the menu's rules run before the key does.
  QTest::keyClick(&view, Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(program.run.LevelActive);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(ui.modelessShown.empty());
}

// A menu left with Escape keeps the keyboard focus in the menu bar; the keys still work.
TEST_F(MainWindowViewTest, ShortcutRunsWhileTheMenuBarHasTheFocus) {
  QApplication::setActiveWindow(&view);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
  view.MenuBar().RowBar(0).setFocus();
  ASSERT_EQ(QApplication::focusWidget(), &view.MenuBar().RowBar(0));
  const bool before = program.mero.Item("soun").Checked();
  QTest::keyClick(&view, Qt::Key_U, Qt::ControlModifier);
  EXPECT_NE(program.mero.Item("soun").Checked(), before);
}

TEST_F(MainWindowViewTest, WindowTakesItsSizeFromTheModelAndReportsItsClientArea) {
  program.mero.window.Resize(400, 300);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  EXPECT_EQ(view.frameGeometry().size(), QSize(400, 300));
  EXPECT_EQ(program.mero.clientWidth, view.Client().width());
  EXPECT_EQ(program.mero.clientHeight, view.Client().height());
  EXPECT_EQ(program.mero.clientHeight, view.height() - view.MenuBar().height());
  program.mero.window.SetCaption("Merro Zot [x.zot]");
  EXPECT_EQ(view.windowTitle(), QStringLiteral("Merro Zot [x.zot]"));
  program.mero.window.SetEnabled(false);
  EXPECT_FALSE(view.isEnabled());
}

TEST_F(MainWindowViewTest, FittingToLevelsGivesTheirClientAreas) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  program.mero.MM2.SetVisible(false);  // no logging file: the button bar widens nothing
  program.run.LevelActive = true;
  for (const QSize cells : {QSize(3, 3), QSize(20, 12), QSize(7, 3)}) {
    program.level.grid.Resize(cells.width(), cells.height());
    FitToLevel(program);
    QApplication::processEvents();
    EXPECT_EQ(view.Client().size(), QSize(cells.width() * 25, cells.height() * 25 + 25));
    EXPECT_EQ(program.mero.clientWidth, cells.width() * 25);
    EXPECT_EQ(program.mero.clientHeight, cells.height() * 25 + 25);
  }
}

// A level larger than the screen: the window stays inside the screen's room and the board
// scrolls in it, above the strip of the time display, holding no more of the board's image than
// is in view; a level that fits is shown as before, unscrolled.
TEST_F(MainWindowViewTest, ALevelLargerThanTheScreenScrollsInsideIt) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  program.mero.MM2.SetVisible(false);
  program.run.LevelActive = true;
  const QRect room = view.screen()->availableGeometry();
  BoardWidget& shown = board.Widget();
  program.level.grid.Resize(180, 180);
  for (int fits = 0; fits < 2; ++fits) {  // Fit To Level again keeps it so
    FitToLevel(program);
    QApplication::processEvents();
    EXPECT_TRUE(room.contains(view.frameGeometry()))
        << view.frameGeometry().width() << "x" << view.frameGeometry().height();
    EXPECT_TRUE(view.AcrossBar().isVisible());
    EXPECT_TRUE(view.DownBar().isVisible());
    EXPECT_EQ(view.AcrossBar().maximum(), 4500 - shown.width());
    EXPECT_EQ(view.DownBar().maximum(), 4500 - shown.height());
  }
  EXPECT_EQ(shown.geometry().bottom() + 1 + view.AcrossBar().height(), view.Client().height() - 25);
  EXPECT_GE(program.mero.Label1.Top(), view.Client().height() - 25);
  program.engine.DrawBoard();
  view.DownBar().setValue(1234);
  EXPECT_EQ(shown.Origin(), QPoint(0, 1234));
  EXPECT_LT(board.Image().width(), shown.width() + 2 * 25);
  EXPECT_LT(board.Image().height(), shown.height() + 2 * 25);

  program.level.grid.Resize(20, 12);
  FitToLevel(program);
  QApplication::processEvents();
  EXPECT_EQ(view.Client().size(), QSize(500, 325));
  EXPECT_EQ(shown.geometry(), view.Client().rect());
  EXPECT_EQ(shown.Origin(), QPoint(0, 0));
  EXPECT_FALSE(view.AcrossBar().isVisible());
  EXPECT_FALSE(view.DownBar().isVisible());
}

// On a scrolled board a click far down reaches its cell, the keys' cursor frame stands over its
// cell, and the view goes with a sliding block and with the hint's arrow.
TEST_F(MainWindowViewTest, PlayOnAScrolledBoardReachesEveryCellAndFollowsTheBlock) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  program.mero.MM2.SetVisible(false);
  Grid& grid = program.level.grid;
  ShowRoomLevel(60, 40, {55, 35});
  FitToLevel(program);
  QApplication::processEvents();
  BoardWidget& widget = board.Widget();
  ASSERT_TRUE(view.AcrossBar().isVisible() && view.DownBar().isVisible());
  ASSERT_FALSE(widget.View().contains(55 * 25, 35 * 25));

  view.AcrossBar().setValue(view.AcrossBar().maximum());
  view.DownBar().setValue(view.DownBar().maximum());
  const QPoint origin = widget.Origin();
  EXPECT_EQ(origin, QPoint(1500 - widget.width(), 1000 - widget.height()));
  const QPoint block(55 * 25, 35 * 25);
  QTest::mouseClick(&widget, Qt::LeftButton, {}, block + QPoint(12, 12) - origin);
  ASSERT_TRUE(program.level.carrier.visible);
  EXPECT_EQ(QPoint(program.level.carrier.left, program.level.carrier.top), block);
  EXPECT_EQ(board.Carrier().pos(), block - origin);

  QWidget& frame = view.CursorFrame();
  QTest::keyClick(&widget, Qt::Key_Down);
  ASSERT_TRUE(frame.isVisible());
  const Control& cursor = program.mero.Board;
  EXPECT_EQ(frame.pos(), QPoint(cursor.Left() * 25, cursor.Top() * 25) - widget.Origin());
  EXPECT_TRUE(widget.View().contains(QRect(cursor.Left() * 25, cursor.Top() * 25, 25, 25)));
  QTest::keyClick(&widget, Qt::Key_Space);
  QTest::keyClick(&widget, Qt::Key_Left, Qt::ShiftModifier);
  ASSERT_EQ(grid.At(1, cursor.Top()), 1) << "the block slides to the left wall";
  const QRect carrier(program.level.carrier.left, program.level.carrier.top, 25, 25);
  EXPECT_EQ(carrier.left(), 25);
  EXPECT_TRUE(widget.View().contains(carrier));
  EXPECT_EQ(widget.Origin().x(), 0);
  EXPECT_EQ(widget.Origin().y(), origin.y()) << "a slide across scrolls only across";
  EXPECT_EQ(view.AcrossBar().value(), 0);
  EXPECT_EQ(board.Carrier().pos(), carrier.topLeft() - widget.Origin());
  EXPECT_EQ(frame.pos(), carrier.topLeft() - widget.Origin()) << "the frame goes with the block";

  board.ShowArrow(58 * 25, 2 * 25, 0);
  EXPECT_TRUE(widget.View().contains(QRect(58 * 25, 2 * 25, 25, 25)));
  EXPECT_EQ(board.Arrow().pos(), QPoint(58 * 25, 2 * 25) - widget.Origin());
}

// A repaint after a move covers the cells the move changed, not the whole board.
TEST_F(MainWindowViewTest, ARepaintAfterAMoveCoversOnlyTheChangedCells) {
  program.mero.window.Resize(600, 400);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  Grid& grid = program.level.grid;
  ShowRoomLevel(20, 12, {12, 5});
  QApplication::processEvents();

  class PaintedAreas final : public QObject {
   public:
    QRegion painted;
    int paints = 0;

   protected:
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) {
        painted += static_cast<QPaintEvent*>(event)->region();
        ++paints;
      }
      return false;
    }
  } areas;
  board.Widget().installEventFilter(&areas);
  QTest::mouseClick(&board.Widget(), Qt::LeftButton, {}, QPoint(12 * 25 + 5, 5 * 25 + 5));
  QTest::mouseClick(&board.Widget(), Qt::LeftButton, {}, QPoint(4 * 25 + 5, 5 * 25 + 5));
  QApplication::processEvents();
  board.Widget().removeEventFilter(&areas);
  ASSERT_EQ(grid.At(1, 5), 1);
  ASSERT_GT(areas.paints, 0);
  // From the block's cell to the wall: the cells it left and crossed and where it stopped.
  const QRect path(1 * 25, 5 * 25, 12 * 25, 25);
  EXPECT_TRUE(path.contains(areas.painted.boundingRect()))
      << areas.painted.boundingRect().x() << "," << areas.painted.boundingRect().y() << " "
      << areas.painted.boundingRect().width() << "x" << areas.painted.boundingRect().height();
  // The cell it left shows again (where it stopped, the carrier covers the board).
  EXPECT_TRUE(QRegion(12 * 25, 5 * 25, 25, 25).subtracted(areas.painted).isEmpty());
}

// However narrow the level, every top menu's title is in sight: the bar wraps onto more rows
// rather than hiding titles behind its overflow mark, and the client area still fits the level.
TEST_F(MainWindowViewTest, MenuTitlesStayInSightOnNarrowLevels) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  program.mero.MM2.SetVisible(false);
  program.run.LevelActive = true;
  MenuRows& bar = view.MenuBar();
  ASSERT_EQ(bar.Titles().size(), 4);
  for (const int columns : {3, 4, 7, 24, 5}) {
    SCOPED_TRACE(columns);
    program.level.grid.Resize(columns, 3);
    FitToLevel(program);
    QApplication::processEvents();
    EXPECT_EQ(view.Client().size(), QSize(columns * 25, 100));
    for (QAction* title : bar.Titles()) {
      QMenuBar& row = bar.RowOf(*title);
      EXPECT_TRUE(row.isVisible()) << title->text().toStdString();
      EXPECT_TRUE(row.rect().contains(row.actionGeometry(title))) << title->text().toStdString();
    }
    for (int i = 0; i < bar.RowCount(); ++i) {
      const auto* overflow = bar.RowBar(i).findChild<QToolButton*>("qt_menubar_ext_button");
      EXPECT_TRUE(overflow == nullptr || overflow->isHidden());
    }
    EXPECT_EQ(bar.height(), bar.RowCount() * bar.RowBar(0).height());
    EXPECT_EQ(view.height(), bar.height() + view.Client().height());
    if (columns == 3) {
      EXPECT_GT(bar.RowCount(), 1);
    }
    if (columns == 24) {
      EXPECT_EQ(bar.RowCount(), 1);
    }
  }
  // Tools that read the window find one menu bar holding the rows.
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&bar);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::MenuBar);
}

// Accessibility tools place each title by the row that shows it, also after the titles moved
// to other rows and back.
TEST_F(MainWindowViewTest, EveryMenuTitleHasItsPlaceOnTheScreenInEveryRow) {
  QAccessible::setActive(true);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  program.mero.MM2.SetVisible(false);
  program.run.LevelActive = true;
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(&view.MenuBar());
  ASSERT_NE(bar, nullptr);
  for (const int columns : {24, 3, 7, 24, 3}) {
    SCOPED_TRACE(columns);
    program.level.grid.Resize(columns, 3);
    FitToLevel(program);
    QApplication::processEvents();
    int titles = 0;
    for (int i = 0; i < bar->childCount(); ++i) {
      QAccessibleInterface* row = bar->child(i);
      if (row->state().invisible) continue;
      for (int j = 0; j < row->childCount(); ++j) {
        QAccessibleInterface* title = row->child(j);
        SCOPED_TRACE(title->text(QAccessible::Name).toStdString());
        EXPECT_FALSE(title->rect().isEmpty());
        EXPECT_TRUE(row->rect().contains(title->rect()));
        ++titles;
      }
    }
    EXPECT_EQ(titles, 4);
  }
  QAccessible::setActive(false);
}

// The wait while minimised runs the real event loop, so this one runs on the real interface.
TEST(MainWindowMinimised, HoldsTheClockUntilRestored) {
  TempDir dir;
  QtUi ui;
  ScriptedClock clock;
  RecordingSound sound;
  QtBoard board(dir.File("mark.bmp"));
  Program program(Platform{ui, clock, sound, board}, dir.Path());
  MainWindowView view(program, board);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  program.mero.timerInterval = 1000;
  program.mero.Timer1.SetEnabled(true);
  ASSERT_TRUE(view.Timer1().isActive());
  bool seenMinimised = false;
  QTimer::singleShot(20, &view, [&] {
    seenMinimised = program.mero.minimised;
    EXPECT_FALSE(view.Timer1().isActive());
    view.setWindowState(Qt::WindowNoState);
  });
  view.setWindowState(Qt::WindowMinimized);  // returns once restored
  EXPECT_TRUE(seenMinimised);
  EXPECT_FALSE(program.mero.minimised);
  EXPECT_TRUE(view.Timer1().isActive());
}

TEST_F(MainWindowViewTest, BoardClickReachesTheClickProcedure) {
  ASSERT_NO_FATAL_FAILURE(ShowRowLevel(2));

  QTest::mousePress(&board.Widget(), Qt::LeftButton, {}, QPoint(60, 35));
  EXPECT_EQ(program.BoardPressX(), 60);
  EXPECT_EQ(program.BoardPressY(), 35);
  EXPECT_FALSE(program.level.carrier.visible);  // a press alone is no click
  QTest::mouseRelease(&board.Widget(), Qt::LeftButton, {}, QPoint(60, 35));
  EXPECT_TRUE(program.level.carrier.visible);
  EXPECT_EQ(board.Carrier().pos(), QPoint(50, 25));
  // The right button only sets the click position.
  QTest::mouseClick(&board.Widget(), Qt::RightButton, {}, QPoint(35, 30));
  EXPECT_EQ(program.BoardPressX(), 35);
  EXPECT_EQ(board.Carrier().pos(), QPoint(50, 25));
}

// The keys of keyboard play reach the board through the window: the cursor frame shows on the
// first block, Space selects it, Shift+Left sends it; a mouse press hides the frame.
TEST_F(MainWindowViewTest, KeysPlayOnTheBoardAndTheCursorFrameFollows) {
  ASSERT_NO_FATAL_FAILURE(ShowRowLevel(3));
  Grid& grid = program.level.grid;
  program.level.BlocksLeft = 1;
  QWidget& frame = view.CursorFrame();
  EXPECT_FALSE(frame.isVisible());
  QTest::keyClick(&board.Widget(), Qt::Key_Down);
  EXPECT_TRUE(frame.isVisible());
  EXPECT_EQ(frame.pos(), QPoint(75, 25));
  EXPECT_EQ(board.Widget().accessibleName(), "Board");
  EXPECT_NE(board.Widget().accessibleDescription().indexOf("cursor at column 4 row 2, green block"),
            -1)
      << board.Widget().accessibleDescription().toStdString();
  QTest::keyClick(&board.Widget(), Qt::Key_Space);
  EXPECT_TRUE(program.level.carrier.visible);
  QTest::keyClick(&board.Widget(), Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(grid.At(1, 1), 1);
  EXPECT_EQ(frame.pos(), QPoint(25, 25)) << "the frame goes with the block";
  QTest::mousePress(&board.Widget(), Qt::LeftButton, {}, QPoint(60, 35));
  EXPECT_FALSE(frame.isVisible());
  QTest::mouseRelease(&board.Widget(), Qt::LeftButton, {}, QPoint(60, 35));
}

// A double click is one click, as the window system reports it: its second press is no new
// click, so a refused cell is refused once.
TEST_F(MainWindowViewTest, DoubleClickOnTheBoardIsOneClick) {
  program.mero.window.Resize(300, 200);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  Grid& grid = program.level.grid;
  grid.Resize(5, 3);
  program.run.LevelActive = true;
  ASSERT_TRUE(program.mero.Item("soun").Checked());
  // The window system's order: press, release, press, double click, release.
  const QPoint at(60, 35);
  QTest::mouseClick(&board.Widget(), Qt::LeftButton, {}, at);
  QTest::mousePress(&board.Widget(), Qt::LeftButton, {}, at);
  QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, board.Widget().mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&board.Widget(), &doubleClick);
  QTest::mouseRelease(&board.Widget(), Qt::LeftButton, {}, at);
  EXPECT_EQ(sound.Files().size(), 1u);
  QTest::mouseClick(&board.Widget(), Qt::LeftButton, {}, at);
  EXPECT_EQ(sound.Files().size(), 2u);  // a later click counts again
}

TEST_F(MainWindowViewTest, CloseAsksTheCoreThenShutsDown) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  int closed = 0;
  view.onClosed = [&] { ++closed; };
  // An open editor with changes whose save question is cancelled refuses the close.
  program.game.EditorOpen = true;
  program.editor.unsavedChanges = true;
  ui.answers.push_back(Answer::Cancel);
  program.mero.Close();
  EXPECT_TRUE(view.isVisible());
  EXPECT_EQ(closed, 0);
  program.game.EditorOpen = false;
  program.mero.Close();
  EXPECT_FALSE(view.isVisible());
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(std::filesystem::exists(dir.File("Mero.ini")));  // the shutdown wrote the settings
}

TEST(TextDialogView, ButtonsHandTheTypedTextToTheModel) {
  struct Case {
    bool pressOk;
    bool closesOnFirstOk;
  };
  for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
    CustomSpeedDialog model;
    model.Text1.SetCaption("50");
    std::vector<std::string> seen;
    int oks = 0;
    model.onOk = [&] {
      seen.push_back(model.Text1.Caption());
      // A refusing handler leaves the dialog open for the next try.
      if (c.closesOnFirstOk || ++oks > 1) model.closed = true;
    };
    model.onCancel = [&] {
      seen.push_back("cancel");
      model.closed = true;
    };
    CustomSpeedDialogView view(model);
    QTimer::singleShot(0, &view, [&] {
      view.Text().setText("42");
      (c.pressOk ? view.OkButton() : view.CancelButton()).click();
      if (!model.closed) view.OkButton().click();
    });
    view.Run();
    EXPECT_TRUE(model.closed);
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(model.Text1.Caption(), "42");
    const std::vector<std::string> expected = !c.pressOk ? std::vector<std::string>{"cancel"}
                                              : c.closesOnFirstOk
                                                  ? std::vector<std::string>{"42"}
                                                  : std::vector<std::string>{"42", "42"};
    EXPECT_EQ(seen, expected);
  }
}

TEST(FileDialogFilter, BecomesQtNameFilters) {
  EXPECT_EQ(NameFilters("Merro Zot Game (*.zot)|*.zot|All Files (*.*)|*.*"),
            (QStringList{"Merro Zot Game (*.zot)", "All Files (*)"}));
  EXPECT_EQ(NameFilters("Logs|*.log;*.txt"), (QStringList{"Logs (*.log *.txt)"}));
  EXPECT_EQ(NameFilters(""), (QStringList{"(*)"}));
}

}  // namespace
}  // namespace merro::qt
