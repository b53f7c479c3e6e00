// Message boxes, file dialogs and the dialog views on Qt.
#include "platform/qt/qt_ui.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QWindow>
#include <vector>

#include "platform/qt/qt_convert.h"

namespace merro::qt {

namespace {

// Bits of a request's flags that RunFileDialog tests; the first matters only when opening, the
// second only when saving.
constexpr int kFileMustExistFlag = 4096;
constexpr int kOverwritePromptFlag = 2;

// Empty parts are kept, so that descriptions and patterns stay paired: "a||b" gives three parts,
// and an empty text gives one empty part.
std::vector<std::string> SplitBars(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t bar = text.find('|', start);
    parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return parts;
}

QMessageBox::Icon ToQIcon(Icon icon) {
  switch (icon) {
    case Icon::Critical:
      return QMessageBox::Critical;
    case Icon::Exclamation:
      return QMessageBox::Warning;
    case Icon::Information:
      return QMessageBox::Information;
    case Icon::Question:
      return QMessageBox::Question;
    case Icon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// While a modal window is up: when it closes, the window that was active before takes the keys
// again, as a window manager does for the owner of a dialog; without one they would go nowhere.
class KeepActiveWindow {
 public:
  // Declare this before the dialog it accompanies: it is then destroyed after the dialog and
  // activates the old window once the dialog is gone. The QPointer turns null if that window is
  // deleted in the meantime.
  KeepActiveWindow() : window_(QApplication::activeWindow()) {}
  ~KeepActiveWindow() {
    if (window_ && window_->isVisible()) window_->activateWindow();
  }
  KeepActiveWindow(const KeepActiveWindow&) = delete;
  KeepActiveWindow& operator=(const KeepActiveWindow&) = delete;

 private:
  QPointer<QWidget> window_;
};

}  // namespace

// Turns description and pattern pairs into Qt's form: "Games (*.a;*.b)|*.a;*.b" becomes "Games
// (*.a *.b)". A last part without a partner, such as the empty one after a closing bar, is
// dropped.
QStringList NameFilters(const std::string& filter) {
  QStringList result;
  const std::vector<std::string> parts = SplitBars(filter);
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    QString description = ToQString(parts[i]).trimmed();
    // Windows patterns are separated by ";", and "*.*" matches every file there.
    QStringList patterns = ToQString(parts[i + 1]).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      pattern = pattern.trimmed();
      if (pattern == QStringLiteral("*.*")) pattern = QStringLiteral("*");
    }
    // Qt reads the patterns from the parentheses at the end, so a description that shows them
    // already gives them up for the converted ones.
    if (description.endsWith(QLatin1Char(')'))) {
      const qsizetype open = description.lastIndexOf(QLatin1Char('('));
      if (open >= 0) description = description.left(open).trimmed();
    }
    // Both texts go into one arg call, so a "%1" or "%2" inside the description is not taken for a
    // placeholder.
    result << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
  }
  if (result.isEmpty()) result << QStringLiteral("(*)");
  return result;
}

QtUi::QtUi(std::string pictureDir) : pictureDir_(std::move(pictureDir)) {}
QtUi::~QtUi() = default;

void QtUi::SetOwner(QWidget* owner) { owner_ = owner; }

void QtUi::Own(QWidget& window) const {
  // Transient for the main window, but not its child: a child would be disabled with it.
  // Before the main window is shown (the splash's messages) a window is placed on its own.
  if (!owner_ || !owner_->isVisible() || !owner_->windowHandle()) return;
  // winId makes Qt create the native window now; before the first show windowHandle would
  // otherwise be null and the transient parent could not be set.
  window.winId();
  if (QWindow* handle = window.windowHandle()) handle->setTransientParent(owner_->windowHandle());
}

Answer QtUi::MessageBox(const std::string& text, Buttons buttons, Icon icon,
                        const std::string& title) {
  const KeepActiveWindow keepActive;
  QMessageBox box(ToQIcon(icon), ToQString(title), MessageText(text));
  Own(box);
  switch (buttons) {
    case Buttons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      box.setDefaultButton(QMessageBox::Ok);
      break;
    case Buttons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(QMessageBox::Yes);
      break;
    case Buttons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Yes);
      break;
  }
  // activateWindow works on a visible window, so the box is shown here and not left for exec to
  // show.
  box.show();
  box.activateWindow();
  switch (box.exec()) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    case QMessageBox::Cancel:
      return Answer::Cancel;
    // Ok arrives here too and falls through to the last return.
    default:
      break;
  }
  // A box closed without a button gives its escape answer.
  if (buttons == Buttons::YesNo) return Answer::No;
  if (buttons == Buttons::YesNoCancel) return Answer::Cancel;
  return Answer::Ok;
}

