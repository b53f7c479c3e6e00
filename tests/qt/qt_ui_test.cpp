// The Qt message boxes and dialogs give the keys back to the window that had them, and the
// event loop's waits end on a time-out or on a Wake from another thread.
#include "frontend/qt_ui.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <functional>
#include <thread>

#include "game/game_state.h"
#include "support/temp_dir.h"

namespace merro::qt {
namespace {

// Closes the modal window on the screen as soon as it is up.
void AcceptModalSoon() {
  auto* timer = new QTimer(qApp);  // deletes itself when done
  QObject::connect(timer, &QTimer::timeout, [timer] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    dialog->reject();
    timer->deleteLater();
  });
  timer->start(5);
}

TEST(ModalWindowsOfTheUi, GiveTheKeysBackToTheActiveWindow) {
  QtUi ui;
  PasswordDialog password;
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"message box",
       [&] { ui.MessageBox("Incorrect passcode !", Buttons::Ok, Icon::Exclamation, "Incorrect"); }},
      {"text dialog", [&] { ui.RunModal(password); }},
      {"input box", [&] { EXPECT_FALSE(ui.InputBox("Enter a log number", "Merro Zot", "")); }},
      {"file dialog", [&] { ui.OpenFileDialog(FileDialogRequest{}); }},
  };
  QWidget owner;
  owner.resize(200, 100);
  owner.show();
  ui.SetOwner(&owner);
  for (const auto& [name, run] : cases) {
    SCOPED_TRACE(name);
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    AcceptModalSoon();
    run();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &owner; }));
  }
  ui.SetOwner(nullptr);
}

TEST(ModalWindowsOfTheUi, BelongToTheMainWindowOnlyOnceItIsShown) {
  QtUi ui;
  QWidget owner;
  owner.resize(200, 100);
  owner.winId();
  ui.SetOwner(&owner);
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    owner.setVisible(shown);
    const QWindow* parent = reinterpret_cast<QWindow*>(1);
    QTimer::singleShot(0, [&] {
      if (QWidget* box = QApplication::activeModalWidget()) {
        parent = box->windowHandle()->transientParent();
        box->close();
      }
    });
    ui.MessageBox("Merro zot is already open.", Buttons::Ok, Icon::Information, "Merro Zot");
    EXPECT_EQ(parent, shown ? owner.windowHandle() : nullptr);
  }
  ui.SetOwner(nullptr);
}

TEST(SaveBoxOfTheUi, AsksBeforeItReplacesAFileThatIsThere) {
  TempDir dir;
  const std::string there = dir.Write("Game.zot", std::vector<uint8_t>{1});
  QtUi ui;
  std::vector<QString> questions;
  enum { kAccept, kAsked, kAnswered, kDone } stage = kAccept;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      questions.push_back(box->text());
      box->button(QMessageBox::No)->click();  // the save box stays
      stage = kAnswered;
    } else if (auto* dialog = qobject_cast<QFileDialog*>(modal);
               dialog && dialog->isVisible() && (stage == kAccept || stage == kAnswered)) {
      // Queued: the question the save box asks runs an event loop of its own.
      QMetaObject::invokeMethod(dialog, stage == kAccept ? "accept" : "reject",
                                Qt::QueuedConnection);
      stage = stage == kAccept ? kAsked : kDone;
    }
  });
  answer.start(10);
  EXPECT_FALSE(ui.SaveFileDialog(FileDialogRequest{{}, "Games|*.zot", there, kOverwritePrompt}));
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_TRUE(questions[0].contains("Game.zot")) << questions[0].toStdString();
}

// Two window models with the same form name: the registry tells them apart by their type.
struct FirstModel final : DialogModel {
  const char* Name() const override { return "Twin"; }
  int runs = 0;
};
struct SecondModel final : DialogModel {
  const char* Name() const override { return "Twin"; }
};

class FirstView final : public QWidget {
 public:
  explicit FirstView(FirstModel& model) : model_(model) {}
  void Run() {
    ++model_.runs;
    model_.closed = true;
  }

 private:
  FirstModel& model_;
};

// Each wait below returns only by what it is about; a fault shows as a hang that the test's
// time limit ends.
TEST(EventWaitsOfTheUi, EndOnTheirTimeOutOrOnAWakeFromAnyThread) {
  QtUi ui;
  // Nothing comes: the time-out ends the wait.
  ui.WaitForEvents(std::chrono::milliseconds(1));

  // A Wake made before the wait began is not lost.
  ui.Wake();
  ui.WaitForEvents(std::chrono::hours(1));

  // A worker's Wake ends the wait of the window's thread.
  for (int i = 0; i < 3; ++i) {
    std::thread worker([&ui] { ui.Wake(); });
    ui.WaitForEvents(std::chrono::hours(1));
    worker.join();
  }

  // An event ends the wait, and runs in it.
  bool ran = false;
  QTimer::singleShot(0, [&ran] { ran = true; });
  while (!ran) ui.WaitForEvents(std::chrono::hours(1));
}

TEST(WindowViewRegistry, FindsTheViewByTheModelsTypeAndEndsAModelWithoutOne) {
  QtUi ui;
  ui.views.Register<FirstModel, FirstView>();
  FirstModel first;
  SecondModel second;
  ui.RunModal(first);
  EXPECT_EQ(first.runs, 1);
  EXPECT_TRUE(first.closed);
  ui.RunModal(second);  // no view of its kind: ends at once, as if cancelled
  EXPECT_TRUE(second.closed);

  ui.ShowModeless(first);
  ASSERT_NE(ui.ViewOf(first), nullptr);
  EXPECT_TRUE(ui.ViewOf(first)->Widget().isVisible());
  EXPECT_EQ(ui.ViewOf(second), nullptr);
  ui.Hide(first);
  EXPECT_FALSE(ui.ViewOf(first)->Widget().isVisible());
  EXPECT_TRUE(first.closed);
}

}  // namespace
}  // namespace merro::qt
