// The Generate dialog's view: its family count rows stand as the Random dialog's do and each box
// carries what is typed into its own family's count.
#include "frontend/generate_dialog_view.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <functional>

#include "frontend/qt_ui.h"
#include "support/temp_dir.h"
#include "testing/scripted_random.h"

namespace merro::qt {
namespace {

class QuietHost final : public RandomLevelHost {
 public:
  void RedrawLevel() override {}
  void BringMainWindowToFront() override {}
  void LevelAccepted() override {}
};

// A 5 x 5 level of brick walls around floor in a one-level working copy.
class GenerateDialogViewTest : public ::testing::Test {
 protected:
  GenerateDialogViewTest() {
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) grid.Set(c, r, (r == 0 || c == 0 || r == 4 || c == 4) ? 7 : 0);
    std::vector<uint8_t> bytes(8, 0);
    bytes.insert(bytes.end(), {5, 5});
    for (int16_t k : grid.Cells()) bytes.push_back(static_cast<uint8_t>(k));
    bytes.insert(bytes.end(), {0, 5, 5});
    EXPECT_FALSE(files.Open(kGameHandle, dir.Write("copy.zot", bytes)));
    InstallGenerateDialogView(ui);
  }

  // Runs the Generate command with `act` done on the view once it is up; Cancel closes it.
  void Run(std::function<void(GenerateDialogView&)> act) {
    bool acted = false;
    QTimer::singleShot(0, [this, act, &acted] {
      acted = true;
      auto* view = ui.KeptView<GenerateDialogView>();
      ASSERT_NE(view, nullptr);
      ASSERT_TRUE(view->isVisible());
      act(*view);
      if (view->isVisible()) view->CancelButton().click();
    });
    EXPECT_FALSE(model.RunCommand({1, 2, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(acted);
  }

  TempDir dir;
  FileTable files;
  Grid grid{5, 5};
  int64_t levelPos = 9;
  uint8_t timeByte = 0;
  QtUi ui;
  ScriptedRandom random;
  QuietHost host;
  GenerateDialog model{ui, random, host, RandomLevelTarget{grid, files, levelPos, timeByte}};
};

TEST_F(GenerateDialogViewTest, EachFamilysBoxShowsAndTakesThatFamilysCount) {
  Run([&](GenerateDialogView& view) {
    const char* labels[] = {
        "Blocks:", "Walls:", "Arrows:", "Locks:", "Gates:", "Passers:", "Changers:", "Tools:"};
    for (int f = 0; f < kFamilies; ++f) {
      const auto family = static_cast<Family>(f);
      QLineEdit& box = view.Box(family);
      EXPECT_EQ(box.text(), f == 0 ? "1" : f == 1 ? "2" : "0") << labels[f];
      EXPECT_EQ(box.maxLength(), GenerateDialog::kMaxLength);
      // Two columns of four, each label left of its box, the rows 28 pixels apart.
      const QLineEdit& first = view.Box(static_cast<Family>(f / 4 * 4));
      EXPECT_EQ(box.x(), first.x()) << labels[f];
      EXPECT_EQ(box.y(), first.y() + f % 4 * 28) << labels[f];
      EXPECT_EQ(view.Label(family).text(), labels[f]);
      EXPECT_EQ(view.Label(family).y(), box.y()) << labels[f];
      EXPECT_LT(view.Label(family).geometry().right(), box.x()) << labels[f];

      // What is typed reaches this family's count alone, and leaving the box normalises it.
      box.selectAll();
      QTest::keyClicks(&box, QString::number(f + 3) + "x");
      EXPECT_EQ(model.Boxes[f].Caption(), std::to_string(f + 3) + "x") << labels[f];
      emit box.editingFinished();
      EXPECT_EQ(box.text(), QString::number(f + 3)) << labels[f];
    }
    EXPECT_EQ(model.Counts(), (FamilyCounts{3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_GT(view.Box(Family::Gates).x(), view.Box(Family::Blocks).x());
    EXPECT_GT(view.MovesBox().y(), view.Box(Family::Locks).y());
  });
}

}  // namespace
}  // namespace merro::qt
