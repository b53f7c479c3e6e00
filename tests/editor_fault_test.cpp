// A disk that is full or a directory that is write protected, met by Apply Size, Insert, Delete
// and Save: each leaves the working copy, the level and the game file as they were, and says why.
// The faults are real ones of the kernel (see support/file_faults.h), so they hold as root too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

#include "editor/editor_messages.h"
#include "editor/level_insert_delete.h"
#include "editor/level_properties.h"
#include "editor/save_game.h"
#include "platform/replace_file.h"
#include "support/editor_fixture.h"
#include "support/file_faults.h"
#include "support/killed_writer.h"

namespace merro {
namespace {

enum class Fault { NoSpace, NoPermission };

// Turns the fault on in `directory` for its lifetime; `limit` is the largest file it lets grow.
class FaultOn {
 public:
  FaultOn(Fault fault, const std::string& directory, rlim_t limit) {
    if (fault == Fault::NoSpace) {
      size_ = std::make_unique<ScopedFileSizeLimit>(limit);
    } else {
      readOnly_ = std::make_unique<ScopedReadOnlyDirectory>(directory);
      checks_ = std::make_unique<ScopedPermissionChecks>();
    }
  }
  static std::string Reason(Fault fault) {
    return fault == Fault::NoSpace ? "File too large" : "Permission denied";
  }

 private:
  std::unique_ptr<ScopedFileSizeLimit> size_;
  std::unique_ptr<ScopedReadOnlyDirectory> readOnly_;
  std::unique_ptr<ScopedPermissionChecks> checks_;
};

// The edits that rebuild the working copy around a record of a new size.
enum class Change { ApplySize, InsertBefore, InsertAfter, Delete };

class RebuildTest : public EditorTest {
 protected:
  // Runs `change` on the level loaded: a size of 12 x 12, or a new level of 5 x 5.
  EditOutcome Rebuild(Change change) {
    switch (change) {
      case Change::ApplySize:
        return ApplySize(ui, copy, place, level, TimeByte, "12", "12");
      case Change::InsertBefore:
        return InsertLevel(ui, copy, InsertSide::Before, place, level, TimeByte, "5", "5");
      case Change::InsertAfter:
        return InsertLevel(ui, copy, InsertSide::After, place, level, TimeByte, "5", "5");
      case Change::Delete:
        return DeleteLevel(ui, copy, place, level, TimeByte);
    }
    return EditOutcome::Failed;
  }
};

struct FaultCase {
  Change change;
  Fault fault;
};

class RebuildFault : public RebuildTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(RebuildFault, WorkingCopyAndLevelStayAsTheyWere) {
  const auto [change, fault] = GetParam();
  Rows rows = Box(10, 10);
  rows[4][4] = 1;
  const auto bytes = GameBytes(
      {LevelRecord(Box(10, 10)), LevelRecord(rows, 8), LevelRecord(Box(10, 10, 2))}, "ABCDEFGH");
  OpenWorkingCopy(bytes);
  LoadAt(kFirstLevelPos + 105);
  const EditorPosition before = place;
  const Grid gridBefore = grid;
  const uint8_t timeBefore = TimeByte;

