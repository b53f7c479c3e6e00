// The main window's Qt view: menus, client-area controls, board mouse, clock and geometry.
#include "frontend/main_window_view.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QWindowStateChangeEvent>
#include <algorithm>

#include "app/program.h"
#include "engine/engine.h"
#include "frontend/qt_convert.h"
#include "game/level_run.h"
#include "game/startup.h"
#include "game/window_layout.h"

namespace merro::qt {

namespace {

constexpr int kLeftButton = 1;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kPausedColour = 0xC0C0FF;
constexpr uint32_t kPanelFace = 0xC0C0C0;

const QPoint kStartLabelPlace(10, 10);
const Font kStartLabelFont{"Arial", 9, false, false};
const Font kPausedFont{"Arial", 29.25, true, false};

// The log button bar's buttons, left to right, and the menu commands they run.
struct BarButton {
  Control MainWindow::LogButtons::*control;
  const char* command;
  const char* symbol;
  const char* name;  // what the button is called for the accessibility tools and its tip
  bool anyTime;      // runs also while a move is running
};
const std::array<BarButton, 6> kBarButtons = {{
    {&MainWindow::LogButtons::previous, "Previous_log", "|\u25C0", "Previous", false},
    {&MainWindow::LogButtons::next, "Next_log", "\u25B6|", "Next", false},
    {&MainWindow::LogButtons::play, "Play_moves", "\u25B6", "Play", false},
    {&MainWindow::LogButtons::step, "Play_one_move", "\u25B6\u25B6", "Step", false},
    {&MainWindow::LogButtons::stop, "Stop_playing", "\u25A0", "Stop", true},
    {&MainWindow::LogButtons::record, "Logging", "\u25CF", "Record", false},
}};

// The recording indicator's picture: a red dot.
QPixmap RecordingMark() {
  QPixmap mark(kStatusPanelSize - 8, kStatusPanelSize - 8);
  mark.fill(Qt::transparent);
  QPainter painter(&mark);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(0x80, 0, 0));
  painter.setBrush(QColor(0xE0, 0x10, 0x10));
  painter.drawEllipse(QRectF(2, 2, mark.width() - 4, mark.height() - 4));
  return mark;
}

}  // namespace

void ClientArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (onResize) onResize();
}

