// Undo and redo of the Level Editor's edits: each kind of edit one step, the working copy's bytes
// after each, the unsaved-changes flag, the logs that follow edits, the single-gate check, and
// the history kept per level until the editor closes.
#include <gtest/gtest.h>

#include <functional>

#include "editor/edit_history.h"
#include "editor/random_dialog.h"
#include "game/main_window.h"
#include "support/edited_game_fixture.h"

namespace merro {
namespace {

constexpr int kLeft = 1, kRight = 2;

// The pixel of the middle of cell (c, r) on the board.
int At(int cell) { return 25 * cell + 12; }

class EditUndo : public EditedGameTest {
 protected:
  // A stroke with the left button from (c0, r) to (c1, r), one move per cell.
  void Stroke(int tool, int c0, int c1, int r, int button = kLeft) {
    p().editor.tool.toolCode = tool;
    p().BoardPress(button, 0, At(c0), At(r));
    for (int c = c0 + 1; c <= c1; ++c) p().BoardMove(button, 0, At(c), At(r));
    p().BoardRelease(button);
  }
  // Types `text` into a box of the editor (the view copies it and tells the key).
  void Type(Control& box, const std::string& text, std::optional<EditorEvent> key = {}) {
    box.SetCaption(text);
    if (key) Press(*key);
  }
  void Undo() { ASSERT_TRUE(p().RunCommand("Undo")); }
  void Redo() { ASSERT_TRUE(p().RunCommand("Redo")); }
  bool CanUndo() { return p().editor.window.Undo.Enabled(); }
  bool CanRedo() { return p().editor.window.Redo.Enabled(); }
};

TEST_F(EditUndo, EachKindOfEditIsOneStepThatUndoAndRedoPutThroughTheWorkingCopy) {
  struct Case {
    const char* name;
    std::function<void()> edit;
  };
  const Case cases[] = {
      {"stroke", [this] { Stroke(3, 1, 4, 2); }},
      {"erasing stroke", [this] { Stroke(3, 2, 3, 1, kRight); }},
      {"Clear", [this] { Press(EditorEvent::Clearrb); }},
      {"Cut", [this] { ASSERT_TRUE(p().RunCommand("Cut")); }},
      {"Paste resized",
       [this] {
         ShowLevel(2);
         ASSERT_TRUE(p().RunCommand("Copy"));
         Press(EditorEvent::Prev);
         ui.answers = {Answer::Yes};  // resize to the clipboard's level
         ASSERT_TRUE(p().RunCommand("Paste"));
       }},
      {"Apply Size",
       [this] {
         Type(p().editor.window.Xsize, "6");
         Type(p().editor.window.Ysize, "5");
         Press(EditorEvent::apply);
       }},
      {"time box",
       [this] {
         Type(p().editor.window.Time1, "2.5", EditorEvent::Time1Key);
         Press(EditorEvent::Time1LostFocus);
       }},
      {"Random",
       [this] {
         ui.dialogScripts["Random1"].push_back([](DialogModel& model) {
           auto& dialog = dynamic_cast<RandomDialog&>(model);
           ASSERT_TRUE(dialog.PressApply());
           dialog.PressOk();
         });
         Press(EditorEvent::Random);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    ui.messages.clear();
    EditGameOf({WalledLevel(9, 6, 1), WalledLevel(7, 5, 2), WalledLevel(5, 5, 4)});
    const auto before = WorkingRecords();
    const Grid shownBefore = p().level.grid;
    EXPECT_FALSE(CanUndo());
    c.edit();
    // The edit shows its level again (Paste went there and back).
    ASSERT_EQ(p().editor.levelShown, 1);
    const auto after = WorkingRecords();
    const Grid shownAfter = p().level.grid;
    ASSERT_NE(after, before);
    EXPECT_TRUE(CanUndo());
    EXPECT_FALSE(CanRedo());

    p().editor.unsavedChanges = false;
    Undo();
    EXPECT_EQ(WorkingRecords(), before);
    EXPECT_EQ(p().level.grid, shownBefore);
    EXPECT_TRUE(p().editor.unsavedChanges);
    EXPECT_EQ(p().editor.window.Xsize.Caption(), "9");
    EXPECT_EQ(p().editor.window.Time1.Caption(), "2");
    EXPECT_FALSE(CanUndo());
    EXPECT_TRUE(CanRedo());

    Redo();
    EXPECT_EQ(WorkingRecords(), after);
    EXPECT_EQ(p().level.grid, shownAfter);
    EXPECT_TRUE(CanUndo());
    EXPECT_FALSE(CanRedo());
    // Nothing to do again: the working copy stays.
    Redo();
    EXPECT_EQ(WorkingRecords(), after);
    // Going to the level and back reads what undo and redo wrote.
    Press(EditorEvent::Nextt);
    Press(EditorEvent::Prev);
    EXPECT_EQ(p().level.grid, shownAfter);
  }
}

TEST_F(EditUndo, AStrokeIsOneStepAndANewEditDropsWhatCouldBeRedone) {
  EditGameOf({WalledLevel(8, 5)});
  const Grid empty = p().level.grid;
  Stroke(1, 1, 6, 1);
  const Grid one = p().level.grid;
  Stroke(2, 1, 6, 2);
  const Grid two = p().level.grid;
  Undo();
  EXPECT_EQ(p().level.grid, one);
  Undo();
  EXPECT_EQ(p().level.grid, empty);
  Redo();
  EXPECT_EQ(p().level.grid, one);
  Stroke(4, 1, 1, 3);
  EXPECT_FALSE(CanRedo());
  Undo();
  EXPECT_EQ(p().level.grid, one);
  Redo();
  EXPECT_NE(p().level.grid, two);
  // A press on the border with no wall changes nothing and is no step.
  Undo();
  Undo();
  EXPECT_EQ(p().level.grid, empty);
  Stroke(1, 0, 0, 0);
  EXPECT_FALSE(CanUndo());
}

TEST_F(EditUndo, EachLevelKeepsItsHistoryUntilTheEditorCloses) {
  EditGameOf({WalledLevel(6, 4), WalledLevel(6, 4), WalledLevel(6, 4)});
  Stroke(1, 1, 1, 1);
  ShowLevel(2);
  EXPECT_FALSE(CanUndo());
  Stroke(2, 2, 2, 2);
  Press(EditorEvent::Prev);
  EXPECT_TRUE(CanUndo());
  Undo();
  EXPECT_EQ(p().level.grid.At(1, 1), 0);
  EXPECT_EQ(WorkingRecords()[1][2 + 2 * 6 + 2], 2);  // level 2's stroke stays

  // An inserted level moves the histories behind it; Insert itself is no step.
  Press(EditorEvent::InsertB);
  EXPECT_FALSE(CanUndo());
  EXPECT_FALSE(CanRedo());
  ShowLevel(2);
  EXPECT_TRUE(CanRedo());
  Press(EditorEvent::Nextt);
  ASSERT_TRUE(CanUndo());
  Undo();
  EXPECT_EQ(p().level.grid.At(2, 2), 0);
  // A deleted level takes its history along; the one behind it moves down.
  ui.answers = {Answer::Yes};
  Press(EditorEvent::Prev);
  Press(EditorEvent::Delt);
  EXPECT_EQ(p().editor.levelShown, 2);
  EXPECT_TRUE(CanRedo());

  // Save keeps the history; closing the editor drops it.
  Press(EditorEvent::Savee);
  ASSERT_FALSE(p().editor.saveFailed);
  EXPECT_TRUE(CanRedo());
  Press(EditorEvent::clos);
  ASSERT_FALSE(p().game.EditorOpen);
  ui.dialogScripts["Form1"].push_back([](DialogModel& model) {
    auto& dialog = dynamic_cast<PasswordDialog&>(model);
    dialog.Text1.SetCaption(kPassword);
    dialog.onOk();
  });
  ASSERT_TRUE(p().RunCommand("editt"));
  EXPECT_FALSE(CanUndo());
  EXPECT_FALSE(CanRedo());
  ShowLevel(2);
  EXPECT_FALSE(CanRedo());
}

TEST_F(EditUndo, UndoLeavesTheLogsAndLeavingTheLevelIsCheckedAsAfterAnyEdit) {
  auto gates = WalledLevel(7, 4);
  gates[1][1] = 18;
  gates[2][5] = 18;
  EditGameOf({gates, WalledLevel(7, 4)});
  SelectLog(LogText({{1, {{1, 1}}}, {2, {{2, 2}}}}));
  Press(EditorEvent::Clearrb);
  const std::string cleared = LogFile();
  EXPECT_EQ(cleared, LogText({{2, {{2, 2}}}}));
  Undo();
  EXPECT_EQ(p().level.grid, GridOf(gates));
  EXPECT_EQ(LogFile(), cleared);

  // Erasing one gate of two: the level cannot be left until undo brings it back.
  Stroke(0, 5, 5, 2, kRight);
  ui.messages.clear();
  Press(EditorEvent::Nextt);
  EXPECT_EQ(p().editor.levelShown, 1);
  EXPECT_EQ(ui.messages.size(), 1u);
  Undo();
  Press(EditorEvent::Nextt);
  EXPECT_EQ(p().editor.levelShown, 2);
  Press(EditorEvent::Prev);
  Redo();
  ui.messages.clear();
  Press(EditorEvent::Nextt);
  EXPECT_EQ(p().editor.levelShown, 1);
  EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(EditUndo, TheKeysFollowTheStateAndATestPlayTakesNoEditBack) {
  EditGameOf({WalledLevel(6, 4, 1)});
  const Control& undo = p().mero.Item(MenuId::Undo);
  p().MenuOpened("Level");
  EXPECT_FALSE(undo.Enabled());
  EXPECT_EQ(undo.Caption(), kUndoEditCaption);
  Press(EditorEvent::Clearrb);
  const auto cleared = WorkingRecords();
  p().MenuOpened("Level");
  EXPECT_TRUE(undo.Enabled());
  EXPECT_FALSE(p().mero.Item(MenuId::Redo).Enabled());

  Press(EditorEvent::play);
  ASSERT_TRUE(p().run.LevelActive);
  p().MenuOpened("Level");
  EXPECT_EQ(undo.Caption(), kUndoMoveCaption);
  Undo();
  EXPECT_EQ(WorkingRecords(), cleared);
  ASSERT_TRUE(p().RunCommand("stopp"));
  Press(EditorEvent::Undo);
  EXPECT_EQ(p().level.grid, GridOf(WalledLevel(6, 4, 1)));
}

TEST(EditHistoryTable, StepsBeyondTheLimitDropTheOldestAndAChangelessStepIsNone) {
  EditHistory history;
  LevelContent a{Grid(3, 3), 0};
  history.Record(1, a, a);
  EXPECT_FALSE(history.CanUndo(1));
  for (int i = 0; i < static_cast<int>(EditHistory::kMaxSteps) + 5; ++i)
    history.Record(1, LevelContent{Grid(3, 3), static_cast<uint8_t>(i)},
                   LevelContent{Grid(3, 3), static_cast<uint8_t>(i + 1)});
  int undone = 0;
  while (const EditStep* step = history.NextUndo(1)) {
    EXPECT_EQ(step->after.TimeByte, step->before.TimeByte + 1);
    history.Undone(1);
    ++undone;
  }
  EXPECT_EQ(undone, static_cast<int>(EditHistory::kMaxSteps));
  EXPECT_EQ(history.NextRedo(1)->before.TimeByte, 5);
}

}  // namespace
}  // namespace merro
