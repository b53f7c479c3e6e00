// Insert Before, Insert After and Delete: the working copy's bytes, the place of the current
// level, the refusals and questions, and the logs that follow level edits.
#include <gtest/gtest.h>

#include "editor/editor_messages.h"
#include "editor/level_insert_delete.h"
#include "support/editor_fixture.h"

namespace merro {
namespace {

// Runs InsertLevel and DeleteLevel on a small game opened as the working copy, then compares the
// file's bytes with a game built from the expected records. OpenWorkingCopy and LoadAt choose the
// current level; the Insert and Delete helpers pass the fixture's place, level and TimeByte to the
// call, and the tests read the new current level back from them. Refusals and questions are
// checked through the messages that ui collects, with answers scripted beforehand where a test
// needs them. A recorder of log calls shows which level numbers an edit shifts or deletes.
class InsertDeleteTest : public EditorTest {
 protected:
  // Three distinguishable levels of different sizes.
  std::vector<uint8_t> A = LevelRecord(Box(3, 3, 0, 6), 1);
  // The second argument is the level's time byte. It differs in the three records, so TimeByte
  // alone tells which of them was loaded.
  std::vector<uint8_t> B = LevelRecord(Box(4, 3, 0, 8), 2);
  std::vector<uint8_t> C = LevelRecord(Box(5, 4, 1), 3);
  // Steps over number - 1 records of the open file, so PosOf(3) takes two steps. It reads the file
  // as it is at the call: after an edit the same number can give another position, so the expected
  // place has to be computed after the edit, not before.
  int64_t PosOf(int number) {
    int64_t pos = kFirstLevelPos;
    for (int i = 1; i < number; ++i) pos = NextRecordPos(files, kGameHandle, pos);
    return pos;
  }
  EditOutcome Insert(InsertSide side, const std::string& x = "6", const std::string& y = "4",
                     LevelLogs* logs = nullptr) {
    return InsertLevel(ui, copy, side, place, level, TimeByte, x, y, logs);
  }
  // Passing logs changes the wording of the question as well as the work done, so tests that
  // compare the text must know which form they asked for.
  EditOutcome Delete(LevelLogs* logs = nullptr) {
    return DeleteLevel(ui, copy, place, level, TimeByte, logs);
  }
};

// Keeps the arguments of the calls in order, so a test can compare which numbers moved and by how
// much. With deletable false, DeleteLevelLogs still notes the level and then reports failure.
struct RecordingLogs final : LevelLogs {
  std::vector<std::pair<int, int>> renumbered;
  std::vector<int> deleted;
  bool deletable = true;
  void RenumberLogs(int first, int shift) override { renumbered.push_back({first, shift}); }
  bool DeleteLevelLogs(int level) override {
    deleted.push_back(level);
    return deletable;
  }
};

TEST_F(InsertDeleteTest, InsertBeforeTheOnlyLevelTakesItsNumber) {
  OpenWorkingCopy(GameBytes({A}, "SECRET12"));
  ASSERT_EQ(Insert(InsertSide::Before, "6", "4"), EditOutcome::Done);
  // The typed size, the time of the level that was current.
  const auto added = LevelRecord(Box(6, 4), 1);
  EXPECT_EQ(WorkBytes(), GameBytes({added, A}, "SECRET12"));
  // The new record sits where A began, so the position and number stay and just the count grows,
  // from 1 to 2.
  EXPECT_EQ(place, (EditorPosition{kFirstLevelPos, 1, 2}));
  EXPECT_EQ(grid, GridOf(Box(6, 4)));
  EXPECT_FALSE(HasPreviousLevel(place.LevelPos));
  EXPECT_TRUE(HasNextLevel(files, place.LevelPos));
  EXPECT_FALSE(ScratchLeft());
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(InsertDeleteTest, InsertAfterTheLastLevelBecomesLastAndCurrent) {
  OpenWorkingCopy(GameBytes({A, B}));
  LoadAt(PosOf(2));
  // Fractions follow the size rule: 3.5 - 1 = 2.5 rounds to the even 2, giving 3 columns, and 4.5
  // - 1 = 3.5 rounds to 4, giving 5 rows.
  ASSERT_EQ(Insert(InsertSide::After, "3.5", "4.5"), EditOutcome::Done);
  const auto added = LevelRecord(Box(3, 5), 2);
  EXPECT_EQ(WorkBytes(), GameBytes({A, B, added}));
  EXPECT_EQ(place, (EditorPosition{PosOf(3), 3, 3}));
  EXPECT_TRUE(HasPreviousLevel(place.LevelPos));
  EXPECT_FALSE(HasNextLevel(files, place.LevelPos));
}

TEST_F(InsertDeleteTest, InsertInTheMiddleOnBothSides) {
  OpenWorkingCopy(GameBytes({A, B, C}));
  LoadAt(PosOf(2));
  ASSERT_EQ(Insert(InsertSide::After), EditOutcome::Done);
  const auto added = LevelRecord(Box(6, 4), 2);
  EXPECT_EQ(WorkBytes(), GameBytes({A, B, added, C}));
  // The inserted level is current now, so the next insert works from number 3 and not from B.
  EXPECT_EQ(place, (EditorPosition{PosOf(3), 3, 4}));
  // The new level's time is the current one's: here the inserted level's 2.
  ASSERT_EQ(Insert(InsertSide::Before, "3", "3"), EditOutcome::Done);
  EXPECT_EQ(WorkBytes(), GameBytes({A, B, LevelRecord(Box(3, 3), 2), added, C}));
  EXPECT_EQ(place, (EditorPosition{PosOf(3), 3, 5}));
}

TEST_F(InsertDeleteTest, InsertRefusesSingleGateAndBadSizeWithoutChanges) {
  Rows gated = Box(5, 5);
  // One gate cell without its partner. The check concerns the level being left, so both sides are
  // refused, and the message names the side that was asked for.
  gated[2][2] = 21;
  const auto bytes = GameBytes({LevelRecord(gated), B});
  OpenWorkingCopy(bytes);
  const Grid before = grid;
  EXPECT_EQ(Insert(InsertSide::Before), EditOutcome::Refused);
  EXPECT_EQ(Insert(InsertSide::After), EditOutcome::Refused);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_NE(ui.messages[0].text.find("Level 1 has only one violet gate."), std::string::npos);
  EXPECT_NE(ui.messages[0].text.find("insert before this level"), std::string::npos);
  EXPECT_NE(ui.messages[1].text.find("insert after this level"), std::string::npos);

  // B has no gates, so the gate check passes and the refusal that follows comes from the size.
  LoadAt(PosOf(2));
  ui.messages.clear();
  EXPECT_EQ(Insert(InsertSide::After, "2", "10"), EditOutcome::Refused);
  EXPECT_EQ(ui.MessageTexts(),
            std::vector<std::string>{"Columns or rows should be between 3 and 180 (Inclusive)."});
  // Compared once at the end, this covers the two gate refusals as well as the size refusal.
  EXPECT_EQ(WorkBytes(), bytes);
  EXPECT_EQ(place, (EditorPosition{PosOf(2), 2, 2}));
}

// A game of many tiny levels stands in for a large one: 32599 levels of 3 x 3 are 456 KB.
TEST_F(InsertDeleteTest, TheGameTakesAtMost32600Levels) {
  const auto tiny = LevelRecord(Box(3, 3));
  // The eight header bytes come before the first record.
  std::vector<uint8_t> bytes(8, 0);
  for (int i = 0; i < kMaxEditorLevels - 1; ++i)
    bytes.insert(bytes.end(), tiny.begin(), tiny.end());
  OpenWorkingCopy(bytes);
  ASSERT_EQ(place.count, 32599);
  // Goes from 32599 to 32600, so the limit itself is still allowed and the first refusal comes one
  // insert later.
  ASSERT_EQ(Insert(InsertSide::After, "3", "3"), EditOutcome::Done);
  EXPECT_EQ(place.count, 32600);
  EXPECT_EQ(CountLevels(files, kGameHandle), 32600);
  const auto full = WorkBytes();
  EXPECT_EQ(Insert(InsertSide::Before, "3", "3"), EditOutcome::Refused);
  EXPECT_EQ(ui.messages, (std::vector<ShownMessage>{{editor_text::kMaximumLevels, Buttons::Ok,
                                                     Icon::Exclamation, "Maximum"}}));
  EXPECT_EQ(WorkBytes(), full);
  EXPECT_EQ(place.count, 32600);
}

TEST_F(InsertDeleteTest, TheOnlyLevelCannotBeDeleted) {
  const auto bytes = GameBytes({A});
  OpenWorkingCopy(bytes);
  // The refusal comes in place of the question: the list below holds one message, and it has just
  // an Ok button.
  EXPECT_EQ(Delete(), EditOutcome::Refused);
  EXPECT_EQ(ui.messages,
            (std::vector<ShownMessage>{{"This is the only level in this game. It can't be deleted",
                                        Buttons::Ok, Icon::Exclamation, "Can't Delete"}}));
  EXPECT_EQ(WorkBytes(), bytes);
}

TEST_F(InsertDeleteTest, DeleteAsksFirstAndNoKeepsTheLevel) {
  const auto bytes = GameBytes({A, B});
  OpenWorkingCopy(bytes);
  ui.answers = {Answer::No};
  EXPECT_EQ(Delete(), EditOutcome::Refused);
  EXPECT_EQ(ui.messages,
            (std::vector<ShownMessage>{{"Are you sure that you want to delete this level ?",
                                        Buttons::YesNo, Icon::Question, "Merro Zot"}}));
  EXPECT_EQ(WorkBytes(), bytes);
}

TEST_F(InsertDeleteTest, DeleteOfTheFirstShowsTheNextUnderItsNumber) {
  OpenWorkingCopy(GameBytes({A, B}, "HEADER!!"));
  // No answer is scripted here, and the question still counts as agreed to.
  ASSERT_EQ(Delete(), EditOutcome::Done);
  EXPECT_EQ(WorkBytes(), GameBytes({B}, "HEADER!!"));
  EXPECT_EQ(place, (EditorPosition{kFirstLevelPos, 1, 1}));
  // Grid, TimeByte and place must all be reloaded from B. Values left over from A would be written
  // into B's record by a later edit.
  EXPECT_EQ(grid, GridOf(Box(4, 3, 0, 8)));
  EXPECT_EQ(TimeByte, 2);
  EXPECT_FALSE(HasPreviousLevel(place.LevelPos));
  EXPECT_FALSE(HasNextLevel(files, place.LevelPos));
}

TEST_F(InsertDeleteTest, DeleteOfTheLastShowsTheOneBefore) {
  OpenWorkingCopy(GameBytes({A, B, C}));
  LoadAt(PosOf(3));
  ASSERT_EQ(Delete(), EditOutcome::Done);
  EXPECT_EQ(WorkBytes(), GameBytes({A, B}));
  // No level follows the deleted one, so the number drops from 3 to 2.
  EXPECT_EQ(place, (EditorPosition{PosOf(2), 2, 2}));
  EXPECT_EQ(grid, GridOf(Box(4, 3, 0, 8)));
  EXPECT_EQ(TimeByte, 2);
  // And in the middle: the following level moves up to the current number.
  ui.messages.clear();
  OpenWorkingCopy(GameBytes({A, B, C}));
  LoadAt(PosOf(2));
  ASSERT_EQ(Delete(), EditOutcome::Done);
  EXPECT_EQ(WorkBytes(), GameBytes({A, C}));
  // Here the number stays 2, because C slides into the place that B had. TimeByte 3 confirms that
  // C was loaded.
  EXPECT_EQ(place, (EditorPosition{PosOf(2), 2, 2}));
  EXPECT_EQ(TimeByte, 3);
}

TEST_F(InsertDeleteTest, DeleteNeedsNoGateCheck) {
  Rows gated = Box(5, 5);
  // A single gate that would stop an insert does not matter here, since the level that holds it is
  // the one removed.
  gated[2][2] = 18;
  OpenWorkingCopy(GameBytes({LevelRecord(gated), B}));
  EXPECT_EQ(Delete(), EditOutcome::Done);
  EXPECT_EQ(WorkBytes(), GameBytes({B}));
}

TEST_F(InsertDeleteTest, LogsFollowInsertAndDelete) {
  OpenWorkingCopy(GameBytes({A, B, C}));
  LoadAt(PosOf(2));
  RecordingLogs logs;
  ASSERT_EQ(Insert(InsertSide::Before, "3", "3", &logs), EditOutcome::Done);
  ASSERT_EQ(Insert(InsertSide::After, "3", "3", &logs), EditOutcome::Done);
  // Inserting before level 2 moves the logs from 2 on up by one. The new level is then current as
  // number 2, so inserting after it moves those from 3 on.
  EXPECT_EQ(logs.renumbered, (std::vector<std::pair<int, int>>{{2, 1}, {3, 1}}));

  logs.renumbered.clear();
  ASSERT_EQ(Delete(&logs), EditOutcome::Done);
  EXPECT_EQ(ui.messages.back().text,
            "Are you sure that you want to delete this level and it's logs (if any exist) ?");
  EXPECT_EQ(logs.deleted, std::vector<int>{3});
  // Level 3 was current after the second insert. Its own logs are deleted, and those from 4 on
  // move down by one to close the gap.
  EXPECT_EQ(logs.renumbered, (std::vector<std::pair<int, int>>{{4, -1}}));
}

TEST_F(InsertDeleteTest, FailedLogDeletionAsksWhetherToDeleteTheLevelAlone) {
  const auto bytes = GameBytes({A, B});
  OpenWorkingCopy(bytes);
  RecordingLogs logs;
  logs.deletable = false;
  // The first answer agrees to the delete, the second declines to go on after the logs could not
  // be deleted.
  ui.answers = {Answer::Yes, Answer::No};
  EXPECT_EQ(Delete(&logs), EditOutcome::Refused);
  EXPECT_EQ(ui.messages.back().text, editor_text::kLogTempFailed);
  EXPECT_EQ(WorkBytes(), bytes);
  EXPECT_FALSE(ScratchLeft());
  EXPECT_TRUE(logs.renumbered.empty());

  ui.answers = {Answer::Yes, Answer::Yes};
  EXPECT_EQ(Delete(&logs), EditOutcome::Done);
  EXPECT_EQ(WorkBytes(), GameBytes({B}));
  // Even when the level goes, the logs keep their numbers: after a failed log deletion no
  // renumbering is requested.
  EXPECT_TRUE(logs.renumbered.empty());
}

}  // namespace
}  // namespace merro