MainWindowView::MainWindowView(Program& program, QtBoard& board)
    : program_(program), mero_(program.mero), board_(board) {
  setCentralWidget(&client_);
  setMenuWidget(&menuRows_);
  // The window takes whatever size fits the level, down to a 3 x 3 one, however wide the menu
  // bar would like to be; the titles that do not fit beside each other wrap onto more rows.
  layout()->setSizeConstraint(QLayout::SetNoConstraint);
  setMinimumSize(1, 1);
  client_.setAutoFillBackground(false);
  BoardWidget& boardWidget = board_.Widget();
  boardWidget.setParent(&client_);
  boardWidget.lower();
  QPalette black = strip_.palette();
  black.setColor(QPalette::Window, Qt::black);
  for (QWidget* part : {&strip_, &corner_}) {
    part->setPalette(black);
    part->setAutoFillBackground(true);
    part->hide();
    part->lower();
  }
  for (QScrollBar* bar : {&across_, &down_}) {
    bar->setFocusPolicy(Qt::NoFocus);  // the keys stay the board's
    bar->setSingleStep(kCellPixels);
    bar->setRange(0, 0);
    bar->hide();
    connect(bar, &QScrollBar::valueChanged, this, [this] {
      board_.ScrollTo({across_.value(), down_.value()});
    });
  }
  board_.onShowing = [this](const QRect& shown) { Follow(shown); };
  board_.onRedrawn = [this] { LayOutBoard(); };
  boardWidget.onWheel = [this](QPoint delta, bool shift) { BoardWheel(delta, shift); };
  boardWidget.onPress = [this](int b, int s, int x, int y) { BoardPress(b, s, x, y); };
  boardWidget.onMove = [this](int b, int s, int x, int y) { BoardMove(b, s, x, y); };
  boardWidget.onRelease = [this](int b, int s, int x, int y) { BoardRelease(b, s, x, y); };
  // Fast enough to paint along at a steady pace, slow enough to stop where the author lets go.
  edgeTimer_.setInterval(50);
  connect(&edgeTimer_, &QTimer::timeout, this, [this] { EdgeScroll(); });
  // The board takes the keys of keyboard play; its cursor frame lies over the carrier.
  boardWidget.setFocusPolicy(Qt::StrongFocus);
  auto frame = std::make_unique<QFrame>(&boardWidget);
  frame->setObjectName("BoardCursor");
  frame->setAttribute(Qt::WA_TransparentForMouseEvents);
  frame->setStyleSheet(
      QStringLiteral("QFrame { border: 2px solid #FFFF40; background: transparent; }"));
  frame->resize(kCellPixels, kCellPixels);
  frame->hide();
  cursorFrame_ = std::move(frame);
  mero_.Board.onChange = [this](const Control&) { FollowBoard(); };
  FollowBoard();
  // A double click is one click: the release that ends it starts nothing.
  boardWidget.onDoubleClick = [this] { pressed_ = false; };
  client_.onResize = [this] {
    LayOutBoard();
    ReportGeometry();
  };

  BuildMenus();
  SetUpLabel(startLabel_, mero_.StartLabel, kStartLabelFont, kWhite, kStartLabelPlace);
  SetUpLabel(mes_, mero_.Mes, kPausedFont, kPausedColour);
  QPalette mesPalette = mes_.palette();
  mesPalette.setColor(QPalette::Window, Qt::black);
  mes_.setPalette(mesPalette);
  SetUpLabel(label1_, mero_.Label1, kStatusFont, kWhite);
  SetUpLabel(moves_, mero_.Moves, kStatusFont, kWhite);
  // The message label shows "PAUSED" big, and a longer message in the strip's font.
  mero_.Mes.onChange = [this](const Control&) {
    mes_.setFont(ToQFont(mero_.mesSmallFont ? kStatusFont : kPausedFont));
    // The small text stays readable over any board: it lies on black.
    mes_.setAutoFillBackground(mero_.mesSmallFont);
    mes_.setAttribute(Qt::WA_TranslucentBackground, !mero_.mesSmallFont);
    mes_.setAttribute(Qt::WA_NoSystemBackground, !mero_.mesSmallFont);
    mes_.setAlignment(Qt::AlignHCenter);
    FollowControl(mes_, mero_.Mes);
  };
  SetUpPanel(rl_, mero_.RL, QRect(0, 0, kStatusPanelSize, kStatusPanelSize));
  if (mero_.RL.Caption().empty()) rl_.setPixmap(RecordingMark());
  SetUpPanel(loglabel_, mero_.Loglabel,
             QRect(kStatusPanelSize, 0, kLogLabelWidth, kStatusPanelSize));
  SetUpButtonBar();

  timer1_.setTimerType(Qt::PreciseTimer);
  connect(&timer1_, &QTimer::timeout, this, [this] {
    if (mero_.Timer1.Enabled()) Timer1Tick(program_);
  });
  mero_.Timer1.onChange = [this](const Control&) { FollowTimer(); };
  FollowTimer();

  mero_.window.onChange = [this](const Control&) { FollowWindow(); };
  mero_.Close = [this] { close(); };
  mero_.PaintNow = [this] {
    for (QLabel* label : {&mes_, &label1_, &moves_})
      if (label->isVisible()) label->repaint();
  };
  mero_.BringToFront = [this] {
    if (!isVisible()) return;
    raise();
    activateWindow();
  };
  // With the native window made, its frame is known before the first show.
  winId();
  MeasureChrome();
  FollowWindow();
}

