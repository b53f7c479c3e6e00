// The Level Editor's, the Tool Box's and the Go To dialog's Qt views.
#include "frontend/editor_views.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QToolTip>
#include <QWindow>

#include "editor/author_tools.h"
#include "frontend/qt_board.h"
#include "frontend/qt_convert.h"
#include "frontend/qt_ui.h"

namespace merro::qt {

namespace {

// The models' sizes are outer sizes; the client area lies this far inside.
constexpr int kBorder = 3;
constexpr int kCaption = 19;

constexpr Qt::WindowFlags kSideWindow = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

QSize ClientSize(int outerWidth, int outerHeight) {
  return {outerWidth - 2 * kBorder, outerHeight - 2 * kBorder - kCaption};
}

// The editor's client-area layout, in pixels inside the window or a frame.
const QRect kFrame1(6, 4, 216, 72);
const QRect kFrame2(6, 82, 312, 255);

// The frame taken for granted until the window manager has put its own around the window.
const QMargins kAssumedFrame(kBorder, kBorder + kCaption, kBorder, kBorder);

// The frame around a shown window; empty while the window manager has not framed it yet.
QMargins FrameOf(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return handle ? handle->frameMargins() : QMargins();
}

// A side window goes and comes with the main window: minimised on its own (the window
// manager's command), it takes the main window down with it instead, whose minimising hides
// the side windows and whose restoring shows them again. Some window managers minimise the
// whole group anyway.
void MinimiseWithOwner(QWidget& window, QEvent* event) {
  if (event->type() != QEvent::WindowStateChange || !window.isMinimized()) return;
  QTimer::singleShot(0, &window, [&window] {
    if (!window.isMinimized()) return;
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    QWindow* handle = window.windowHandle();
    if (QWindow* owner = handle ? handle->transientParent() : nullptr) owner->showMinimized();
  });
}

}  // namespace

bool EditBox::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && !typing) {
    const auto* key = static_cast<QKeyEvent*>(event);
    for (QKeySequence::StandardKey text :
         {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut, QKeySequence::Copy,
          QKeySequence::Paste, QKeySequence::Delete})
      if (key->matches(text)) {
        event->ignore();  // the window's shortcut takes it
        return true;
      }
  }
  return QLineEdit::event(event);
}

void EditBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // Coming back with its window, the box is as it was; the author's own choice of it is work in it.
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
      reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
    typing = true;
}

void EditBox::mousePressEvent(QMouseEvent* event) {
  typing = true;
  QLineEdit::mousePressEvent(event);
}

void EditBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Another window taking the focus (a message box, the main window, a menu) leaves the box
  // holding it within its own window: the focus comes back to it with the window, and what
  // happens elsewhere commits the box first where it needs to.
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
  typing = false;
  if (onFocusLost) onFocusLost();
}

void FrameWatch::Start() {
  checks_ = 0;
  start();
}

FrameWatch::FrameWatch(std::function<bool()> follow) {
  setInterval(kInterval);
  connect(this, &QTimer::timeout, this, [this, follow = std::move(follow)] {
    if (follow() || ++checks_ >= kChecks) stop();
  });
}

// --- The editor ---

