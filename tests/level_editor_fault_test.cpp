// The Level Editor when the disk or the directory refuses: a cell that cannot be written stays
// as it was on the board and in the level, and an editor that cannot make its working copy does
// not open and leaves the game open for play.
#include <gtest/gtest.h>

#include "support/file_faults.h"
#include "support/level_editor_fixture.h"

namespace merro {
namespace {

const std::vector<std::vector<int>> kSmall = {{7, 7, 7}, {7, 2, 7}, {7, 7, 7}};

using EditorFaults = LevelEditorTest;

TEST_F(EditorFaults, ACellTheWorkingCopyCannotTakeIsNotPlaced) {
  p().RunCommand("new");
  p().editor.tool.toolCode = 4;
  board.cells.clear();
  const std::vector<uint8_t> before = WorkingCopy();
  {
    ScopedFileSizeLimit full(100);  // the cell (13, 8) lies at byte 144
    p().BoardPress(1, 0, 13 * 25 + 5, 8 * 25 + 5);
    p().BoardPress(1, 0, 30, 30);  // byte 27 is still taken
  }
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_EQ(p().level.grid.At(13, 8), 0);
  EXPECT_EQ(board.cells.count({13, 8}), 0u);
  EXPECT_EQ(p().level.grid.At(1, 1), 4);
  std::vector<uint8_t> expected = before;
  expected[8 + 2 + 15 + 1] = 4;
  EXPECT_EQ(WorkingCopy(), expected);
}

TEST_F(EditorFaults, NoWorkingCopyNoEditorAndTheGameStaysOpen) {
  const std::string path = OpenGameOf({LevelRecord(kSmall)});
  for (const char* command : {"new", "editt"}) {
    ui.messages.clear();
    if (std::string(command) == "editt") TypePassword(kPassword);
    {
      ScopedReadOnlyDirectory readOnly(dir.Path());
      ScopedPermissionChecks checks;
      p().RunCommand(command);
    }
    EXPECT_FALSE(p().game.EditorOpen) << command;
    EXPECT_EQ(p().run.EditState, EditStateValue::None);
    ASSERT_EQ(ui.messages.size(), 1u) << command;
    EXPECT_EQ(ui.messages[0].text,
              "The Level Editor could not make its working copy of the game, so it can not "
              "open:\rPermission denied\r\rMake sure the disk is not full and the directory is "
              "not write protected.");
    EXPECT_EQ(ui.messages[0].icon, Icon::Critical);
    EXPECT_TRUE(p().game.GameOpen);
    EXPECT_EQ(p().files.PathOf(kGameHandle), path);
    EXPECT_TRUE(ui.modelessShown.empty());
    EXPECT_EQ(p().game.PasswordText, "");
  }
}

// A new game's working copy that cannot take the first level is a working copy not made: the
// editor does not open on a level that is not in it.
TEST_F(EditorFaults, ANewGameWhoseFirstLevelDoesNotFitOpensNoEditor) {
  const std::string path = OpenGameOf({LevelRecord(kSmall)});
  {
    ScopedFileSizeLimit full(20);  // the first level of 15 x 10 ends at byte 163
    p().RunCommand("new");
  }
  EXPECT_FALSE(p().game.EditorOpen);
  EXPECT_EQ(p().run.EditState, EditStateValue::None);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "The Level Editor could not make its working copy of the game, so it can not "
            "open:\r" +
                p().game.WorkingCopyPath +
                ": File too large\r\rMake sure the disk is not full and the directory is not "
                "write protected.");
  EXPECT_TRUE(p().game.GameOpen);
  EXPECT_EQ(p().files.PathOf(kGameHandle), path);
  EXPECT_TRUE(ui.modelessShown.empty());
}

}  // namespace
}  // namespace merro