MainWindowView::~MainWindowView() {
  // The board belongs to the board surface, which outlives this window.
  board_.Widget().onPress = nullptr;
  board_.Widget().onMove = nullptr;
  board_.Widget().onRelease = nullptr;
  board_.Widget().onDoubleClick = nullptr;
  board_.Widget().onWheel = nullptr;
  board_.onShowing = nullptr;
  board_.onRedrawn = nullptr;
  cursorFrame_.reset();
  board_.Widget().setParent(nullptr);
  mero_.Close = nullptr;
  mero_.BringToFront = nullptr;
  mero_.PaintNow = nullptr;
  takeCentralWidget();  // the client area is a member, gone before the window's own teardown
  menuRows_.setParent(nullptr);  // and so is the menu bar, which the layout then forgets
  for (Control& control : mero_.Items()) control.onChange = nullptr;
  for (Control* control :
       {&mero_.window, &mero_.StartLabel, &mero_.Mes, &mero_.Label1, &mero_.Moves, &mero_.Board,
        &mero_.Timer1, &mero_.RL, &mero_.Loglabel, &mero_.MM2})
    control->onChange = nullptr;
  for (const BarButton& button : kBarButtons) (mero_.MM2Buttons.*button.control).onChange = nullptr;
}

QAction* MainWindowView::Action(const std::string& name) const {
  auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

QMenu* MainWindowView::Menu(const std::string& name) const {
  auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : it->second;
}

// --- Menus ---

void MainWindowView::BuildMenus() {
  for (const MenuNode& top : mero_.MenuBar()) {
    QMenu* menu = &menuRows_.AddMenu(ToQString(top.caption));
    menus_[top.name] = menu;
    actions_[top.name] = menu->menuAction();
    const std::string name = top.name;
    connect(menu, &QMenu::aboutToShow, this, [this, name] {
      program_.MenuOpened(name);
      for (const auto& [item, action] : actions_) FollowItem(item);
    });
    for (const MenuNode& child : top.children) AddEntries(*menu, child, top.name, top.name);
  }
  for (const auto& [name, action] : actions_) {
    mero_.Item(name).onChange = [this, item = name](const Control&) { FollowItem(item); };
    FollowItem(name);
  }
}

void MainWindowView::AddEntries(QMenu& menu, const MenuNode& node, const std::string& parent,
                                const std::string& top) {
  if (node.IsSeparator()) {
    menu.addSeparator();
    return;
  }
  parents_[node.name] = parent;
  if (node.IsSubmenu()) {
    QMenu* submenu = menu.addMenu(ToQString(node.caption));
    menus_[node.name] = submenu;
    actions_[node.name] = submenu->menuAction();
    for (const MenuNode& child : node.children) AddEntries(*submenu, child, node.name, top);
    return;
  }
  QAction* action = menu.addAction(ToQString(node.caption));
  actions_[node.name] = action;
  const std::string name = node.name;
  connect(action, &QAction::triggered, this, [this, name] {
    program_.RunCommand(name);
    FollowItem(name);
  });
  if (node.shortcut.empty()) return;
  QList<QKeySequence> keys = {QKeySequence(ToQString(node.shortcut))};
  if (!node.alternateShortcut.empty()) keys << QKeySequence(ToQString(node.alternateShortcut));
  // The menu only shows the key, after a tab in the item's text; the window's own shortcut runs
  // it, so that the menu's rules are applied first, as when the menu is opened. A key given to
  // the action too would make the two ambiguous whenever the menu bar has the focus, and then
  // neither would run.
  shortcutTexts_[name] = keys.first().toString(QKeySequence::NativeText);
  keys_[name] = keys;
  tops_[name] = top;
  FollowItem(name);
  auto shortcut = std::make_unique<QShortcut>(this);
  shortcut->setKeys(keys);
  shortcut->setContext(Qt::WindowShortcut);
  connect(shortcut.get(), &QShortcut::activated, this,
          [this, name, top] { RunShortcut(name, top); });
  shortcuts_.push_back(std::move(shortcut));
}

void MainWindowView::FollowItem(const std::string& name) {
  QAction* action = Action(name);
  if (!action) return;
  const Control& item = mero_.Item(name);
  QString text = ToQString(item.Caption());
  if (auto keys = shortcutTexts_.find(name); keys != shortcutTexts_.end())
    text += QLatin1Char('\t') + keys->second;
  action->setText(text);
  action->setEnabled(item.Enabled());
  action->setVisible(item.Visible());
  // Only a ticked item shows a check box, as a Windows menu shows nothing beside the others.
  action->setCheckable(item.Checked());
  action->setChecked(item.Checked());
}

bool MainWindowView::Reachable(const std::string& name) const {
  for (std::string at = name; !at.empty();) {
    const Control& item = mero_.Item(at);
    if (!item.Enabled() || !item.Visible()) return false;
    auto parent = parents_.find(at);
    at = parent == parents_.end() ? std::string() : parent->second;
  }
  return true;
}

void MainWindowView::RunShortcut(const std::string& name, const std::string& top) {
  if (!isEnabled()) return;
  program_.MenuOpened(top);
  for (const auto& [item, action] : actions_) FollowItem(item);
  if (!Reachable(name)) return;
  program_.RunCommand(name);
  FollowItem(name);
}

void MainWindowView::ShareKeys(QWidget& window) {
  // Owned by the window: its keys go with it.
  for (const char* name : {"Cut", "Copy", "Paste", "Clear1", "Ran_men", "Undo", "Redo"}) {
    auto* shortcut = new QShortcut(&window);
    shortcut->setKeys(keys_[name]);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this,
            [this, item = std::string(name)] { RunShortcut(item, tops_[item]); });
  }
  const std::pair<QKeySequence, EditorEvent> editorKeys[] = {
      {QKeySequence(Qt::Key_PageUp), EditorEvent::Prev},
      {QKeySequence(Qt::Key_PageDown), EditorEvent::Nextt},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), EditorEvent::Save_As},
  };
  for (const auto& [keys, event] : editorKeys) {
    auto* shortcut = new QShortcut(keys, &window);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, &window, event] {
      // A box being typed into gives up the focus first, so that the time box commits.
      if (QWidget* focused = window.focusWidget()) focused->clearFocus();
      program_.EditorKey(event);
    });
  }
}

