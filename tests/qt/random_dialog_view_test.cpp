// The Random dialog's view shows its model's captions and states, forwards its boxes, buttons
// and check box, and stays the same hidden window from one opening to the next.
#include "frontend/random_dialog_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

#include "frontend/qt_ui.h"
#include "support/temp_dir.h"
#include "testing/scripted_random.h"

namespace merro::qt {
namespace {

class CountingHost final : public RandomLevelHost {
 public:
  void RedrawLevel() override { ++redraws; }
  void BringMainWindowToFront() override { ++fronts; }
  void LevelAccepted() override { ++accepted; }
  int redraws = 0;
  int fronts = 0;
  int accepted = 0;
};

// A 4 x 4 level (four inside cells) in a one-level working copy.
class RandomDialogViewTest : public ::testing::Test {
 protected:
  RandomDialogViewTest() {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) grid.Set(c, r, (r == 0 || c == 0 || r == 3 || c == 3) ? 8 : 1);
    std::vector<uint8_t> bytes(8, 0);
    bytes.insert(bytes.end(), {4, 4});
    for (int16_t k : grid.Cells()) bytes.push_back(static_cast<uint8_t>(k));
    bytes.insert(bytes.end(), {0, 4, 4});
    EXPECT_FALSE(files.Open(kGameHandle, dir.Write("copy.zot", bytes)));
    InstallRandomDialogView(ui);
  }

  // Runs the Random command with `act` done on the view once it is up.
  bool Run(std::function<void(RandomDialogView&)> act) {
    bool acted = false;
    QTimer::singleShot(0, [this, act, &acted] {
      acted = true;
      RandomDialogView* view = RandomView(ui);
      ASSERT_NE(view, nullptr);
      ASSERT_TRUE(view->isVisible());
      act(*view);
      // Whatever the steps left open is closed as the author would.
      if (view->isVisible()) view->CancelButton().click();
    });
    const bool kept = model.RunCommand();
    EXPECT_TRUE(acted);
    return kept;
  }