// Serves both opening and saving; nothing is returned when the user cancels or no file is
// selected.
std::optional<std::string> QtUi::RunFileDialog(const FileDialogRequest& request, bool save) {
  const KeepActiveWindow keepActive;
  QFileDialog dialog(nullptr, ToQString(request.title));
  Own(dialog);
  // Qt wants this option set before the other properties of the dialog are changed.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(!save && (request.flags & kFileMustExistFlag) ? QFileDialog::ExistingFile
                                                                   : QFileDialog::AnyFile);
  // Qt asks before overwriting by default, so a request without the flag has to turn the question
  // off.
  if (save && !(request.flags & kOverwritePromptFlag))
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilters(NameFilters(request.filter));
  if (!request.fileName.empty()) {
    const QFileInfo offered(QFile::decodeName(request.fileName.c_str()));
    // If the offered directory does not exist, the dialog stays in its own starting directory but
    // still offers the file name.
    if (offered.dir().exists()) dialog.setDirectory(offered.absolutePath());
    dialog.selectFile(offered.fileName());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // encodeName is the counterpart of decodeName above, so the path returns in the byte encoding of
  // the file system.
  return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

std::optional<std::string> QtUi::OpenFileDialog(const FileDialogRequest& request) {
  return RunFileDialog(request, false);
}

std::optional<std::string> QtUi::SaveFileDialog(const FileDialogRequest& request) {
  return RunFileDialog(request, true);
}

// Picks the view by the dialog's name. The casts are unchecked, so a model that answers "Form1" or
// "Cuspeed" must really be of the type cast to here.
void QtUi::RunModal(DialogModel& dialog) {
  const KeepActiveWindow keepActive;
  const std::string name = dialog.Name();
  if (name == "Form1") {
    auto& model = static_cast<PasswordDialog&>(dialog);
    PasswordDialogView view(model);
    // The name is appended directly, so pictureDir_ has to end with its separator.
    view.SetPicture(pictureDir_ + name + ".bmp");
    // The shortcut is declared after the view that is its parent, so it is destroyed first and the
    // view never deletes a stack object. The help context is read when the key is pressed, not
    // when the shortcut is made.
    const QShortcut help(QKeySequence::HelpContents, &view, [this, &model] {
      if (onHelpKey) onHelpKey(model.helpContext);
    });
    RunView(dialog, view);
    return;
  }
  if (name == "Cuspeed") {
    CustomSpeedDialogView view(static_cast<CustomSpeedDialog&>(dialog));
    view.SetPicture(pictureDir_ + name + ".bmp");
    RunView(dialog, view);
    return;
  }
  auto it = modalViews.find(name);
  if (it != modalViews.end()) {
    // A registered view has to run the dialog to its end before it returns, because closed is set
    // right afterwards.
    dialog.closed = false;
    it->second(dialog);
  }
  // A dialog without a view ends at once, as if cancelled.
  dialog.closed = true;
}

void QtUi::RunView(DialogModel& dialog, TextDialogView& view) {
  Own(view);
  // The entry lets Hide and Raise reach the view while Run is in progress. It points to a local
  // object of RunModal, so it must be gone before that function returns.
  running_[&dialog] = &view;
  view.Run();
  running_.erase(&dialog);
}

void QtUi::ShowModeless(DialogModel& dialog) {
  dialog.closed = false;
  if (std::string(dialog.Name()) != "Form2") return;
  auto& card = static_cast<LevelCard&>(dialog);
  // The card's view is built on first use and then kept; Hide only hides it, and later calls show
  // the same widget again.
  if (!card_) {
    card_ = std::make_unique<LevelCardView>(card);
    Own(*card_);
  }
  card_->Sync();
  card_->show();
  card_->raise();
  card_->activateWindow();
  card_->OkButton().setFocus();
}

// Marks the model closed even when no view is found for it. Hiding works for a view inside RunView
// and for the level card; views from modalViews are not in running_, so for them only the flag
// changes.
void QtUi::Hide(DialogModel& dialog) {
  dialog.closed = true;
  if (auto it = running_.find(&dialog); it != running_.end()) it->second->hide();
  if (std::string(dialog.Name()) == "Form2" && card_) card_->hide();
}

void QtUi::Raise(DialogModel& dialog) {
  QWidget* view = nullptr;
  if (auto it = running_.find(&dialog); it != running_.end()) view = it->second;
  // The card may not have been built yet; the pointer is then null and the test below returns.
  if (std::string(dialog.Name()) == "Form2") view = card_.get();
  if (!view || !view->isVisible()) return;
  view->raise();
  // repaint draws at once, where update would wait for the event loop, so the view is current even
  // if the caller goes on working.
  view->repaint();
}

// Calls nest, as Qt keeps a stack of override cursors: after true, true, false the wait cursor is
// still shown. The depth makes a surplus false harmless, so it cannot take off a cursor that was
// set elsewhere.
void QtUi::SetBusy(bool busy) {
  if (busy) {
    ++busyDepth_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (busyDepth_ > 0) {
    --busyDepth_;
    QApplication::restoreOverrideCursor();
  }
}

void QtUi::Beep() { QApplication::beep(); }

// Handles what is pending and returns. Handlers run inside this call, so dialogs and models may
// have changed when it comes back.
void QtUi::ProcessEvents() { QCoreApplication::processEvents(); }

// Unlike ProcessEvents, this sleeps when nothing is pending until an event arrives, so a waiting
// loop does not use up the processor.
void QtUi::WaitForEvents() { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }

// The height is that of one line of the font whatever the text is, so line breaks do not add to
// it.
TextExtent QtUi::MeasureText(const std::string& text, const Font& font) const {
  const QFontMetrics metrics(ToQFont(font));
  return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

// The full width of the primary screen, including parts that panels cover; 0 when there is no
// screen.
int QtUi::ScreenWidth() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().width() : 0;
}

int QtUi::ScreenHeight() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().height() : 0;
}

}  // namespace merro::qt