// --- Client-area controls ---

void MainWindowView::FollowControl(QWidget& widget, Control& control) {
  if (auto* label = qobject_cast<QLabel*>(&widget)) {
    if (!control.Caption().empty() || label->pixmap().isNull())
      label->setText(ToQString(control.Caption()));
    if (label->frameShape() == QFrame::NoFrame) {
      // Labels size themselves to their text; the layout reads the size from the model.
      const QSize natural = label->sizeHint();
      if (natural.width() != control.Width() || natural.height() != control.Height()) {
        control.Resize(natural.width(), natural.height());
        return;  // the resize comes back here
      }
    }
  }
  widget.setGeometry(control.Left(), control.Top(), control.Width(), control.Height());
  widget.setEnabled(control.Enabled());
  widget.setVisible(control.Visible());
  if (control.Visible()) widget.raise();
}

void MainWindowView::SetUpLabel(QLabel& label, Control& control, const Font& font, uint32_t colour,
                                QPoint designPlace) {
  if (control.Left() == 0 && control.Top() == 0) control.Move(designPlace.x(), designPlace.y());
  label.setFont(ToQFont(font));
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, ToQColor(colour));
  label.setPalette(palette);
  label.setAttribute(Qt::WA_TranslucentBackground);
  label.setAttribute(Qt::WA_TransparentForMouseEvents);
  control.onChange = [this, &label, &control](const Control&) { FollowControl(label, control); };
  FollowControl(label, control);
}

void MainWindowView::SetUpPanel(QLabel& panel, Control& control, QRect designPlace) {
  panel.setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel.setLineWidth(1);
  panel.setAlignment(Qt::AlignCenter);
  panel.setAutoFillBackground(true);
  QPalette palette = panel.palette();
  palette.setColor(QPalette::Window, ToQColor(kPanelFace));
  palette.setColor(QPalette::WindowText, Qt::black);
  panel.setPalette(palette);
  if (control.Width() == 0 && control.Height() == 0) {
    control.Move(designPlace.x(), designPlace.y());
    control.Resize(designPlace.width(), designPlace.height());
  }
  control.onChange = [this, &panel, &control](const Control&) { FollowControl(panel, control); };
  FollowControl(panel, control);
}

