// The Level Editor's buttons on the program: the single-gate refusals before leaving, playing,
// inserting and saving, Apply Size and the time box, Insert and Delete at both ends with the
// displays they update, Save As of a new game, and the close question's Yes.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/go_dialog.h"
#include "support/level_editor_fixture.h"

namespace merro {
namespace {

// The three levels used here differ in width (3 for kSmall, 4 for kWide, 5 for kSingleGates), so
// the grid's width or the columns box alone tells which one is current. Rows run from top to
// bottom, so kWide is 4 columns by 3 rows and takes RecordSize(4, 3) bytes.
const std::vector<std::vector<int>> kSmall = {{7, 7, 7}, {7, 2, 7}, {7, 7, 7}};
const std::vector<std::vector<int>> kWide = {{6, 6, 6, 6}, {8, 9, 0, 8}, {7, 7, 7, 7}};
// One green gate and one blue gate: green, the lower code, is reported.
const std::vector<std::vector<int>> kSingleGates = {
    {7, 7, 7, 7, 7}, {7, 19, 0, 18, 7}, {7, 7, 7, 7, 7}};

// The middle of the expected refusal. It follows the colour's name directly, hence the leading
// space, and each ending in the case table brings its own space.
const char kRule[] =
    " gate. Gates (for any color) should be more than one gate (or no gate) because if a block "
    "entered a gate it should come out from an other one.";

using EditorButtons = LevelEditorTest;

// The level with the single gates stands between two others, so both Next and Previous have a
// level to go to and only the gate check can hold them back.
TEST_F(EditorButtons, ASingleGateKeepsTheAuthorOnTheLevel) {
  OpenGameOf({LevelRecord(kWide), LevelRecord(kSingleGates), LevelRecord(kSmall)});
  EditOpenGame();
  Press(EditorEvent::Nextt);
  ASSERT_EQ(w().level1.Caption(), "2");
  struct Case {
    EditorEvent press;
    const char* last;
  };
  const Case cases[] = {
      {EditorEvent::Nextt, " You can not move to the next level until you remove the single gate."},
      {EditorEvent::Prev,
       " You can not move to the previous level until you remove the single gate."},
      {EditorEvent::Go1, " You can not move to another level until you remove the single gate."},
      {EditorEvent::play, " Remove the single gates then try to play again."},
      {EditorEvent::InsertB,
       " You can not insert before this level until you remove the single gate."},
      {EditorEvent::InsertA,
       " You can not insert after this level until you remove the single gate."},
      {EditorEvent::Save_As, " Remove the single gates then try to save again."},
  };
  // Taken after the move to level 2, so an insert or a save that changed the file before refusing
  // would show in the comparison after the loop.
  const std::vector<uint8_t> before = WorkingCopy();
  for (const Case& c : cases) {
    // Emptied for each press, so that a size of 1 means this press gave exactly one refusal.
    ui.messages.clear();
    Press(c.press);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0],
              (ShownMessage{std::string("Level 2 has only one green") + kRule + c.last, Buttons::Ok,
                            Icon::Critical, "Single gates"}));
    EXPECT_EQ(w().level1.Caption(), "2");
    EXPECT_EQ(p().run.EditState, EditStateValue::Editing);
    EXPECT_EQ(p().editor.singleGateColour, 18);
  }
  EXPECT_TRUE(ui.modalRuns == std::vector<std::string>{"Form1"});  // no Go To was shown
  EXPECT_EQ(WorkingCopy(), before);
  EXPECT_TRUE(ui.saveRequests.empty());

  // Delete does not check: the level with the single gate goes.
  ui.answers = {Answer::Yes};
  // The level after the deleted one takes its place: a width of 3 is kSmall, where 5 would be the
  // gate level still there and 4 would be kWide.
  Press(EditorEvent::Delt);
  EXPECT_EQ(w().total.Caption(), "Number of levels : 2");
  EXPECT_EQ(p().level.grid.Width(), 3);
}