EditorView::EditorView(Editor& model)
    : QWidget(nullptr, kSideWindow | Qt::WindowCloseButtonHint), model_(model) {
  setFixedSize(ClientSize(model_.form.Width(), model_.form.Height()));
  layoutSize_ = size();
  frame_ = kAssumedFrame;
  frame1_.setGeometry(kFrame1);
  frame2_.setGeometry(kFrame2);
  Follow(frame1_, model_.Frame1);
  Follow(frame2_, model_.Frame2);
  model_.Frame1.onChange = [this](const Control& c) { Follow(frame1_, c); };
  model_.Frame2.onChange = [this](const Control& c) { Follow(frame2_, c); };

  AddLabel(model_.Label1, &frame1_, {10, 22, 64, 20});
  AddBox(model_.PassW, &frame1_, {76, 20, 128, 22}, Editor::kPasswordLength, EditorEvent::PassWKey);
  AddLabel(model_.total, &frame1_, {10, 48, 196, 18});
  AddButton(model_.Savee, EditorEvent::Savee, this, {230, 8, 88, 22});
  AddButton(model_.Save_As, EditorEvent::Save_As, this, {230, 32, 88, 22});
  AddButton(model_.clos, EditorEvent::clos, this, {230, 56, 88, 22});

  AddLabel(model_.Label2, &frame2_, {10, 22, 40, 20});
  AddLabel(model_.level1, &frame2_, {54, 22, 44, 20});
  AddButton(model_.Go1, EditorEvent::Go1, &frame2_, {100, 19, 36, 24});
  AddLabel(model_.Label3, &frame2_, {146, 22, 66, 20});
  AddLabel(model_.PassC, &frame2_, {215, 22, 92, 20});
  AddLabel(model_.Label4, &frame2_, {10, 52, 36, 20});
  AddBox(model_.Xsize, &frame2_, {48, 50, 36, 22}, Editor::kSizeLength, std::nullopt);
  AddLabel(model_.Label5, &frame2_, {88, 52, 70, 20});
  AddBox(model_.Ysize, &frame2_, {160, 50, 36, 22}, Editor::kSizeLength, std::nullopt);
  AddLabel(model_.Label6, &frame2_, {200, 52, 34, 20});
  AddButton(model_.apply, EditorEvent::apply, &frame2_, {236, 48, 70, 26});
  AddButton(model_.Check, EditorEvent::Check, &frame2_, {236, 78, 70, 26});
  AddLabel(model_.Label7, &frame2_, {10, 82, 36, 20});
  AddBox(model_.Time1, &frame2_, {48, 80, 50, 22}, Editor::kTimeLength, EditorEvent::Time1Key);
  AddLabel(model_.Label8, &frame2_, {102, 82, 50, 20});
  AddButton(model_.play, EditorEvent::play, &frame2_, {10, 110, 72, 24});
  AddButton(model_.Random, EditorEvent::Random, &frame2_, {84, 110, 72, 24});
  AddButton(model_.Generate, EditorEvent::Generate, &frame2_, {158, 110, 72, 24});
  AddButton(model_.Clearrb, EditorEvent::Clearrb, &frame2_, {232, 110, 70, 24});
  AddButton(model_.InsertB, EditorEvent::InsertB, &frame2_, {10, 138, 96, 24});
  AddButton(model_.InsertA, EditorEvent::InsertA, &frame2_, {108, 138, 96, 24});
  AddButton(model_.Delt, EditorEvent::Delt, &frame2_, {206, 138, 96, 24});
  AddButton(model_.Prev, EditorEvent::Prev, &frame2_, {10, 166, 145, 24});
  AddButton(model_.Nextt, EditorEvent::Nextt, &frame2_, {157, 166, 145, 24});
  AddButton(model_.Undo, EditorEvent::Undo, &frame2_, {10, 194, 96, 24});
  AddButton(model_.Redo, EditorEvent::Redo, &frame2_, {108, 194, 96, 24});
  AddButton(model_.MirrorX, EditorEvent::MirrorLeftRight, &frame2_, {10, 222, 96, 24});
  AddButton(model_.MirrorY, EditorEvent::MirrorTopBottom, &frame2_, {108, 222, 96, 24});
  AddButton(model_.Turn, EditorEvent::QuarterTurn, &frame2_, {206, 222, 96, 24});
  AddCheck(model_.Grid, EditorEvent::GridClicked, this, {12, 341, 58, 20});
  AddLabel(model_.Cell, this, {76, 341, 242, 20});

  // The password shows as stars.
  if (EditBox* password = Box("PassW")) {
    password->setEchoMode(QLineEdit::Password);
    password->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
  }
  // Dark red while they can be pressed; greyed as every other button when disabled.
  for (const char* name : {"Savee", "Save_As"}) {
    QPushButton* save = Button(name);
    QPalette palette = save->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
      palette.setColor(group, QPalette::ButtonText, ToQColor(Editor::kSaveCaptionColour));
    save->setPalette(palette);
  }

  // The time box's commit runs when it loses the focus; the Time1Key event has marked a change.
  if (EditBox* time = Box("Time1"))
    time->onFocusLost = [this] { model_.Forward(EditorEvent::Time1LostFocus); };

  model_.form.onChange = [this](const Control&) { FollowForm(); };
  model_.TakeFocus = [this] {
    if (!isVisible()) return;
    raise();
    activateWindow();
  };
  FollowForm();
}

EditorView::~EditorView() {
  model_.form.onChange = nullptr;
  model_.TakeFocus = nullptr;
  model_.Frame1.onChange = nullptr;
  model_.Frame2.onChange = nullptr;
  for (const auto& [control, widget] : followed_) control->onChange = nullptr;
}