void MainWindowView::SetUpButtonBar() {
  Control& bar = mero_.MM2;
  if (bar.Width() == 0 && bar.Height() == 0) bar.Resize(kButtonBarWidth, kButtonBarHeight);
  mm2_.setObjectName("MM2");
  mm2_.setAutoFillBackground(true);
  QPalette palette = mm2_.palette();
  palette.setColor(QPalette::Window, ToQColor(kPanelFace));
  mm2_.setPalette(palette);
  const int buttonWidth = kButtonBarWidth / static_cast<int>(kBarButtons.size());
  for (size_t i = 0; i < kBarButtons.size(); ++i) {
    const BarButton& entry = kBarButtons[i];
    auto button = std::make_unique<QToolButton>(&mm2_);
    button->setText(QString::fromUtf8(entry.symbol));
    button->setObjectName(entry.command);
    button->setAccessibleName(entry.name);
    button->setToolTip(entry.name);
    button->setGeometry(static_cast<int>(i) * buttonWidth, 0, buttonWidth, kButtonBarHeight);
    Control& model = mero_.MM2Buttons.*entry.control;
    QToolButton* view = button.get();
    model.onChange = [view](const Control& c) {
      view->setEnabled(c.Enabled());
      view->setVisible(c.Visible());
    };
    model.onChange(model);
    connect(view, &QToolButton::clicked, this, [this, entry] {
      const MoveState state = program_.engine.moveState();
      const bool moveRunning = state == MoveState::Waiting || state == MoveState::StopAsked;
      if (moveRunning && !entry.anyTime) return;
      program_.RunCommand(entry.command);
      FollowItem(entry.command);
    });
    mm2Buttons_.push_back(std::move(button));
  }
  bar.onChange = [this, &bar](const Control&) { FollowControl(mm2_, bar); };
  FollowControl(mm2_, bar);
}

// --- The level clock ---

void MainWindowView::FollowTimer() {
  const bool running = mero_.Timer1.Enabled() && mero_.timerInterval > 0;
  if (running && !timer1_.isActive()) {
    timer1_.start(mero_.timerInterval);
  } else if (!running) {
    timer1_.stop();
  }
}

// --- The window ---

void MainWindowView::FollowWindow() {
  setWindowTitle(ToQString(mero_.window.Caption()));
  if (mero_.window.Enabled() != isEnabled()) {
    setEnabled(mero_.window.Enabled());
    // Enabled again after the level card: the keys go to the board's window once more.
    if (isEnabled() && isVisible()) activateWindow();
  }
  if (!reporting_) ApplyWindowGeometry();
  if (mero_.window.Visible() && !isVisible()) {
    // The first resize handling may start a level and put its card in front, so it waits until
    // the window itself is in front.
    showing_ = true;
    show();
    raise();
    activateWindow();
    showing_ = false;
    ReportGeometry();
  } else if (!mero_.window.Visible() && isVisible()) {
    hide();
  }
}

void MainWindowView::ApplyWindowGeometry() {
  const Control& window = mero_.window;
  if (window.Width() <= 0 || window.Height() <= 0) return;
  // The model holds the outer frame as it was last measured. A window manager adds its frame
  // only after the first show, and the menu bar takes another number of rows at another
  // width: the program sizes the client area, so both go to the window around it.
  const int width = window.Width() - measuredFrame_.width();
  QSize wanted(width, window.Height() - measuredFrame_.height() - measuredMenuHeight_ +
                          menuRows_.heightForWidth(width));
  QPoint place(window.Left(), window.Top());
  scrolling_ = LevelOutgrowsRoom();
  if (scrolling_) {
    // A level larger than the screen: the window stays inside the screen's room, and the board
    // scrolls in it.
    // The frame as the window manager has it now: it may have come after the last measure.
    const QRect room = Room();
    const QSize frame = frameGeometry().size() - size();
    wanted = wanted.boundedTo(room.size() - frame);
    const QSize outer = wanted + frame;
    place.setX(std::clamp(place.x(), room.left(),
                          std::max(room.left(), room.left() + room.width() - outer.width())));
    place.setY(std::clamp(place.y(), room.top(),
                          std::max(room.top(), room.top() + room.height() - outer.height())));
  }
  if (size() != wanted) {
    // A size given by the program is a size of the normal window.
    if (isMinimized() || isMaximized()) setWindowState(Qt::WindowNoState);
    resize(wanted);
  }
  // The window moves only when the program moves it: a frame put around it, or a new size,
  // keeps its place on the screen.
  if (place != placed_) {
    placed_ = place;
    move(place);
  }
  LayOutBoard();
}