  EditOutcome outcome = EditOutcome::Done;
  {
    // Every new working copy is larger than 150 bytes; the old one stays readable.
    FaultOn on(fault, dir.File("work"), 150);
    outcome = Rebuild(change);
  }
  EXPECT_EQ(outcome, EditOutcome::Failed);
  EXPECT_EQ(WorkBytes(), bytes);
  EXPECT_EQ(place, before);
  EXPECT_EQ(grid, gridBefore);
  EXPECT_EQ(TimeByte, timeBefore);
  EXPECT_FALSE(ScratchLeft());
  EXPECT_EQ(ui.busyDepth, 0);
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back(),
            (ShownMessage{copy.WorkingCopyPath + "\r" + editor_text::kWorkingCopyFailed + "\r" +
                              FaultOn::Reason(fault),
                          Buttons::Ok, Icon::Exclamation, "Merro Zot"}));
  // The working copy is still open and whole; the same change goes through afterwards.
  EXPECT_EQ(CountLevels(files, kGameHandle), 3);
  if (change == Change::ApplySize || change == Change::Delete) {
    EXPECT_EQ(Rebuild(change), EditOutcome::Done);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRebuild, RebuildFault,
                         ::testing::Values(FaultCase{Change::ApplySize, Fault::NoSpace},
                                           FaultCase{Change::ApplySize, Fault::NoPermission},
                                           FaultCase{Change::InsertBefore, Fault::NoSpace},
                                           FaultCase{Change::InsertBefore, Fault::NoPermission},
                                           FaultCase{Change::InsertAfter, Fault::NoSpace},
                                           FaultCase{Change::InsertAfter, Fault::NoPermission},
                                           FaultCase{Change::Delete, Fault::NoSpace},
                                           FaultCase{Change::Delete, Fault::NoPermission}));

// The writes in place (Clear, the time box) on a disk that refuses them: nothing changes.
class InPlaceFault : public EditorTest {};

TEST_F(InPlaceFault, ClearAndTimeCommitLeaveTheLevelAsItWas) {
  const auto bytes =
      GameBytes({LevelRecord(Box(10, 10)), LevelRecord(Box(10, 10, 3), 8)}, "ABCDEFGH");
  OpenWorkingCopy(bytes);
  LoadAt(kFirstLevelPos + 105);
  const Grid before = grid;
  EditOutcome cleared = EditOutcome::Done;
  TimeCommit time;
  {
    ScopedFileSizeLimit full(100);  // the second level lies beyond
    cleared = ClearLevel(ui, copy, place.LevelPos, level, TimeByte);
    time = CommitTime(ui, copy, place.LevelPos, "7", TimeByte);
  }
  EXPECT_EQ(cleared, EditOutcome::Failed);
  EXPECT_EQ(grid, before);
  EXPECT_EQ(time.TimeByte, 8);
  EXPECT_EQ(time.text, "2");
  EXPECT_EQ(WorkBytes(), bytes);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, copy.WorkingCopyPath + "\r" + editor_text::kWorkingCopyFailed +
                                     "\r" + editor_text::kWriteFailed);
}

class SaveFault : public EditorTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(SaveFault, OldGameStaysWholeAndTheAuthorIsToldWhy) {
  const Fault fault = GetParam();
  OpenWorkingCopy(GameBytes({LevelRecord(Box(12, 12)), LevelRecord(Box(12, 12, 3))}));
  const std::vector<uint8_t> old = GameBytes({LevelRecord(Box(5, 5, 1))}, "OLDHEADR");
  const std::string game = dir.Write("games/game.zot", old);
  SaveState state;
  state.GamePath = game;
  state.named = true;
  state.unsavedChanges = true;
  const SaveState before = state;
  const std::string password = "Secret12", edited = game;
  bool saved = true;
  {
    FaultOn on(fault, dir.File("games"), 200);
    saved = SaveGame(ui, copy, SaveCommand::Save, SaveInputs{password, grid, 1, 2, edited}, state);
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(dir.Read("games/game.zot"), old);
  EXPECT_EQ(ui.messages,
            (std::vector<ShownMessage>{
                {game + "\r" + editor_text::kCannotSave + "\r" + FaultOn::Reason(fault),
                 Buttons::Ok, Icon::Exclamation, "Merro Zot"}}));
  EXPECT_TRUE(state.saveFailed);
  EXPECT_EQ(state.GamePath, before.GamePath);
  EXPECT_TRUE(state.unsavedChanges);
  EXPECT_FALSE(state.reopenAtFirstLevel);
  EXPECT_EQ(state.caption, before.caption);
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.File("games")))
    ++entries;
  EXPECT_EQ(entries, 1);  // no passing copy left beside the game
  EXPECT_EQ(files.PathOf(kGameHandle), copy.WorkingCopyPath);
  EXPECT_EQ(CountLevels(files, kGameHandle), 2);