TEST_F(EditorButtons, ApplySizeKeepsTheInsideAndTheTimeBoxRoundsToQuarters) {
  std::vector<std::vector<int>> rows(6, std::vector<int>(6, 6));
  // The inside cells run from 5 at (1, 1) to 20 at (4, 4) with no value repeated, so a kept cell
  // can be told from a shifted one.
  for (int r = 1; r < 5; ++r)
    for (int c = 1; c < 5; ++c) rows[r][c] = r * 4 + c;
  OpenGameOf({LevelRecord(kSmall), LevelRecord(rows, 8)});
  EditOpenGame();
  Press(EditorEvent::Nextt);
  Type(w().Xsize, "4.5");  // 4.5 - 1 = 3.5 rounds to 4: five columns
  Type(w().Ysize, "3");
  board.clears = 0;
  Press(EditorEvent::apply);
  EXPECT_TRUE(p().editor.unsavedChanges);
  EXPECT_EQ(board.clears, 1);  // redrawn
  // Only row 1, columns 1 to 3 stay inside a level of 5 x 3, which keeps 5, 6 and 7. The ring is
  // written anew as 7 although it was 6 before, so of the two closing 7s in the middle row the
  // first is a kept cell and the second is the wall.
  const std::vector<std::vector<int>> resized = {{7, 7, 7, 7, 7}, {7, 5, 6, 7, 7}, {7, 7, 7, 7, 7}};
  // All records are compared, since the smaller size shortens the record of level 2 and level 1
  // before it must come through unchanged.
  EXPECT_EQ(WorkingRecords(),
            (std::vector<std::vector<uint8_t>>{LevelRecord(kSmall), LevelRecord(resized, 8)}));
  EXPECT_EQ(w().level1.Caption(), "2");
  EXPECT_FALSE(w().Nextt.Enabled());

  ui.messages.clear();
  // Time is stored in quarter minutes: 1.13 x 4 = 4.52 rounds to 5, which the box then shows as
  // 1.25.
  Type(w().Time1, "1.13", EditorEvent::Time1Key);
  Press(EditorEvent::Time1LostFocus);
  EXPECT_EQ(w().Time1.Caption(), "1.25");
  EXPECT_EQ(p().game.TimeByte, 5);
  EXPECT_EQ(WorkingRecords().at(1), LevelRecord(resized, 5));
  EXPECT_EQ(ui.MessageTexts(),
            (std::vector<std::string>{"Time for this level will be rounded to 1.25"}));

  // An invalid size changes nothing.
  ui.messages.clear();
  Type(w().Xsize, "181");
  Press(EditorEvent::apply);
  EXPECT_EQ(ui.MessageTexts(),
            (std::vector<std::string>{"Columns or rows should be between 3 and 180 (Inclusive)."}));
  EXPECT_EQ(WorkingRecords().at(1), LevelRecord(resized, 5));
}

// Next has to commit the typed time while level 1 is still current; committed after the move it
// would land on level 2. 70 minutes would be 280 quarters, more than a byte can hold, so the level
// gets 0 and a message.
TEST_F(EditorButtons, ATimeTypedIsCommittedOnceToItsOwnLevelBeforeAButtonGoesOn) {
  OpenGameOf({LevelRecord(kSmall, 12), LevelRecord(kWide, 8)});
  EditOpenGame();
  Type(w().Time1, "70", EditorEvent::Time1Key);
  ui.messages.clear();
  Press(EditorEvent::Nextt);
  // The box's losing the focus to the message, and later, finds nothing more to commit.
  Press(EditorEvent::Time1LostFocus);
  // Counts the messages of both presses. A text still pending after Next would be reported again
  // here and would replace the 8 quarters of level 2, which the box shows as 2.
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages.at(0).title, "Time limit");
  EXPECT_EQ(w().level1.Caption(), "2");
  EXPECT_EQ(w().Time1.Caption(), "2");
  EXPECT_EQ(WorkingRecords(),
            (std::vector<std::vector<uint8_t>>{LevelRecord(kSmall, 0), LevelRecord(kWide, 8)}));
}