QRect MainWindowView::Room() const {
  const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
  return shown ? shown->availableGeometry() : QRect();
}

QSize MainWindowView::LevelPixels() const {
  const Grid& grid = program_.level.grid;
  // As for Fit To Level: the 2 x 2 placeholder, and the grid kept after Stop, are no level.
  if (!program_.run.LevelActive && !program_.game.EditorOpen) return {};
  if (grid.Width() < 3 || grid.Height() < 3) return {};
  return {grid.Width() * kCellPixels, grid.Height() * kCellPixels};
}

bool MainWindowView::LevelOutgrowsRoom() const {
  const QSize level = LevelPixels();
  const QRect room = Room();
  if (level.isEmpty() || room.isEmpty()) return false;
  // The window fitted to the level: the level and the strip under it, the menu bar, the frame.
  const QSize fitted(level.width() + measuredFrame_.width(),
                     level.height() + kCellPixels + menuRows_.heightForWidth(level.width()) +
                         measuredFrame_.height());
  return fitted.width() > room.width() || fitted.height() > room.height();
}

void MainWindowView::LayOutBoard() {
  const QRect client = client_.rect();
  const QSize level = LevelPixels();
  scrolling_ = LevelOutgrowsRoom();
  BoardWidget& board = board_.Widget();
  if (!scrolling_) {
    for (QWidget* part :
         {static_cast<QWidget*>(&across_), static_cast<QWidget*>(&down_), &strip_, &corner_})
      part->hide();
    board.setGeometry(client);
    across_.setRange(0, 0);
    down_.setRange(0, 0);
    return;
  }
  // The view lies above the strip; a scroll bar takes room from it only where the level does
  // not fit, and the one may make the other needed.
  const int viewWidth = client.width();
  const int viewHeight = std::max(0, client.height() - kCellPixels);
  const int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &across_);
  bool needAcross = false, needDown = false;
  for (int i = 0; i < 2; ++i) {
    needAcross = level.width() > viewWidth - (needDown ? thickness : 0);
    needDown = level.height() > viewHeight - (needAcross ? thickness : 0);
  }
  const QRect shown(0, 0, std::max(0, viewWidth - (needDown ? thickness : 0)),
                    std::max(0, viewHeight - (needAcross ? thickness : 0)));
  board.setGeometry(shown);
  across_.setGeometry(0, shown.height(), shown.width(), thickness);
  across_.setVisible(needAcross);
  down_.setGeometry(shown.width(), 0, thickness, shown.height());
  down_.setVisible(needDown);
  corner_.setGeometry(shown.width(), shown.height(), thickness, thickness);
  corner_.setVisible(needAcross && needDown);
  strip_.setGeometry(0, viewHeight, client.width(), client.height() - viewHeight);
  strip_.show();
  across_.setPageStep(std::max(kCellPixels, shown.width()));
  down_.setPageStep(std::max(kCellPixels, shown.height()));
  // The ranges keep the values inside them, and a changed value scrolls the board.
  across_.setRange(0, std::max(0, level.width() - shown.width()));
  down_.setRange(0, std::max(0, level.height() - shown.height()));
  const std::pair<int64_t, QSize> levelShown(program_.run.LevelPos, level);
  if (levelShown != laidOutFor_) {
    laidOutFor_ = levelShown;
    across_.setValue(0);
    down_.setValue(0);
  }
}

void MainWindowView::Follow(const QRect& shown) {
  if (!scrolling_) return;
  const QRect view = board_.Widget().View();
  if (view.isEmpty()) return;
  // A cell of room around it, so that where it goes next is in sight too, where the view has
  // that room; when it must scroll, it comes to the middle, so that a slide scrolls seldom.
  auto along = [](int at, int size, int viewAt, int viewSize) {
    const int margin = viewSize >= size + 2 * kCellPixels ? kCellPixels : 0;
    if (at - margin >= viewAt && at + size + margin <= viewAt + viewSize) return viewAt;
    return at + size / 2 - viewSize / 2;
  };
  const QPoint before(across_.value(), down_.value());
  across_.setValue(along(shown.x(), shown.width(), view.x(), view.width()));
  down_.setValue(along(shown.y(), shown.height(), view.y(), view.height()));
  if (QPoint(across_.value(), down_.value()) == before) return;
  // During a slide the event loop does not run: the scrolled view is painted at once.
  board_.Widget().repaint();
  for (QScrollBar* bar : {&across_, &down_})
    if (bar->isVisible()) bar->repaint();
}