QWidget* EditorView::ControlView(const std::string& name) const {
  auto it = views_.find(name);
  return it == views_.end() ? nullptr : it->second;
}

QPushButton* EditorView::Button(const std::string& name) const {
  return qobject_cast<QPushButton*>(ControlView(name));
}

EditBox* EditorView::Box(const std::string& name) const {
  return dynamic_cast<EditBox*>(ControlView(name));
}

QLabel* EditorView::Label(const std::string& name) const {
  return qobject_cast<QLabel*>(ControlView(name));
}

void EditorView::Follow(QWidget& widget, const Control& control) {
  const QString text = ToQString(control.Caption());
  if (auto* label = qobject_cast<QLabel*>(&widget)) {
    label->setText(text);
  } else if (auto* button = qobject_cast<QPushButton*>(&widget)) {
    button->setText(text);
  } else if (auto* check = qobject_cast<QCheckBox*>(&widget)) {
    check->setText(text);
    check->setChecked(control.Checked());
  } else if (auto* box = qobject_cast<QGroupBox*>(&widget)) {
    box->setTitle(text);
  } else if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
    if (edit->text() != text) edit->setText(text);
  }
  widget.setEnabled(control.Enabled());
  widget.setVisible(control.Visible());
}

void EditorView::AddLabel(Control& control, QWidget* parent, QRect place) {
  auto* label = new QLabel(parent);  // owned by its frame
  label->setGeometry(place);
  label->setObjectName(ToQString(control.Name()));
  views_[control.Name()] = label;
  followed_[&control] = label;
  control.onChange = [this, label](const Control& c) { Follow(*label, c); };
  Follow(*label, control);
}

void EditorView::AddBox(Control& control, QWidget* parent, QRect place, int maxLength,
                        std::optional<EditorEvent> keyEvent) {
  auto* box = new EditBox(parent);  // owned by its frame
  box->setGeometry(place);
  box->setMaxLength(maxLength);
  box->setObjectName(ToQString(control.Name()));
  box->setAccessibleName(ToQString(control.Name()));
  views_[control.Name()] = box;
  followed_[&control] = box;
  control.onChange = [this, box](const Control& c) { Follow(*box, c); };
  Follow(*box, control);
  connect(box, &QLineEdit::textEdited, this, [this, box, &control, keyEvent](const QString& text) {
    box->typing = true;
    control.SetCaption(FromQString(text));
    if (keyEvent) model_.Forward(*keyEvent);
  });
}

void EditorView::AddCheck(Control& control, EditorEvent event, QWidget* parent, QRect place) {
  auto* box = new QCheckBox(parent);  // owned by the window
  box->setGeometry(place);
  box->setObjectName(ToQString(control.Name()));
  views_[control.Name()] = box;
  followed_[&control] = box;
  control.onChange = [this, box](const Control& c) { Follow(*box, c); };
  Follow(*box, control);
  // Toggled, not clicked: the keyboard and the accessibility tools toggle it too. The model's
  // own changes come back here with the state it already has, and end there.
  connect(box, &QCheckBox::toggled, this, [this, &control, event](bool checked) {
    if (control.Checked() == checked) return;
    EndTyping();
    control.SetChecked(checked);
    model_.Forward(event);
  });
}

void EditorView::AddButton(Control& control, EditorEvent event, QWidget* parent, QRect place) {
  auto* button = new QPushButton(parent);  // owned by its frame or the window
  button->setGeometry(place);
  button->setAutoDefault(false);
  // A click leaves the focus where it was: the time box then commits once, before the button's
  // own work, instead of losing the focus to it with a message that swallows the click.
  button->setFocusPolicy(Qt::TabFocus);
  button->setObjectName(ToQString(control.Name()));
  views_[control.Name()] = button;
  followed_[&control] = button;
  control.onChange = [this, button](const Control& c) { Follow(*button, c); };
  Follow(*button, control);
  connect(button, &QPushButton::clicked, this, [this, event] {
    EndTyping();
    model_.Forward(event);
  });
}

void EditorView::EndTyping() {
  for (const auto& [name, widget] : views_)
    if (auto* box = dynamic_cast<EditBox*>(widget)) box->typing = false;
}

void EditorView::FollowForm() {
  const Control& form = model_.form;
  setWindowTitle(ToQString(form.Caption()));
  setEnabled(form.Enabled());
}

