// The Level Editor's, the Tool Box's and the Go To dialog's Qt views: the controls of the
// editor with their captions, limits and colours, the events they forward, the palette painted
// from the tile sheet, and the windows the program's Create New shows beside the main window.
#include "frontend/editor_views.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <functional>
#include <map>
#include <vector>

#include "app/program.h"
#include "frontend/main_window_view.h"
#include "frontend/qt_board.h"
#include "frontend/qt_convert.h"
#include "frontend/qt_ui.h"
#include "game/startup.h"
#include "support/temp_dir.h"
#include "testing/scripted_platform.h"

namespace merro::qt {
namespace {

// Answers every modal window as it comes up: a message box with the button its title asks for
// (OK, or No to the close question), any other window with Cancel; keeps the boxes' titles.
class ModalAnswers {
 public:
  ModalAnswers() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerOne(); });
    timer_.start(5);
  }
  std::vector<std::string> titles;

 private:
  void AnswerOne() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal == last_) return;
    last_ = modal;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      titles.push_back(box->windowTitle().toStdString());
      QAbstractButton* no = box->button(QMessageBox::No);
      (no ? no : box->button(QMessageBox::Ok))->click();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      titles.push_back("dialog");
      dialog->reject();
    }
  }
  QTimer timer_;
  QWidget* last_ = nullptr;
};

// The program on Qt with the editor's views, the editor open on a new game; with the main window
// too when asked, its keys shared with the editor's windows.
struct EditorOnQt {
  TempDir dir;
  QtUi ui{dir.Path()};
  ScriptedClock clock;
  RecordingSound sound;
  QtBoard board{MERRO_BIN_DIR "/mark.bmp"};
  std::unique_ptr<Program> program;
  std::unique_ptr<MainWindowView> mainWindow;
  EditorView* editor = nullptr;
  ToolBoxView* tool = nullptr;

  explicit EditorOnQt(bool withMainWindow = false) {
    EXPECT_TRUE(board.LoadTiles(MERRO_BIN_DIR "/all.bmp"));
    InstallEditorViews(ui, board);
    program = std::make_unique<Program>(Platform{ui, clock, sound, board}, dir.Path());
    if (withMainWindow) {
      mainWindow = std::make_unique<MainWindowView>(*program, board);
      ui.onKeySharingWindow = [this](QWidget& window) { mainWindow->ShareKeys(window); };
    }
    EXPECT_TRUE(program->RunCommand("new"));
    editor = ui.KeptView<EditorView>();
    tool = ui.KeptView<ToolBoxView>();
  }
  ~EditorOnQt() {
    if (mainWindow) {
      ui.onKeySharingWindow = nullptr;
      program->editor.unsavedChanges = false;
      if (editor) editor->close();
    }
    // The views go before their models.
    ui.Unload(program->editor.window);
    ui.Unload(program->editor.tool);
  }
  // Types `text` over the time box's text, the box keeping the focus.
  void TypeTime(const QString& text) {
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    EditBox* time = editor->Box("Time1");
    time->setFocus();
    time->selectAll();
    QTest::keyClicks(time, text);
    ASSERT_TRUE(time->hasFocus());
  }
};