void MainWindowView::BoardWheel(QPoint angleDelta, bool shift) {
  if (!scrolling_) return;
  // Shift turns the wheel's scrolling sideways; a notch scrolls three cells.
  const QPoint delta = shift ? QPoint(angleDelta.y(), angleDelta.x()) : angleDelta;
  constexpr int kNotch = 120;
  across_.setValue(across_.value() - delta.x() * 3 * kCellPixels / kNotch);
  down_.setValue(down_.value() - delta.y() * 3 * kCellPixels / kNotch);
}

void MainWindowView::MeasureChrome() {
  measuredFrame_ = frameGeometry().size() - size();
  measuredMenuHeight_ = menuRows_.heightForWidth(width());
}

void MainWindowView::ReportGeometry() {
  if (reporting_ || showing_) return;
  reporting_ = true;
  const QRect frame = frameGeometry();
  mero_.window.Resize(frame.width(), frame.height());
  mero_.clientWidth = client_.width();
  mero_.clientHeight = client_.height();
  mero_.minimised = isMinimized();
  KeepInsideRoom();
  MeasureChrome();
  if (!mero_.minimised) {
    // Once the window manager has framed the window, its frame is where the window is.
    mero_.window.Move(frame.x(), frame.y());
    placed_ = frame.topLeft();
  }
  reporting_ = false;
  if (isVisible() || mero_.minimised) MainWindowResized(program_);
}

void MainWindowView::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (reporting_) return;
  reporting_ = true;
  mero_.window.Move(frameGeometry().x(), frameGeometry().y());
  placed_ = frameGeometry().topLeft();
  reporting_ = false;
}

void MainWindowView::KeepInsideRoom() {
  // The window manager frames the window only after it was fitted into the screen's room, and
  // tells nobody: a window that then stands out of the room is fitted again, with its frame.
  const QRect frame = frameGeometry();
  if (!scrolling_ || fitAgainPosted_ || Room().contains(frame) || frame == unfitted_) return;
  unfitted_ = frame;
  fitAgainPosted_ = true;
  QTimer::singleShot(0, this, [this] {
    fitAgainPosted_ = false;
    ReportGeometry();
    ApplyWindowGeometry();
  });
}

void MainWindowView::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Activated, the window has its frame.
  if (event->type() == QEvent::ActivationChange) KeepInsideRoom();
  if (event->type() != QEvent::WindowStateChange) return;
  const bool restored = mero_.minimised && !isMinimized();
  ReportGeometry();
  if (restored) {
    raise();
    activateWindow();
  }
}

void MainWindowView::closeEvent(QCloseEvent* event) {
  if (!CloseRequest(program_)) {
    event->ignore();
    return;
  }
  event->accept();
  Shutdown(program_);
  if (onClosed) onClosed();
}

// --- The board: its cursor, its keys, its description ---