void EditorView::Place() {
  // The model's size and place are the frame's: the client area is what the frame leaves,
  // though never less than the controls need.
  const QMargins known = FrameOf(*this);
  if (!known.isNull()) frame_ = known;
  const Control& form = model_.form;
  const QSize client(form.Width() - frame_.left() - frame_.right(),
                     form.Height() - frame_.top() - frame_.bottom());
  setFixedSize(client.expandedTo(layoutSize_));
  placing_ = true;
  move(form.Left(), form.Top());
  placing_ = false;
  placedWith_ = known;
}

bool EditorView::FollowFrame() {
  const QMargins known = FrameOf(*this);
  if (known.isNull() || known == placedWith_) return false;
  Place();
  return true;
}

void EditorView::ShowModeless() {
  Place();
  FollowForm();
  show();
  raise();
  activateWindow();
  frameWatch_.Start();
}

void EditorView::closeEvent(QCloseEvent* event) {
  // The close request decides; the unload hides the window.
  event->ignore();
  model_.Forward(EditorEvent::CloseBox);
}

void EditorView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  MinimiseWithOwner(*this, event);
}

void EditorView::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (placing_ || !isVisible()) return;
  // The window manager has framed the window only now: placed again by its real frame.
  if (FollowFrame()) return;
  // Kept as move() takes it, so that the next opening puts the window back exactly there.
  placing_ = true;
  model_.form.Move(pos().x(), pos().y());
  placing_ = false;
}

// --- The Tool Box ---

ToolBoxView::ToolBoxView(ToolBox& model)
    : QWidget(nullptr, kSideWindow), model_(model), frame_(kAssumedFrame) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The palette is seldom the active window (the author paints on the main window): its tips
  // show all the same.
  setAttribute(Qt::WA_AlwaysShowToolTips);
  pulse_.setInterval(ToolBox::kPulseInterval);
  connect(&pulse_, &QTimer::timeout, this, [this] {
    if (!model_.Timer1.Enabled()) return;
    model_.Pulse();
    update();
  });
  model_.form.onChange = [this](const Control&) { FollowForm(); };
  model_.Timer1.onChange = [this](const Control&) { FollowTimer(); };
  model_.Shape1.onChange = [this](const Control&) { update(); };
  FollowForm();
  FollowTimer();
}

ToolBoxView::~ToolBoxView() {
  model_.form.onChange = nullptr;
  model_.Timer1.onChange = nullptr;
  model_.Shape1.onChange = nullptr;
}

void ToolBoxView::SetTiles(const QtBoard& board) {
  board_ = &board;
  PaintPalette();
}

void ToolBoxView::PaintPalette() {
  const QSize inner = ClientSize(model_.form.Width(), model_.form.Height());
  if (inner.isEmpty()) return;
  palette_ = QImage(inner, QImage::Format_RGB32);
  palette_.fill(ToQColor(ToolBox::kBackground));
  if (!board_ || model_.rows <= 0) return;
  // Column by column: the tile of code k at (25 x ((k - 1) div rows), 25 x ((k - 1) mod rows)).
  for (int k = 1; k <= model_.toolCount; ++k) {
    const QImage& tile = board_->Tile(k - 1);
    if (tile.isNull()) continue;
    CopyPixels(tile, palette_, kCellPixels * ((k - 1) / model_.rows),
               kCellPixels * ((k - 1) % model_.rows));
  }
}

void ToolBoxView::FollowForm() {
  const Control& form = model_.form;
  setWindowTitle(ToQString(form.Caption()));
  setEnabled(form.Enabled());
  const QSize inner = ClientSize(form.Width(), form.Height());
  if (!inner.isEmpty() && size() != inner) {
    setFixedSize(inner);
    PaintPalette();
  }
}

void ToolBoxView::FollowTimer() {
  if (model_.Timer1.Enabled() && !pulse_.isActive())
    pulse_.start();
  else if (!model_.Timer1.Enabled())
    pulse_.stop();
  update();
}

int ToolBoxView::CentreShift() const {
  // The palette fixes the client area, so the real frame may be of another height than the
  // model's: it stands centred where the model's would.
  return (model_.form.Height() - (height() + frame_.top() + frame_.bottom())) / 2;
}

void ToolBoxView::Place() {
  const QMargins known = FrameOf(*this);
  if (!known.isNull()) frame_ = known;
  placing_ = true;
  move(model_.form.Left(), model_.form.Top() + CentreShift());
  placing_ = false;
  placedWith_ = known;
}

bool ToolBoxView::FollowFrame() {
  const QMargins known = FrameOf(*this);
  if (known.isNull() || known == placedWith_) return false;
  Place();
  return true;
}

