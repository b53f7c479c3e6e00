// The working copy: made from a game or empty, rebuilt through the scratch file, discarded.
#include "game/working_copy.h"

#include <gtest/gtest.h>

#include "editor/level_edit.h"
#include "game/game_file.h"
#include "platform/files.h"
#include "support/program_fixture.h"

namespace merro {
namespace {

class WorkingCopyTest : public ProgramTest {
 protected:
  std::vector<uint8_t> Level(int fill, int size = 3) {
    std::vector<std::vector<int>> rows(size, std::vector<int>(size, 7));
    rows[1][1] = fill;
    return LevelRecord(rows);
  }
  // The editor's rebuild of the working copy: `removed` bytes at `pos` replaced by `record`.
  bool Rebuild(int64_t pos, int64_t removed, std::span<const uint8_t> record) {
    WorkingCopyFiles copy{p().files, p().game.WorkingCopyPath, p().game.ScratchPath};
    return RebuildWorkingCopy(ui, copy, pos, removed, record);
  }
};

TEST_F(WorkingCopyTest, CopyOfGameIsOpenOnHandleOneAndLeftoverIsReplaced) {
  const std::string game = dir.Write("game.zot", GameBytes({Level(1), Level(2)}));
  dir.Write("T~$emp0.zot", {1, 2, 3});  // a leftover from a run that did not end orderly
  ASSERT_FALSE(CreateWorkingCopy(p().files, p().game, game));
  EXPECT_EQ(p().files.PathOf(kGameHandle), p().game.WorkingCopyPath);
  EXPECT_EQ(CountLevels(p().files, kGameHandle), 2);

  ASSERT_FALSE(CreateWorkingCopy(p().files, p().game, ""));
  EXPECT_EQ(p().files.Length(kGameHandle), 0);
}

TEST_F(WorkingCopyTest, RebuildReplacesInsertsAndDeletesRecords) {
  const auto a = Level(1), b = Level(2, 4), c = Level(3, 5);
  const std::string game = dir.Write("game.zot", GameBytes({a, b}));
  ASSERT_FALSE(CreateWorkingCopy(p().files, p().game, game));

  // Replace the first record by a larger one.
  ASSERT_TRUE(Rebuild(kFirstLevelPos, static_cast<int64_t>(a.size()), c));
  EXPECT_EQ(dir.Read("T~$emp0.zot"), GameBytes({c, b}));
  // Insert before the second record, then delete the first.
  const int64_t afterC = kFirstLevelPos + static_cast<int64_t>(c.size());
  ASSERT_TRUE(Rebuild(afterC, 0, a));
  EXPECT_EQ(dir.Read("T~$emp0.zot"), GameBytes({c, a, b}));
  ASSERT_TRUE(Rebuild(kFirstLevelPos, static_cast<int64_t>(c.size()), {}));
  EXPECT_EQ(dir.Read("T~$emp0.zot"), GameBytes({a, b}));
  EXPECT_EQ(CountLevels(p().files, kGameHandle), 2);
  EXPECT_FALSE(FileExists(p().game.ScratchPath));
  // The game itself is untouched.
  EXPECT_EQ(dir.Read("game.zot"), GameBytes({a, b}));
}

TEST_F(WorkingCopyTest, RebuildOutsideTheFileChangesNothing) {
  const auto a = Level(1);
  ASSERT_FALSE(CreateWorkingCopy(p().files, p().game, dir.Write("game.zot", GameBytes({a}))));
  EXPECT_FALSE(Rebuild(kFirstLevelPos, 1000, {}));
  EXPECT_EQ(dir.Read("T~$emp0.zot"), GameBytes({a}));
  EXPECT_EQ(ui.messages.size(), 1u);  // the working-copy message
  EXPECT_FALSE(FileExists(p().game.ScratchPath));
}

TEST_F(WorkingCopyTest, DiscardClosesAndRemovesTheCopyAndLeavesTheGame) {
  const std::string game = dir.Write("game.zot", GameBytes({Level(1)}));
  ASSERT_FALSE(CreateWorkingCopy(p().files, p().game, game));
  DiscardWorkingCopy(p().files, p().game);
  EXPECT_FALSE(FileExists(p().game.WorkingCopyPath));
  EXPECT_FALSE(p().files.IsOpen(kGameHandle));
  EXPECT_EQ(dir.Read("game.zot"), GameBytes({Level(1)}));
}

}  // namespace
}  // namespace merro