TEST_F(EditorButtons, InsertAndDeleteAtBothEndsKeepTheDisplaysInStep) {
  OpenGameOf({LevelRecord(kWide, 12)});
  EditOpenGame();
  Type(w().Xsize, "3");  // typed, never applied: the new level takes it
  Type(w().Ysize, "4");
  Press(EditorEvent::InsertB);
  EXPECT_EQ(w().level1.Caption(), "1");
  EXPECT_EQ(w().total.Caption(), "Number of levels : 2");
  EXPECT_FALSE(w().Prev.Enabled());
  EXPECT_TRUE(w().Nextt.Enabled());
  // The pass code is computed from the level's position and the number of levels, so it has to be
  // worked out again after an insert even though level 1 still starts at the same byte.
  EXPECT_EQ(w().PassC.Caption(), std::to_string(PassCodeOf(kFirstLevelPos, 2)));
  EXPECT_TRUE(p().editor.unsavedChanges);
  // The inserted level has a ring of 7 around empty cells. Its time of 12 quarters is the one the
  // time box was showing for kWide when Insert was pressed.
  const std::vector<uint8_t> empty3x4 =
      LevelRecord({{7, 7, 7}, {7, 0, 7}, {7, 0, 7}, {7, 7, 7}}, 12);
  EXPECT_EQ(WorkingRecords(),
            (std::vector<std::vector<uint8_t>>{empty3x4, LevelRecord(kWide, 12)}));

  Press(EditorEvent::Nextt);
  Type(w().Xsize, "3");
  Type(w().Ysize, "3");
  Press(EditorEvent::InsertA);  // after the last level: the new one is last and current
  EXPECT_EQ(w().level1.Caption(), "3");
  EXPECT_EQ(w().total.Caption(), "Number of levels : 3");
  EXPECT_TRUE(w().Prev.Enabled());
  EXPECT_FALSE(w().Nextt.Enabled());
  // Level 3 starts after the first inserted record (3 x 4) and kWide (4 x 3). The inserted level
  // is 3 x 3, but its own size plays no part in where it begins.
  const int64_t third = kFirstLevelPos + RecordSize(3, 4) + RecordSize(4, 3);
  EXPECT_EQ(p().run.LevelPos, third);
  EXPECT_EQ(w().PassC.Caption(), std::to_string(PassCodeOf(third, 3)));

  // Deleting the last level shows the one before it.
  ui.answers = {Answer::Yes};
  Press(EditorEvent::Delt);
  EXPECT_EQ(ui.messages.back(), (ShownMessage{"Are you sure that you want to delete this level ?",
                                              Buttons::YesNo, Icon::Question, "Merro Zot"}));
  EXPECT_EQ(w().level1.Caption(), "2");
  // Four columns and 12 / 4 = 3 minutes are kWide's values, so the boxes were loaded again and do
  // not keep the 3 x 3 of the deleted level.
  EXPECT_EQ(w().Xsize.Caption(), "4");
  EXPECT_EQ(w().Time1.Caption(), "3");
  EXPECT_TRUE(w().Prev.Enabled());
  EXPECT_FALSE(w().Nextt.Enabled());
  // Deleting level 1 of two shows the former level 2 as level 1.
  Press(EditorEvent::Prev);
  ui.answers = {Answer::Yes};
  Press(EditorEvent::Delt);
  EXPECT_EQ(w().level1.Caption(), "1");
  EXPECT_EQ(w().total.Caption(), "Number of levels : 1");
  EXPECT_FALSE(w().Prev.Enabled());
  EXPECT_FALSE(w().Nextt.Enabled());
  EXPECT_EQ(WorkingRecords(), (std::vector<std::vector<uint8_t>>{LevelRecord(kWide, 12)}));
  // The only level cannot go.
  Press(EditorEvent::Delt);
  EXPECT_EQ(ui.messages.back(),
            (ShownMessage{"This is the only level in this game. It can't be deleted", Buttons::Ok,
                          Icon::Exclamation, "Can't Delete"}));
}