void ToolBoxView::ShowModeless() {
  FollowForm();
  if (palette_.isNull() || palette_.size() != size()) PaintPalette();
  Place();
  show();
  FollowTimer();
  frameWatch_.Start();
}

void ToolBoxView::closeEvent(QCloseEvent* event) {
  // The palette stays for as long as the editor is open; the editor's unload hides it.
  event->ignore();
}

void ToolBoxView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, palette_);
  const Control& frame = model_.Shape1;
  if (!frame.Visible()) return;
  // An unfilled square with a border two pixels wide.
  const QColor colour = ToQColor(model_.frameColour);
  const QRect square(frame.Left(), frame.Top(), frame.Width(), frame.Height());
  painter.fillRect(square.left(), square.top(), square.width(), 2, colour);
  painter.fillRect(square.left(), square.bottom() - 1, square.width(), 2, colour);
  painter.fillRect(square.left(), square.top(), 2, square.height(), colour);
  painter.fillRect(square.right() - 1, square.top(), 2, square.height(), colour);
}

bool ToolBoxView::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const QPoint at = static_cast<QHelpEvent*>(event)->pos();
    const QString tip = ToQString(PaletteTip(model_, at.x(), at.y()));
    if (tip.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this,
                         QRect(at.x() / kCellPixels * kCellPixels,
                               at.y() / kCellPixels * kCellPixels, kCellPixels, kCellPixels));
    return true;
  }
  return QWidget::event(event);
}

void ToolBoxView::mousePressEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  model_.Press(at.x(), at.y());
  update();
}

void ToolBoxView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  MinimiseWithOwner(*this, event);
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow())
    model_.FocusGained();
  else
    model_.FocusLost();
  update();
}

void ToolBoxView::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (placing_ || !isVisible() || FollowFrame()) return;
  model_.form.Move(pos().x(), pos().y() - CentreShift());
}

// --- The Go To dialog ---

GoDialogView::GoDialogView(GoDialog& model)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model) {
  setModal(true);
  setFixedSize(ClientSize(GoDialog::kWidth, GoDialog::kHeight));
  setWindowTitle(ToQString(model_.form.Caption()));
  label_.setText(ToQString(model_.Label1.Caption()));
  label_.setGeometry(10, 10, 200, 20);
  text_.setGeometry(10, 34, 120, 22);
  text_.setMaxLength(GoDialog::kMaxLength);
  text_.setText(ToQString(model_.Text1.Caption()));
  text_.installEventFilter(this);
  ok_.setText(ToQString(model_.Command1.Caption()));
  cancel_.setText(ToQString(model_.Command2.Caption()));
  ok_.setGeometry(138, 32, 72, 24);
  cancel_.setGeometry(138, 60, 72, 24);
  ok_.setAutoDefault(false);
  cancel_.setAutoDefault(false);
  connect(&text_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.Text1.SetCaption(FromQString(text)); });
  connect(&ok_, &QPushButton::clicked, this, [this] { Press(true); });
  connect(&cancel_, &QPushButton::clicked, this, [this] { Press(false); });
}

bool GoDialogView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &text_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter or a line feed (Ctrl+J) typed into the box is OK.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
        key->text() == QStringLiteral("\n")) {
      Press(true);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void GoDialogView::Press(bool ok) {
  model_.Text1.SetCaption(FromQString(text_.text()));
  if (ok)
    model_.PressOk();
  else
    model_.PressCancel();
  if (model_.closed) done(ok ? QDialog::Accepted : QDialog::Rejected);
}

void GoDialogView::Run() {
  model_.closed = false;
  move(model_.form.Left(), model_.form.Top());
  show();
  raise();
  activateWindow();
  text_.setFocus();
  exec();
  // Closed by other means than its buttons: Cancel.
  if (!model_.closed) model_.PressCancel();
}

void GoDialogView::reject() { Press(false); }

void InstallEditorViews(QtUi& ui, const QtBoard& board) {
  ui.views.Register<Editor, EditorView>([&ui](EditorView& view, Editor&) {
    if (ui.onKeySharingWindow) ui.onKeySharingWindow(view);
  });
  ui.views.Register<ToolBox, ToolBoxView>([&ui, &board](ToolBoxView& view, ToolBox&) {
    view.SetTiles(board);
    if (ui.onKeySharingWindow) ui.onKeySharingWindow(view);
  });
  ui.views.Register<GoDialog, GoDialogView>();
}

}  // namespace merro::qt