  TempDir dir;
  FileTable files;
  Grid grid{4, 4};
  int64_t levelPos = 9;
  uint8_t timeByte = 0;
  QtUi ui;
  ScriptedRandom random;
  CountingHost host;
  RandomDialog model{ui, random, host, RandomLevelTarget{grid, files, levelPos, timeByte}};
};

TEST_F(RandomDialogViewTest, ShowsItsControlsInTwoColumnsWithTheirCaptions) {
  Run([&](RandomDialogView& view) {
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Random"));
    EXPECT_TRUE(view.isModal());
    EXPECT_FALSE(view.windowFlags() & Qt::WindowCloseButtonHint);
    const char* labels[] = {
        "Blocks:", "Walls:", "Arrows:", "Locks:", "Gates:", "Passers:", "Changers:", "Tools:"};
    const char* counts[] = {"5", "8", "4", "2", "0", "2", "3", "1"};
    for (int f = 0; f < kFamilies; ++f) {
      const auto family = static_cast<Family>(f);
      EXPECT_EQ(view.Label(family).text(), QString::fromLatin1(labels[f]));
      EXPECT_EQ(view.Box(family).text(), QString::fromLatin1(counts[f]));
      EXPECT_EQ(view.Box(family).maxLength(), 5);
      // Four boxes under each other in each column, the right column right of the left one.
      const auto first = static_cast<Family>(f < 4 ? 0 : 4);
      EXPECT_EQ(view.Box(family).x(), view.Box(first).x());
      if (f % 4) {
        EXPECT_GT(view.Box(family).y(), view.Box(static_cast<Family>(f - 1)).y());
      }
      EXPECT_LT(view.Label(family).geometry().right(), view.Box(family).x());
    }
    EXPECT_GT(view.Label(Family::Gates).x(), view.Box(Family::Blocks).geometry().right());
    EXPECT_GT(view.Panel().x(), view.Box(Family::Gates).geometry().right());
    EXPECT_GT(view.OkButton().x(), view.Panel().x());
    EXPECT_EQ(view.OkButton().text(), QStringLiteral("OK"));
    EXPECT_EQ(view.ApplyButton().text(), QStringLiteral("Apply"));
    EXPECT_EQ(view.CancelButton().text(), QStringLiteral("Cancel"));
    EXPECT_EQ(view.OnTop().text(), QStringLiteral("On Top"));
    EXPECT_LT(view.OkButton().y(), view.ApplyButton().y());
    EXPECT_LT(view.ApplyButton().y(), view.CancelButton().y());
    EXPECT_LT(view.CancelButton().y(), view.OnTop().y());
    EXPECT_FALSE(view.OkButton().isEnabled());
    EXPECT_FALSE(view.OnTop().isChecked());
  });
  EXPECT_FALSE(RandomView(ui)->isVisible());
}

TEST_F(RandomDialogViewTest, BoxesButtonsAndOnTopReachTheModel) {
  const Grid before = grid;
  RandomDialogView* first = nullptr;
  EXPECT_FALSE(Run([&](RandomDialogView& view) {
    first = &view;
    for (int f = 0; f < kFamilies; ++f) {
      QLineEdit& box = view.Box(static_cast<Family>(f));
      box.selectAll();
      QTest::keyClick(&box, Qt::Key_Delete);
    }
    EXPECT_EQ(model.Text8.Caption(), "");
    // Typed text is normalised when the box loses its focus, and by Enter, which applies.
    QTest::keyClicks(&view.Box(Family::Walls), "-1.5");
    EXPECT_EQ(model.Text2.Caption(), "-1.5");
    emit view.Box(Family::Walls).editingFinished();
    EXPECT_EQ(view.Box(Family::Walls).text(), QStringLiteral("1"));
    QTest::keyClicks(&view.Box(Family::Blocks), "2x");
    QTest::keyClick(&view.Box(Family::Blocks), Qt::Key_Return);
    EXPECT_EQ(view.Box(Family::Blocks).text(), QStringLiteral("2"));
    EXPECT_TRUE(view.OkButton().isEnabled());
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(host.fronts, 1);
    int blocks = 0, walls = 0;
    for (int r = 1; r < 3; ++r)
      for (int c = 1; c < 3; ++c) {
        blocks += IsBlock(grid.At(c, r));
        walls += IsWall(grid.At(c, r));
      }
    EXPECT_EQ(blocks, 2);
    EXPECT_EQ(walls, 1);

    view.OnTop().click();
    EXPECT_TRUE(model.Ontop.Checked());
    view.ApplyButton().click();
    EXPECT_EQ(host.fronts, 1);  // On Top keeps the dialog in front
    EXPECT_EQ(host.redraws, 2);
    view.CancelButton().click();
    EXPECT_FALSE(view.isVisible());
  }));
  EXPECT_EQ(grid, before);

  // The same window comes back with its counts and On Top; OK keeps the level.
  EXPECT_TRUE(Run([&](RandomDialogView& view) {
    EXPECT_EQ(&view, first);
    EXPECT_EQ(view.Box(Family::Blocks).text(), QStringLiteral("2"));
    EXPECT_TRUE(view.OnTop().isChecked());
    EXPECT_FALSE(view.OkButton().isEnabled());
    view.ApplyButton().click();
    view.OkButton().click();
  }));
  EXPECT_EQ(host.accepted, 1);
  EXPECT_NE(grid, before);
}

TEST_F(RandomDialogViewTest, EscapeAndTooManyElementsLeaveTheLevelAlone) {
  const Grid before = grid;
  model.Text1.SetCaption("5");  // five of four inside cells
  EXPECT_FALSE(Run([&](RandomDialogView& view) {
    // The message box is answered from a timer, since it runs its own loop.
    QTimer::singleShot(0, [] {
      if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    view.ApplyButton().click();
    EXPECT_FALSE(view.OkButton().isEnabled());
    EXPECT_TRUE(view.isVisible());
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(view.isVisible());
  }));
  EXPECT_EQ(grid, before);
  EXPECT_EQ(host.redraws, 1);  // Cancel's redraw only
}

}  // namespace
}  // namespace merro::qt