TEST(EditorViewTest, ShowsEveryControlWithItsCaptionLimitAndColour) {
  Editor model;
  EditorView view(model);
  EXPECT_EQ(view.GameControl().title(), "Game Control");
  EXPECT_EQ(view.LevelControl().title(), "Level Control");
  const std::pair<const char*, const char*> buttons[] = {
      {"Savee", "Save"},           {"Save_As", "Save As"},
      {"clos", "Close"},           {"Go1", "Go"},
      {"apply", "Apply Size"},     {"play", "Play"},
      {"Random", "Random"},        {"Clearrb", "Clear"},
      {"Delt", "Delete"},          {"InsertB", "Insert Before"},
      {"InsertA", "Insert After"}, {"Prev", "<< Previous"},
      {"Nextt", "Next  >>"}};
  for (const auto& [name, caption] : buttons) {
    ASSERT_NE(view.Button(name), nullptr) << name;
    EXPECT_EQ(view.Button(name)->text(), caption);
  }
  for (const char* name : {"Savee", "Save_As"})
    EXPECT_EQ(view.Button(name)->palette().color(QPalette::ButtonText), QColor(192, 0, 0));
  EXPECT_NE(view.Button("clos")->palette().color(QPalette::ButtonText), QColor(192, 0, 0));
  const std::pair<const char*, const char*> labels[] = {
      {"Label1", "Password :"}, {"Label2", "Level :"},     {"Label3", "Pass code :"},
      {"Label4", "Size :"},     {"Label5", "Columns   X"}, {"Label6", "Rows"},
      {"Label7", "Time :"},     {"Label8", "Minutes"}};
  for (const auto& [name, caption] : labels) EXPECT_EQ(view.Label(name)->text(), caption);
  struct Box {
    const char* name;
    int maxLength;
    const char* text;
  };
  for (const Box& b :
       {Box{"PassW", 8, ""}, Box{"Xsize", 3, "15"}, Box{"Ysize", 3, "10"}, Box{"Time1", 5, "4"}}) {
    ASSERT_NE(view.Box(b.name), nullptr) << b.name;
    EXPECT_EQ(view.Box(b.name)->maxLength(), b.maxLength) << b.name;
    EXPECT_EQ(view.Box(b.name)->text(), b.text) << b.name;
  }
  EXPECT_EQ(view.Box("PassW")->echoMode(), QLineEdit::Password);
  // Beside the main window and off the task bar, with a close box and no minimise box.
  EXPECT_TRUE(view.windowFlags().testFlag(Qt::Tool));
  EXPECT_TRUE(view.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(view.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(view.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

  // The model's changes show at once.
  model.level1.SetCaption("7");
  model.Nextt.SetEnabled(false);
  model.form.SetCaption("Level Editor [x.zot]");
  EXPECT_EQ(view.Label("level1")->text(), "7");
  EXPECT_FALSE(view.Button("Nextt")->isEnabled());
  EXPECT_EQ(view.windowTitle(), "Level Editor [x.zot]");
}

TEST(EditorViewTest, ForwardsButtonsKeysTheTimeBoxsFocusAndTheCloseBox) {
  Editor model;
  std::vector<EditorEvent> events;
  model.onEvent = [&](EditorEvent e) { events.push_back(e); };
  EditorView view(model);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  view.Button("InsertA")->click();
  view.Button("Nextt")->click();
  view.Box("PassW")->setFocus();
  QTest::keyClicks(view.Box("PassW"), "ab");
  EXPECT_EQ(model.PassW.Caption(), "ab");
  view.Box("Xsize")->setFocus();
  QTest::keyClicks(view.Box("Xsize"), "9");
  EXPECT_EQ(model.Xsize.Caption(), "159");
  view.Box("Time1")->setFocus();
  QTest::keyClicks(view.Box("Time1"), "5");
  view.Box("PassW")->setFocus();  // the time box loses the focus
  QCloseEvent close;
  QApplication::sendEvent(&view, &close);
  EXPECT_FALSE(close.isAccepted());
  EXPECT_EQ(events, (std::vector<EditorEvent>{EditorEvent::InsertA, EditorEvent::Nextt,
                                              EditorEvent::PassWKey, EditorEvent::PassWKey,
                                              EditorEvent::Time1Key, EditorEvent::Time1LostFocus,
                                              EditorEvent::CloseBox}));
}

TEST(ToolBoxViewTest, PaintsThePaletteColumnByColumnAndChoosesAToolByClick) {
  QtBoard board(MERRO_BIN_DIR "/mark.bmp");
  ASSERT_TRUE(board.LoadTiles(MERRO_BIN_DIR "/all.bmp"));
  ToolBox model;
  model.Load(768);
  ToolBoxView view(model);
  view.SetTiles(board);
  EXPECT_EQ(view.size(), QSize(75, 375));
  EXPECT_FALSE(view.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  const QImage& palette = view.Palette();
  // Code 16 stands at the top of the second column, code 39 ninth in the third.
  for (auto [code, x, y] : {std::tuple{1, 0, 0}, std::tuple{16, 25, 0}, std::tuple{15, 0, 350},
                            std::tuple{39, 50, 200}})
    EXPECT_EQ(palette.copy(x, y, 25, 25), board.Tile(code - 1)) << code;
  // The squares after the last tile are in the background colour.
  EXPECT_EQ(palette.pixelColor(60, 240), QColor(0, 0, 0));

  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(30, 70));
  EXPECT_EQ(model.toolCode, 18);
  // The pulse timer follows the model's.
  model.Timer1.SetEnabled(true);
  EXPECT_TRUE(view.PulseTimer().isActive());
  EXPECT_EQ(view.PulseTimer().interval(), 90);
  model.Timer1.SetEnabled(false);
  EXPECT_FALSE(view.PulseTimer().isActive());

  // The pointer resting on a square names its element, while another window is active too.
  QWidget other;
  other.show();
  other.activateWindow();
  QApplication::setActiveWindow(&other);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  ASSERT_FALSE(view.isActiveWindow());
  QTest::mouseMove(&view, QPoint(60, 110));
  EXPECT_TRUE(QTest::qWaitFor(
      [] { return QToolTip::isVisible() && QToolTip::text() == "back arrow"; }, 10000))
      << QToolTip::text().toStdString();
}

TEST(GoDialogViewTest, EnterIsOkAndEscapeEmptiesTheBox) {
  for (bool enter : {true, false}) {
    GoDialog model;
    model.Load(100, 50);
    GoDialogView view(model);
    QTimer::singleShot(0, [&] {
      QTest::keyClicks(&view.Text(), "12");
      QTest::keyClick(&view.Text(), enter ? Qt::Key_Return : Qt::Key_Escape);
    });
    view.Run();
    EXPECT_TRUE(model.closed);
    EXPECT_EQ(model.Text1.Caption(), enter ? "12" : "");
    EXPECT_EQ(view.Label().text(), "Go to level number :");
    EXPECT_EQ(view.Text().maxLength(), 5);
  }
}

TEST(EditorWindowsTest, CreateNewShowsTheEditorAndTheToolBoxBesideTheMainWindow) {
  TempDir dir;
  QtUi ui(dir.Path());
  ScriptedClock clock;
  RecordingSound sound;
  QtBoard board(MERRO_BIN_DIR "/mark.bmp");
  ASSERT_TRUE(board.LoadTiles(MERRO_BIN_DIR "/all.bmp"));
  InstallEditorViews(ui, board);
  Program program(Platform{ui, clock, sound, board}, dir.Path());
  ASSERT_TRUE(program.RunCommand("new"));
  auto* editor = ui.KeptView<EditorView>();
  auto* tool = ui.KeptView<ToolBoxView>();
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(tool, nullptr);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_TRUE(tool->isVisible());
  EXPECT_EQ(editor->windowTitle(), "Level Editor [UNTITLED.ZOT]");
  EXPECT_EQ(editor->Label("total")->text(), "Number of levels : 1");
  EXPECT_EQ(tool->size(), QSize(75, 375));
  EXPECT_EQ(tool->windowTitle(), "Tool Box");

  // The close box closes the editor; both windows go.
  editor->close();
  EXPECT_FALSE(program.game.EditorOpen);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_FALSE(tool->isVisible());
  // The views go before their models.
  ui.Unload(program.editor.window);
  ui.Unload(program.editor.tool);
}

TEST(EditorWindowsTest, ATimeOutOfRangeIsToldOnceAndTheCommandThenGoesOn) {
  struct Case {
    const char* way;
    std::function<void(EditorOnQt&)> run;
    std::vector<std::string> titles;  // the modal windows, in order
    bool editorOpen;
  };
  const Case cases[] = {
      {"the close box",
       [](EditorOnQt& e) { e.editor->close(); },
       {"Time limit", "Merro Zot"},
       false},
      {"Close",
       [](EditorOnQt& e) { QTest::mouseClick(e.editor->Button("clos"), Qt::LeftButton); },
       {"Time limit", "Merro Zot"},
       false},
      {"Save As",
       [](EditorOnQt& e) { QTest::mouseClick(e.editor->Button("Save_As"), Qt::LeftButton); },
       {"Time limit", "Bad Password"},
       true},
      {"Play",
       [](EditorOnQt& e) { QTest::mouseClick(e.editor->Button("play"), Qt::LeftButton); },
       {"Time limit"},
       true},
      // The main window's close, after the main window took the focus from the editor.
      {"the main window's close",
       [](EditorOnQt& e) {
         QWidget main;
         main.show();
         main.activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
         EXPECT_TRUE(CloseRequest(*e.program));
       },
       {"Time limit", "Merro Zot"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    EditorOnQt e;
    ASSERT_NE(e.editor, nullptr);
    e.TypeTime("70");
    ModalAnswers answers;
    c.run(e);
    QTest::qWait(50);  // a second box would come now
    EXPECT_EQ(answers.titles, c.titles);
    EXPECT_EQ(e.program->editor.window.Time1.Caption(), "0");
    EXPECT_EQ(e.program->game.EditorOpen, c.editorOpen);
    if (std::string(c.way) == "Play") {
      EXPECT_TRUE(e.program->run.LevelActive);
    }
  }
}

TEST(EditorWindowsTest, TheFramesStandWhereTheModelsSayAndTheToolBoxStays) {
  EditorOnQt e;
  ASSERT_NE(e.tool, nullptr);
  const Control& form = e.program->editor.window.form;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(e.editor));
  // The editor's frame is the model's: at the right edge, its bottom 28 pixels above the
  // screen's.
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return e.editor->frameGeometry() == QRect(form.Left(), form.Top(), form.Width(), form.Height());
  }));
  EXPECT_EQ(e.editor->frameGeometry().right() + 1, e.ui.ScreenWidth());
  EXPECT_EQ(e.editor->frameGeometry().bottom() + 1, e.ui.ScreenHeight() - 28);
  // The Tool Box keeps its palette's size and stands centred at the left edge.
  EXPECT_EQ(e.tool->size(), QSize(75, 375));
  const QRect palette = e.tool->frameGeometry();
  EXPECT_EQ(palette.left(), 4);
  EXPECT_LE(std::abs(palette.top() + palette.height() / 2 - e.ui.ScreenHeight() / 2), 1);

  // Its close box does nothing; the editor's unload hides it.
  EXPECT_FALSE(e.tool->close());
  EXPECT_TRUE(e.tool->isVisible());

  // Save and Save As are greyed with the rest while a test play disables the editor.
  QPushButton* save = e.editor->Button("Savee");
  EXPECT_EQ(save->palette().color(QPalette::Active, QPalette::ButtonText), QColor(192, 0, 0));
  EXPECT_EQ(save->palette().color(QPalette::Disabled, QPalette::ButtonText),
            e.editor->Button("clos")->palette().color(QPalette::Disabled, QPalette::ButtonText));
}

// The main window's editing keys and the editor's own work while the editor or the Tool Box is
// the active window, as they do in the main window.
TEST(EditorWindowsTest, TheEditingKeysWorkInTheEditorTheToolBoxAndTheMainWindow) {
  EditorOnQt e(true);
  Program& program = *e.program;
  MainWindowView& mainWindow = *e.mainWindow;
  EditorView* editor = e.editor;
  ToolBoxView* tool = e.tool;
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(tool, nullptr);
  ASSERT_NE(editor->Button("Undo"), nullptr);
  EXPECT_EQ(editor->Button("Undo")->text(), "Undo");
  EXPECT_EQ(editor->Button("Redo")->text(), "Redo");
  EXPECT_FALSE(editor->Button("Undo")->isEnabled());

  const Grid empty = program.level.grid;
  program.editor.tool.toolCode = 3;
  program.BoardPress(1, 0, 30, 30);
  program.BoardMove(1, 0, 55, 30);
  program.BoardRelease(1);
  const Grid painted = program.level.grid;
  ASSERT_NE(painted, empty);
  EXPECT_TRUE(editor->Button("Undo")->isEnabled());

  const auto key = [](QWidget* window, Qt::Key k, Qt::KeyboardModifiers modifiers) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, k, modifiers);
  };
  key(editor, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(program.level.grid, empty);
  key(tool, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(program.level.grid, painted);
  key(&mainWindow, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(program.level.grid, empty);
  key(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(program.level.grid, painted);
  // Del is the Level menu's Clear, one step too.
  key(tool, Qt::Key_Delete, Qt::NoModifier);
  EXPECT_EQ(program.level.grid, empty);
  editor->Button("Undo")->click();
  EXPECT_EQ(program.level.grid, painted);

  // Page Down and Page Up walk the levels.
  editor->Button("InsertA")->click();
  ASSERT_EQ(program.editor.levelShown, 2);
  key(tool, Qt::Key_PageUp, Qt::NoModifier);
  EXPECT_EQ(program.editor.levelShown, 1);
  EXPECT_EQ(program.level.grid, painted);
  key(editor, Qt::Key_PageDown, Qt::NoModifier);
  EXPECT_EQ(program.editor.levelShown, 2);
}

// Qt runs neither of two shortcuts on one key in one window: each key is given once in each of
// the windows, the menus' actions included, and the level's keys are in all three.
TEST(EditorWindowsTest, EachKeyHasOneShortcutInEachWindow) {
  EditorOnQt e(true);
  for (QWidget* window : {static_cast<QWidget*>(e.mainWindow.get()),
                          static_cast<QWidget*>(e.editor), static_cast<QWidget*>(e.tool)}) {
    std::map<QString, int> uses;
    for (const QShortcut* shortcut : window->findChildren<QShortcut*>())
      for (const QKeySequence& keys : shortcut->keys()) ++uses[keys.toString()];
    for (const QAction* action : window->findChildren<QAction*>())
      for (const QKeySequence& keys : action->shortcuts()) ++uses[keys.toString()];
    for (const auto& [keys, count] : uses)
      EXPECT_EQ(count, 1) << keys.toStdString() << " in " << window->windowTitle().toStdString();
    for (const char* keys :
         {"Ctrl+Z", "Ctrl+Y", "Ctrl+Shift+Z", "Ctrl+X", "Ctrl+C", "Ctrl+V", "Del", "Ctrl+D"})
      EXPECT_EQ(uses[QString::fromLatin1(keys)], 1)
          << keys << " in " << window->windowTitle().toStdString();
  }
}

// The editor always holds the focus in one of its boxes: a box keeps the keys that edit text
// only while the author works in it, and they are the level's otherwise.
TEST(EditorWindowsTest, ABoxTakesTheTextKeysOnlyWhileTheAuthorWorksInIt) {
  EditorOnQt e(true);
  Program& program = *e.program;
  EditorView* editor = e.editor;
  ASSERT_NE(editor, nullptr);
  const Grid empty = program.level.grid;
  program.editor.tool.toolCode = 3;
  program.BoardPress(1, 0, 30, 30);
  program.BoardRelease(1);
  const Grid painted = program.level.grid;
  ASSERT_NE(painted, empty);

  editor->activateWindow();
  QApplication::setActiveWindow(editor);
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
  // Where the window's activation puts the focus, as when the editor opens.
  EditBox* password = editor->Box("PassW");
  password->setFocus(Qt::ActiveWindowFocusReason);
  ASSERT_TRUE(password->hasFocus());
  const auto keyToFocus = [](Qt::Key k, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(QApplication::focusWidget(), k, modifiers);
  };
  keyToFocus(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(program.level.grid, empty);
  keyToFocus(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(program.level.grid, painted);

  // A click into the size box and typing: Ctrl+Z and Del edit the box, the level stays.
  EditBox* columns = editor->Box("Xsize");
  QTest::mouseClick(columns, Qt::LeftButton);
  ASSERT_TRUE(columns->hasFocus());
  columns->selectAll();
  QTest::keyClicks(columns, "9");
  keyToFocus(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(columns->text(), "15");
  EXPECT_EQ(program.level.grid, painted);
  columns->setCursorPosition(0);
  keyToFocus(Qt::Key_Delete, Qt::NoModifier);
  EXPECT_EQ(columns->text(), "5");
  EXPECT_EQ(program.level.grid, painted);

  // A button has taken the box's text: the keys are the level's again, the focus still there.
  columns->setText("15");
  program.editor.window.Xsize.SetCaption("15");
  editor->Button("apply")->click();
  ASSERT_TRUE(columns->hasFocus());
  keyToFocus(Qt::Key_Delete, Qt::NoModifier);
  EXPECT_EQ(program.level.grid, empty);
  EXPECT_EQ(columns->text(), "15");
}

// Sizes the level on show to 60 x 40, more than the offscreen screen holds, so that it scrolls.
void ShowALevelLargerThanTheScreen(EditorOnQt& e) {
  e.program->editor.window.Xsize.SetCaption("60");
  e.program->editor.window.Ysize.SetCaption("40");
  e.program->editor.window.Forward(EditorEvent::apply);
  ASSERT_EQ(e.program->level.grid.Width(), 60);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(e.mainWindow.get()));
  QApplication::processEvents();
  ASSERT_TRUE(e.mainWindow->DownBar().isVisible());
}

// On a level larger than the screen, scrolled to its far corner, the mouse paints the cell under
// it, the board shows the new tile there at once, and the readout names that cell.
TEST(EditorWindowsTest, PaintingOnAScrolledBoardReachesTheCellUnderThePointer) {
  EditorOnQt e(true);
  Program& program = *e.program;
  MainWindowView& mainWindow = *e.mainWindow;
  QtBoard& board = e.board;
  ASSERT_NO_FATAL_FAILURE(ShowALevelLargerThanTheScreen(e));
  const QPoint cell(50 * 25, 37 * 25);
  ASSERT_FALSE(board.Widget().View().contains(cell));
  mainWindow.AcrossBar().setValue(mainWindow.AcrossBar().maximum());
  mainWindow.DownBar().setValue(mainWindow.DownBar().maximum());
  BoardWidget& widget = board.Widget();
  const QPoint origin = widget.Origin();

  program.editor.tool.toolCode = 3;
  ASSERT_NE(program.level.grid.At(50, 37), 3);
  QTest::mousePress(&widget, Qt::LeftButton, {}, cell + QPoint(7, 9) - origin);
  QTest::mouseRelease(&widget, Qt::LeftButton, {}, cell + QPoint(7, 9) - origin);
  EXPECT_EQ(program.level.grid.At(50, 37), 3);
  QApplication::processEvents();
  const QImage shown = widget.grab().toImage();
  EXPECT_EQ(shown.copy(QRect(cell - origin, QSize(25, 25))), board.Tile(2));

  QMouseEvent move(QEvent::MouseMove, QPointF(cell + QPoint(30, 3) - origin),
                   widget.mapToGlobal(QPointF(cell + QPoint(30, 3) - origin)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&widget, &move);
  EXPECT_EQ(program.editor.window.Cell.Caption().rfind("51, 37: ", 0), 0u)
      << program.editor.window.Cell.Caption();
}

TEST(EditorWindowsTest, AStrokeHeldPastTheViewsEdgeScrollsAndPaintsTheCellsOnTheWay) {
  EditorOnQt e(true);
  Program& program = *e.program;
  MainWindowView& mainWindow = *e.mainWindow;
  QtBoard& board = e.board;
  ASSERT_NO_FATAL_FAILURE(ShowALevelLargerThanTheScreen(e));
  mainWindow.DownBar().setValue(0);
  BoardWidget& widget = board.Widget();
  QTimer& timer = mainWindow.EdgeScrollTimer();
  const int height = widget.height();
  const int column = 5;
  const int firstRow = height / 25 - 2;
  ASSERT_GT(firstRow, 0);
  program.editor.tool.toolCode = 3;
  auto drag = [&](QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
  };

  const QPoint pressAt(column * 25 + 12, firstRow * 25 + 12);
  QTest::mousePress(&widget, Qt::LeftButton, {}, pressAt);
  EXPECT_EQ(program.level.grid.At(column, firstRow), 3);
  drag(QPoint(pressAt.x(), height / 2));  // inside the view: nothing to scroll
  EXPECT_FALSE(timer.isActive());
  const QPoint past(pressAt.x(), height + 10);
  drag(past);
  ASSERT_TRUE(timer.isActive());
  const int before = mainWindow.DownBar().value();
  for (int step = 0; step < 6; ++step) QMetaObject::invokeMethod(&timer, "timeout");
  const int scrolled = mainWindow.DownBar().value() - before;
  EXPECT_GE(scrolled, 6 * 25);
  EXPECT_EQ(widget.Origin().y(), mainWindow.DownBar().value());
  // Every cell from the press down to the one now under the pointer is painted; none beyond.
  const int lastRow = (widget.Origin().y() + past.y()) / 25;
  ASSERT_LT(lastRow, 39);
  for (int row = firstRow; row <= lastRow; ++row)
    EXPECT_EQ(program.level.grid.At(column, row), 3) << "row " << row;
  EXPECT_NE(program.level.grid.At(column, lastRow + 1), 3);
  EXPECT_NE(program.level.grid.At(column + 1, lastRow), 3);

  QTest::mouseRelease(&widget, Qt::LeftButton, {}, past);
  EXPECT_FALSE(timer.isActive());
  // After the release a held-out pointer no longer scrolls the view.
  const int released = mainWindow.DownBar().value();
  QMetaObject::invokeMethod(&timer, "timeout");
  EXPECT_EQ(mainWindow.DownBar().value(), released);
}

}  // namespace
}  // namespace merro::qt
