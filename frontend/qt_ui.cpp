// Message boxes, file dialogs and the dialog views on Qt.
#include "frontend/qt_ui.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>
#include <vector>

#include "frontend/qt_convert.h"
#include "frontend/search_dialog_view.h"
#include "game/game_state.h"

namespace merro::qt {

namespace {

constexpr int kFileMustExistFlag = 4096;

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
    result << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
  }
  if (result.isEmpty()) result << QStringLiteral("(*)");
  return result;
}

QtUi::QtUi(std::string pictureDir) : pictureDir_(std::move(pictureDir)) {
  // The text dialogs show their own picture at the top left.
  // F1 in the Pass Word dialog opens the help of its context.
  views.Register<PasswordDialog, PasswordDialogView>(
      [this](PasswordDialogView& view, PasswordDialog& model) {
        view.SetPicture(pictureDir_ + "Form1.bmp");
        auto* help = new QShortcut(QKeySequence::HelpContents, &view);  // owned by the view
        QObject::connect(help, &QShortcut::activated, [this, &model] {
          if (onHelpKey) onHelpKey(model.helpContext);
        });
      });
  views.Register<CustomSpeedDialog, CustomSpeedDialogView>(
      [dir = pictureDir_](CustomSpeedDialogView& view, CustomSpeedDialog&) {
        view.SetPicture(dir + "Cuspeed.bmp");
      });
  views.Register<LevelCard, LevelCardView>();
  views.Register<SearchDialog, SearchDialogView>({}, WindowViewRegistry::Lifetime::Kept);
}
QtUi::~QtUi() = default;

void QtUi::SetOwner(QWidget* owner) { owner_ = owner; }

void QtUi::Own(QWidget& window) const {
  // Transient for the main window, but not its child: a child would be disabled with it.
  // Before the main window is shown (the splash's messages) a window is placed on its own.
  if (!owner_ || !owner_->isVisible() || !owner_->windowHandle()) return;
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
  box.show();
  box.activateWindow();
  switch (box.exec()) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    case QMessageBox::Cancel:
      return Answer::Cancel;
    default:
      break;
  }
  // A box closed without a button gives its escape answer.
  if (buttons == Buttons::YesNo) return Answer::No;
  if (buttons == Buttons::YesNoCancel) return Answer::Cancel;
  return Answer::Ok;
}

std::optional<std::string> QtUi::RunFileDialog(const FileDialogRequest& request, bool save) {
  const KeepActiveWindow keepActive;
  QFileDialog dialog(nullptr, ToQString(request.title));
  Own(dialog);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(!save && (request.flags & kFileMustExistFlag) ? QFileDialog::ExistingFile
                                                                   : QFileDialog::AnyFile);
  if (save && !(request.flags & kOverwritePrompt))
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilters(NameFilters(request.filter));
  if (!request.fileName.empty()) {
    const QFileInfo offered(QFile::decodeName(request.fileName.c_str()));
    if (offered.dir().exists()) dialog.setDirectory(offered.absolutePath());
    dialog.selectFile(offered.fileName());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

std::optional<std::string> QtUi::InputBox(const std::string& prompt, const std::string& title,
                                          const std::string& text) {
  const KeepActiveWindow keepActive;
  QInputDialog dialog;
  Own(dialog);
  dialog.setWindowTitle(ToQString(title));
  dialog.setLabelText(MessageText(prompt));
  dialog.setTextValue(ToQString(text));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue().toStdString();
}

std::optional<std::string> QtUi::OpenFileDialog(const FileDialogRequest& request) {
  return RunFileDialog(request, false);
}

std::optional<std::string> QtUi::SaveFileDialog(const FileDialogRequest& request) {
  return RunFileDialog(request, true);
}

void QtUi::RunModal(DialogModel& dialog) {
  const KeepActiveWindow keepActive;
  std::unique_ptr<WindowView> made;
  WindowView* view = nullptr;
  if (auto it = modeless_.find(&dialog); it != modeless_.end()) {
    view = it->second.get();
  } else if ((made = views.Make(dialog))) {
    Own(made->Widget());
    view = made.get();
    if (views.Keeps(dialog)) modeless_[&dialog] = std::move(made);
  }
  if (view) {
    dialog.closed = false;
    running_[&dialog] = view;
    view->RunModal();
    running_.erase(&dialog);
  }
  // A dialog without a view ends at once, as if cancelled.
  dialog.closed = true;
}

void QtUi::ShowModeless(DialogModel& dialog) {
  dialog.closed = false;
  std::unique_ptr<WindowView>& view = modeless_[&dialog];
  if (!view) {
    view = views.Make(dialog);
    if (!view) return;
    Own(view->Widget());
  }
  view->ShowModeless();
}

WindowView* QtUi::ViewOf(const DialogModel& dialog) const {
  if (auto it = running_.find(&dialog); it != running_.end()) return it->second;
  if (auto it = modeless_.find(&dialog); it != modeless_.end()) return it->second.get();
  return nullptr;
}

void QtUi::Hide(DialogModel& dialog) {
  dialog.closed = true;
  if (WindowView* view = ViewOf(dialog)) view->Widget().hide();
}

void QtUi::Raise(DialogModel& dialog) {
  WindowView* view = ViewOf(dialog);
  if (!view || !view->Widget().isVisible()) return;
  view->Widget().raise();
  view->Widget().repaint();
}

void QtUi::Unload(const DialogModel& dialog) { modeless_.erase(&dialog); }

LevelCardView* QtUi::Card() { return KeptView<LevelCardView>(); }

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

void QtUi::ProcessEvents() { QCoreApplication::processEvents(); }

void QtUi::WaitForEvents() { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }

void QtUi::WaitForEvents(std::chrono::milliseconds timeout) {
  if (timeout.count() <= 0) {
    ProcessEvents();
    return;
  }
  // The timer's own event ends the sleep when nothing else comes first; it goes with the wait.
  QTimer timer;
  timer.setSingleShot(true);
  timer.setTimerType(Qt::PreciseTimer);
  timer.start(timeout);
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void QtUi::Wake() {
  // A posted call is queued safely from any thread and stays queued until the window's thread
  // takes it, so a Wake just before the wait begins is not lost.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
}

TextExtent QtUi::MeasureText(const std::string& text, const Font& font) const {
  const QFontMetrics metrics(ToQFont(font));
  return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

int QtUi::ScreenWidth() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().width() : 0;
}

int QtUi::ScreenHeight() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().height() : 0;
}

}  // namespace merro::qt
