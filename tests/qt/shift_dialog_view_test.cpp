// The Shift dialog's view shows its model's captions, forwards its boxes and buttons, and ends
// with Close or Escape.
#include "frontend/shift_dialog_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

#include "frontend/qt_ui.h"

namespace merro::qt {
namespace {

// Drives the real dialog window through its modal loop and checks both the widgets and the model
// behind them. The constructor presets the model and records every apply as text in `applied`. Run
// queues a test's steps, opens the dialog and returns once it has closed, so checks after Run see
// the final state.
class ShiftDialogViewTest : public ::testing::Test {
 protected:
  ShiftDialogViewTest() {
    InstallShiftDialogView(ui);
    model.levelt.SetCaption("7");
    model.form.Move(40, 50);
    model.onApply = [this] {
      applied.push_back(model.levelt.Caption() + " by " + model.shiftt.Caption());
    };
  }

  // Runs the dialog with `act` done on its view once it is up.
  void Run(std::function<void(ShiftDialogView&)> act) {
    bool acted = false;
    // Queued before RunModal because that call blocks; the timer fires inside the dialog's own
    // event loop.
    QTimer::singleShot(0, [this, act, &acted] {
      acted = true;
      auto* view = dynamic_cast<ShiftDialogView*>(QApplication::activeModalWidget());
      ASSERT_NE(view, nullptr);
      act(*view);
      // Steps that leave the dialog open would otherwise keep RunModal from returning.
      if (view->isVisible()) view->CloseButton().click();
    });
    ui.RunModal(model);
    // Without this, a run whose steps never executed would pass unnoticed.
    EXPECT_TRUE(acted);
    EXPECT_TRUE(model.closed);
  }

  QtUi ui;
  ShiftDialog model;
  std::vector<std::string> applied;
};

TEST_F(ShiftDialogViewTest, ShowsItsCaptionsWithTheLevelSelectedAndApplyOff) {
  Run([](ShiftDialogView& view) {
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Shift Logs"));
    EXPECT_TRUE(view.isModal());
    EXPECT_FALSE(view.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(view.Explanation().text(),
              QStringLiteral("Enter the first level and shift. (If the shift is negative, "
                             "overlaping old logs will be deleted)."));
    EXPECT_EQ(view.LevelBox().text(), QStringLiteral("7"));
    EXPECT_EQ(view.LevelBox().selectedText(), QStringLiteral("7"));
    EXPECT_EQ(view.LevelBox().maxLength(), 5);
    EXPECT_EQ(view.ShiftBox().maxLength(), 6);
    EXPECT_EQ(view.ApplyButton().text(), QStringLiteral("Apply"));
    EXPECT_EQ(view.CloseButton().text(), QStringLiteral("Close"));
    EXPECT_TRUE(view.ApplyButton().isDefault());
    EXPECT_FALSE(view.ApplyButton().isEnabled());
    // The place the constructor gave the model's form.
    EXPECT_EQ(view.pos(), QPoint(40, 50));
  });
}

TEST_F(ShiftDialogViewTest, TypingEnablesApplyWhichRunsOnceAndTurnsOff) {
  Run([this](ShiftDialogView& view) {
    QTest::keyClicks(&view.ShiftBox(), "-2");
    EXPECT_TRUE(view.ApplyButton().isEnabled());
    view.ApplyButton().click();
    // The preset level 7 and the typed -2, read back from the model, so the keystrokes had reached
    // it.
    EXPECT_EQ(applied, std::vector<std::string>{"7 by -2"});
    EXPECT_FALSE(view.ApplyButton().isEnabled());
    EXPECT_TRUE(view.isVisible());  // the dialog stays open after Apply
    // The key goes to a box, not the dialog, yet must still close it.
    QTest::keyClick(&view.LevelBox(), Qt::Key_Escape);
    EXPECT_FALSE(view.isVisible());
  });
  // Counted again after closing: Escape must not apply a second time.
  EXPECT_EQ(applied.size(), 1u);
}

}  // namespace
}  // namespace merro::qt