// The password is checked before a file name is asked for, so the first Save fails with no request
// recorded and the queued name is still there for the second.
TEST_F(EditorButtons, ANewGameIsSavedOnceItHasAPasswordOfEightCharacters) {
  p().RunCommand("new");
  p().editor.tool.toolCode = 1;
  // Cells are 25 units wide and high, so (30, 30) falls in column 1, row 1, just inside the wall.
  // The painted cell makes the file differ from an untouched new game.
  p().BoardPress(1, 0, 30, 30);
  const std::string target = dir.File("mine.zot");
  ui.saveFiles = {target};
  Press(EditorEvent::Savee);
  EXPECT_EQ(ui.MessageTexts().back(), "Can not save. The password should be exactly 8 Characters.");
  EXPECT_TRUE(p().editor.saveFailed);
  EXPECT_TRUE(ui.saveRequests.empty());

  Type(w().PassW, "Gr33n&Bl", EditorEvent::PassWKey);
  Press(EditorEvent::Savee);
  ASSERT_TRUE(std::filesystem::exists(target));
  EXPECT_FALSE(p().editor.saveFailed);
  EXPECT_FALSE(p().editor.unsavedChanges);
  EXPECT_TRUE(p().editor.named);
  EXPECT_EQ(w().form.Caption(), "Level Editor [mine.zot]");
  EXPECT_EQ(p().game.GamePath, target);
  EXPECT_EQ(dir.Read("mine.zot"), WorkingCopy());
  // Named now: Save writes without asking.
  p().BoardPress(1, 0, 55, 30);
  Press(EditorEvent::Savee);
  // Still the one request from the first successful save, while the file already contains the cell
  // painted since.
  EXPECT_EQ(ui.saveRequests.size(), 1u);
  EXPECT_EQ(dir.Read("mine.zot"), WorkingCopy());

  // The saved game opens and plays after the editor has closed.
  Press(EditorEvent::clos);
  // The editor must be closed first, because the main window's Open command is disabled while it
  // is open.
  EXPECT_FALSE(p().game.EditorOpen);
  ui.openFiles.push_back(target);
  p().RunCommand("Open");
  EXPECT_EQ(p().mero.window.Caption(), "Merro Zot [mine.zot]");
  EXPECT_EQ(p().game.LevelCount, 1);
}

// Yes starts a save, the short password makes it fail, and a failed save must call off the closing
// or the work would be lost.
TEST_F(EditorButtons, YesToTheCloseQuestionSavesOrKeepsTheEditorOpen) {
  p().RunCommand("new");
  Type(w().PassW, "Gr33n&B", EditorEvent::PassWKey);  // seven characters
  ui.answers = {Answer::Yes};
  Press(EditorEvent::clos);
  EXPECT_TRUE(p().game.EditorOpen);
  EXPECT_EQ(ui.messages.back().title, "Bad Password");
}

// Closing reopens the game that was open before the edit. The remembered place is kept only if
// that file was not replaced: saving elsewhere returns to level 2, saving over the game returns to
// level 1.
TEST_F(EditorButtons, ASaveOverTheEditedGameReopensItAtTheFirstLevel) {
  struct Case {
    bool overTheGame;
    int64_t pos;
    int number;
  };
  for (const Case& c :
       {Case{true, kFirstLevelPos, 1}, Case{false, kFirstLevelPos + RecordSize(3, 3), 2}}) {
    const std::string path = OpenGameOf({LevelRecord(kSmall), LevelRecord(kWide)});
    // Position and number describe the same level and have to be set together; level 2 starts
    // right after the 3 x 3 record of level 1.
    p().run.LevelPos = kFirstLevelPos + RecordSize(3, 3);
    p().game.LevelNumber = 2;
    EditOpenGame();
    ui.saveFiles = {c.overTheGame ? path : dir.File("other.zot")};
    Press(EditorEvent::Save_As);
    ASSERT_FALSE(p().editor.saveFailed);
    Press(EditorEvent::clos);
    EXPECT_EQ(p().game.GamePath, path);
    EXPECT_EQ(p().run.LevelPos, c.pos) << c.overTheGame;
    EXPECT_EQ(p().game.LevelNumber, c.number);
  }
}

TEST_F(EditorButtons, ANewGamesNameLiesWhereTheProgramMayWrite) {
  // A program directory that cannot be written: the working copy and the proposed name of a
  // new game go to the writable directory.
  TempDir writable;
  // Replaces the fixture's program with one given two separate directories. The program outlives
  // the local directory, so the editor is closed at the end, before that directory goes.
  program =
      std::make_unique<Program>(Platform{ui, clock, sound, board}, dir.Path(), writable.Path());
  p().RunCommand("new");
  EXPECT_EQ(p().game.GamePath, writable.File("Untitled.zot"));
  EXPECT_TRUE(std::filesystem::exists(writable.File("T~$emp0.zot")));
  Press(EditorEvent::clos);
}

}  // namespace
}  // namespace merro