void MainWindowView::FollowBoard() {
  const Control& board = mero_.Board;
  BoardWidget& widget = board_.Widget();
  const QString name = ToQString(board.Caption());
  const QString description = ToQString(board.Tag());
  if (widget.accessibleName() != name) widget.setAccessibleName(name);
  if (widget.accessibleDescription() != description) {
    widget.setAccessibleDescription(description);
    QAccessibleEvent event(&widget, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
  }
  const bool shown = board.Left() >= 0 && board.Top() >= 0;
  const QPoint place(board.Left() * kCellPixels, board.Top() * kCellPixels);
  if (shown) {
    widget.Place(*cursorFrame_, place);
    cursorFrame_->raise();
  }
  cursorFrame_->setVisible(shown);
  if (shown) Follow(QRect(place, cursorFrame_->size()));
}

void MainWindowView::keyPressEvent(QKeyEvent* event) {
  std::optional<BoardKey> key;
  switch (event->key()) {
    case Qt::Key_Up:
      key = BoardKey::Up;
      break;
    case Qt::Key_Right:
      key = BoardKey::Right;
      break;
    case Qt::Key_Down:
      key = BoardKey::Down;
      break;
    case Qt::Key_Left:
      key = BoardKey::Left;
      break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      key = BoardKey::Click;
      break;
    default:
      break;
  }
  const Qt::KeyboardModifiers others =
      event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  if (!key || others != Qt::NoModifier || !isEnabled() ||
      !program_.BoardKeyPressed(*key, event->modifiers() & Qt::ShiftModifier)) {
    QMainWindow::keyPressEvent(event);
    return;
  }
  event->accept();
}

// --- Board mouse ---

void MainWindowView::BoardPress(int button, int shift, int x, int y) {
  if (button == kLeftButton) pressed_ = true;
  program_.BoardPress(button, shift, x, y);
  if (program_.run.EditState == EditStateValue::None) return;
  NoteStroke(button, shift, x, y);
}

void MainWindowView::BoardMove(int button, int shift, int x, int y) {
  program_.BoardMove(button, shift, x, y);
  if (button == 0 || strokeButtons_ == 0) return;
  NoteStroke(button, shift, x, y);
  FollowStrokePointer();
}

void MainWindowView::NoteStroke(int button, int shift, int x, int y) {
  strokeButtons_ = button;
  strokeShift_ = shift;
  strokePointer_ = QPoint(x, y) - board_.Widget().Origin();
}

void MainWindowView::BoardRelease(int button, int, int x, int y) {
  program_.BoardRelease(button);
  strokeButtons_ = 0;
  edgeTimer_.stop();
  if (button != kLeftButton || !pressed_) return;
  pressed_ = false;
  // A click is a press and a release both over the board.
  if (!board_.Widget().View().contains(x, y)) return;
  program_.BoardClick();
}

QPoint MainWindowView::EdgeDirection(QPoint& beyond) const {
  // The band inside each edge counts as the edge, so that a view filling the screen, whose
  // edge the pointer cannot pass, scrolls too.
  constexpr int kBand = kCellPixels / 3;
  const QSize size = board_.Widget().size();
  auto along = [](int at, int extent, int& past) {
    if (at < kBand) {
      past = kBand - at;
      return -1;
    }
    if (at >= extent - kBand) {
      past = at - (extent - kBand) + 1;
      return 1;
    }
    past = 0;
    return 0;
  };
  int pastX = 0;
  int pastY = 0;
  const QPoint direction(along(strokePointer_.x(), size.width(), pastX),
                         along(strokePointer_.y(), size.height(), pastY));
  beyond = QPoint(pastX, pastY);
  return direction;
}

void MainWindowView::FollowStrokePointer() {
  QPoint beyond;
  const bool atEdge = scrolling_ && EdgeDirection(beyond) != QPoint();
  if (!atEdge) {
    edgeTimer_.stop();
  } else if (!edgeTimer_.isActive()) {
    edgeTimer_.start();
  }
}

void MainWindowView::EdgeScroll() {
  if (strokeButtons_ == 0 || !scrolling_ || program_.run.EditState == EditStateValue::None) {
    strokeButtons_ = 0;
    edgeTimer_.stop();
    return;
  }
  QPoint beyond;
  const QPoint direction = EdgeDirection(beyond);
  if (direction == QPoint()) {
    edgeTimer_.stop();
    return;
  }
  // A cell a step, up to four the further the pointer is past the edge.
  auto step = [](int past) { return kCellPixels * std::min(4, 1 + past / (2 * kCellPixels)); };
  const QPoint before = board_.Widget().Origin();
  across_.setValue(across_.value() + direction.x() * step(beyond.x()));
  down_.setValue(down_.value() + direction.y() * step(beyond.y()));
  const QPoint origin = board_.Widget().Origin();
  if (origin == before) return;  // at the end of the level the pointer waits
  // The cells now under the pointer join the stroke, by the line from its last cell.
  const QPoint at = strokePointer_ + origin;
  program_.BoardMove(strokeButtons_, strokeShift_, at.x(), at.y());
}

}  // namespace merro::qt