  ui.messages.clear();
  EXPECT_TRUE(
      SaveGame(ui, copy, SaveCommand::Save, SaveInputs{password, grid, 1, 2, edited}, state));
  EXPECT_EQ(dir.Read("games/game.zot"), WorkBytes());
}

INSTANTIATE_TEST_SUITE_P(BothFaults, SaveFault,
                         ::testing::Values(Fault::NoSpace, Fault::NoPermission));

std::vector<std::string> Names(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A save and every rebuild of the working copy, killed with SIGKILL after each step of their
// writing: the game and the working copy are each the old file or the new one, and what is left
// beside them is what the next start removes (the scratch file, a dead save's temporary file).
using KilledWrite = RebuildTest;

TEST_F(KilledWrite, SaveLeavesTheOldGameOrTheNew) {
  const auto bytes = GameBytes({LevelRecord(Box(10, 10)), LevelRecord(Box(10, 10, 3))});
  const std::vector<uint8_t> oldGame = GameBytes({LevelRecord(Box(5, 5, 1))}, "OLDHEADR");
  for (const ReplaceStep killAt : kEveryReplaceStep) {
    SCOPED_TRACE(static_cast<int>(killAt));
    OpenWorkingCopy(bytes);
    const std::string game = dir.Write("games/game.zot", oldGame);
    SaveState state;
    state.GamePath = game;
    state.named = true;
    ASSERT_TRUE(KilledAt(killAt, [&](ReplaceObserver kill) {
      copy.writeObserver = std::move(kill);
      SaveGame(ui, copy, SaveCommand::Save, SaveInputs{"Secret12", grid, 1, 2, game}, state);
    }));
    if (killAt == ReplaceStep::Renamed) {
      EXPECT_EQ(dir.Read("games/game.zot"), WorkBytes());
    } else {
      EXPECT_EQ(dir.Read("games/game.zot"), oldGame);
    }
    RemoveStaleReplacements(game);
    EXPECT_EQ(Names(dir.File("games")), std::vector<std::string>{"game.zot"});
  }
}

TEST_F(KilledWrite, EveryRebuildLeavesTheOldWorkingCopyOrTheNew) {
  const auto bytes = GameBytes(
      {LevelRecord(Box(10, 10)), LevelRecord(Box(10, 10, 3)), LevelRecord(Box(10, 10, 2))});
  for (const Change change :
       {Change::ApplySize, Change::InsertBefore, Change::InsertAfter, Change::Delete}) {
    // The new working copy, made once without a kill, from the middle level.
    OpenWorkingCopy(bytes);
    LoadAt(NextRecordPos(files, kGameHandle, kFirstLevelPos));
    ASSERT_EQ(Rebuild(change), EditOutcome::Done);
    const auto rebuilt = WorkBytes();
    ASSERT_NE(rebuilt, bytes);
    for (const ReplaceStep killAt : kEveryReplaceStep) {
      // The working copy is not flushed to the disk (it does not outlive the run): no sync step.
      if (killAt == ReplaceStep::Synced) continue;
      SCOPED_TRACE(std::to_string(static_cast<int>(change)) + " killed at " +
                   std::to_string(static_cast<int>(killAt)));
      OpenWorkingCopy(bytes);
      LoadAt(NextRecordPos(files, kGameHandle, kFirstLevelPos));
      ASSERT_TRUE(KilledAt(killAt, [&](ReplaceObserver kill) {
        copy.writeObserver = std::move(kill);
        Rebuild(change);
      }));
      EXPECT_EQ(WorkBytes(), killAt == ReplaceStep::Renamed ? rebuilt : bytes);
      for (const std::string& name : Names(dir.File("work")))
        EXPECT_TRUE(name == "T~$emp0.zot" || name == "T~$emp2.zot") << name;
    }
  }
}

}  // namespace
}  // namespace merro
