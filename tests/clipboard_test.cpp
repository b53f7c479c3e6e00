// The special clipboard through the program's commands: the level image, pasting into levels of
// other sizes, Cut and Clear, the logs that go with the level, the Logs Only commands and their
// questions when no temporary file can be made.
#include <gtest/gtest.h>

#include "clipboard/clipboard_messages.h"
#include "clipboard/level_image.h"
#include "support/edited_game_fixture.h"

namespace merro {
namespace {

// A 15 x 10 level with walls of all three kinds on its ring, a block on its ring where a
// damaged file could have one, and elements inside.
std::vector<std::vector<int>> FifteenByTen() {
  // Rows come first in these tables, so level[5][14] is column 14 of row 5, while Grid::At takes
  // the column first.
  auto level = WalledLevel(15, 10);
  level[0][3] = 6;
  level[9][3] = 8;
  level[5][14] = 2;  // no wall on the right edge
  level[2][2] = 1;
  level[4][7] = 9;
  // The last cell inside the ring, at the bottom right; a loop that stops one row or column early
  // would miss it.
  level[8][13] = 38;
  return level;
}

using ClipboardLevel = EditedGameTest;

TEST_F(ClipboardLevel, CopyTakesTheHighestIndicesThenEveryCellRowByRow) {
  EditGameOf({FifteenByTen()});
  ASSERT_TRUE(p().RunCommand("Copy"));
  const std::vector<uint8_t>& image = p().clipboard.ClipboardLevel;
  // Two bytes for the size and 15 * 10 for the cells. The size bytes hold the highest indices, 14
  // and 9, not the counts.
  ASSERT_EQ(image.size(), 152u);
  EXPECT_EQ(image[0], 14);
  EXPECT_EQ(image[1], 9);
  const auto level = FifteenByTen();
  // The ring is copied as it stands: the block at column 14 of row 5 is byte 2 + 5 * 15 + 14 = 91
  // and is still 2, not a wall.
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 15; ++c) ASSERT_EQ(image[2 + r * 15 + c], level[r][c]) << c << "," << r;
  // Copy changes nothing in the level and offers Paste.
  EXPECT_FALSE(p().editor.unsavedChanges);
  p().MenuOpened("Level");
  EXPECT_TRUE(p().mero.Item(MenuId::Paste).Enabled());
  // Any busy state the command began must have been ended again.
  EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(ClipboardLevel, PasteWithoutALevelSaysTheClipboardIsEmpty) {
  EditGameOf({FifteenByTen()});
  p().MenuOpened("Level");
  EXPECT_FALSE(p().mero.Item(MenuId::Paste).Enabled());
  // RunCommand runs the command although its menu item is disabled, so Paste has to check for an
  // empty clipboard itself.
  ASSERT_TRUE(p().RunCommand("Paste"));
  EXPECT_EQ(ui.messages, (std::vector<ShownMessage>{
                             {clipboard_text::kNoLevel, Buttons::Ok, Icon::Critical, "Empty"}}));
  EXPECT_EQ(p().level.grid, GridOf(FifteenByTen()));
  EXPECT_FALSE(p().editor.unsavedChanges);
}

TEST_F(ClipboardLevel, ASmallerLevelPastedWithoutResizingIsClosedByWallsInTheCorner) {
  // The third argument fills the inside, here with code 3, so cells kept from this level can be
  // told from pasted ones.
  const auto big = WalledLevel(20, 20, 3);
  EditGameOf({FifteenByTen(), big});
  ASSERT_TRUE(p().RunCommand("Copy"));
  ShowLevel(2);
  // The answer must be ready before the command runs, since the question comes up within it. No
  // keeps the level's size.
  ui.answers = {Answer::No};
  ASSERT_TRUE(p().RunCommand("Paste"));

  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], (ShownMessage{clipboard_text::kDifferentSizes, Buttons::YesNo,
                                          Icon::Question, "Deferent Sizes"}));
  EXPECT_NE(ui.messages[0].text.find(".\nDo you"), std::string::npos);

  const auto small = FifteenByTen();
  const Grid& grid = p().level.grid;
  ASSERT_EQ(grid.Width(), 20);
  ASSERT_EQ(grid.Height(), 20);
  for (int r = 0; r < 20; ++r) {
    for (int c = 0; c < 20; ++c) {
      int expected = big[r][c];
      // The clipboard's 15 x 10 cells cover columns 0 to 14 and rows 0 to 9; everything else keeps
      // its code from the big level.
      if (c <= 14 && r <= 9) {
        expected = small[r][c];
        // The pasted part now ends in the middle of a larger level, so its edge must be closed:
        // the 2 at (14, 5) becomes 7, while the wall 6 at (3, 0) is left as it is.
        const bool edge = c == 0 || c == 14 || r == 0 || r == 9;
        if (edge && !IsWall(expected)) expected = 7;
      }
      ASSERT_EQ(grid.At(c, r), expected) << c << "," << r;
    }
  }
  EXPECT_EQ(grid.At(14, 5), 7);  // the clipboard's block on its edge became a wall
  EXPECT_EQ(grid.At(3, 0), 6);   // its walls stay as they were
  EXPECT_EQ(grid.At(3, 9), 8);
  EXPECT_EQ(grid.At(15, 5), 3);  // beyond the pasted part the level keeps its cells
  EXPECT_TRUE(p().editor.unsavedChanges);
  const auto records = WorkingRecords();
  ASSERT_EQ(records.size(), 2u);
  // The level that was copied keeps the block on its own ring; only the pasted one is closed by
  // walls.
  EXPECT_EQ(records[0], LevelRecord(small, 8));
  // The grid is turned back into rows so that the stored record can be compared with what the
  // editor shows.
  std::vector<std::vector<int>> pasted(20, std::vector<int>(20));
  for (int r = 0; r < 20; ++r)
    for (int c = 0; c < 20; ++c) pasted[r][c] = grid.At(c, r);
  EXPECT_EQ(records[1], LevelRecord(pasted, 8));
}

TEST_F(ClipboardLevel, ALargerLevelPastedWithoutResizingIsCutToTheLevel) {
  EditGameOf({WalledLevel(20, 20, 3), WalledLevel(5, 4, 0)});
  ASSERT_TRUE(p().RunCommand("Copy"));
  ShowLevel(2);
  ui.answers = {Answer::No};
  ASSERT_TRUE(p().RunCommand("Paste"));
  // The level's border ends up walls; its inside comes from the clipboard's top left.
  EXPECT_EQ(p().level.grid, GridOf(WalledLevel(5, 4, 3)));
}

TEST_F(ClipboardLevel, PasteWithResizingGivesTheLevelTheClipboardsSize) {
  auto small = FifteenByTen();
  EditGameOf({WalledLevel(20, 20, 3), small, WalledLevel(4, 3, 0)});
  ShowLevel(2);
  ASSERT_TRUE(p().RunCommand("Copy"));
  // Goes back from level 2, just copied, to the 20 x 20 level 1, which is to shrink.
  Press(EditorEvent::Prev);
  ui.answers = {Answer::Yes};
  ASSERT_TRUE(p().RunCommand("Paste"));

  small[5][14] = 7;  // the ring always ends up walls
  EXPECT_EQ(p().level.grid, GridOf(small));
  EXPECT_EQ(p().editor.window.Xsize.Caption(), "15");
  EXPECT_EQ(p().editor.window.Ysize.Caption(), "10");
  // The first record falls from 400 cells to 150, so the records behind it move forward and must
  // arrive unchanged. The second still has its block on the ring, which only the pasted copy lost.
  EXPECT_EQ(WorkingRecords(), (std::vector<std::vector<uint8_t>>{
                                  LevelRecord(small, 8), LevelRecord(FifteenByTen(), 8),
                                  LevelRecord(WalledLevel(4, 3, 0), 8)}));
  // The record after it is still found where the editor looks for it.
  Press(EditorEvent::Nextt);
  EXPECT_EQ(p().level.grid, GridOf(FifteenByTen()));
}

TEST_F(ClipboardLevel, CutCopiesAndEmptiesTheInsideAndClearOnlyEmpties) {
  auto level = FifteenByTen();
  EditGameOf({level, WalledLevel(6, 6, 4)});
  ASSERT_TRUE(p().RunCommand("Cut"));
  // The image shows the level as it was, so Cut has to copy before it empties.
  EXPECT_EQ(p().clipboard.ClipboardLevel, LevelImage(GridOf(level)));
  auto cleared = level;
  // Only rows 1 to 8 and columns 1 to 13 are emptied. The ring keeps even the block at its right
  // edge: Cut does not close it with walls as Paste does.
  for (int r = 1; r < 9; ++r)
    for (int c = 1; c < 14; ++c) cleared[r][c] = 0;
  EXPECT_EQ(p().level.grid, GridOf(cleared));
  EXPECT_TRUE(p().editor.unsavedChanges);
  EXPECT_EQ(WorkingRecords()[0], LevelRecord(cleared, 8));
  EXPECT_EQ(WorkingRecords().size(), 2u);  // the level stays in the game, empty

  ShowLevel(2);
  Press(EditorEvent::Clearrb);
  EXPECT_EQ(p().level.grid, GridOf(WalledLevel(6, 6, 0)));
  EXPECT_EQ(WorkingRecords()[1], LevelRecord(WalledLevel(6, 6, 0), 8));
  // Clear leaves the clipboard alone.
  EXPECT_EQ(p().clipboard.ClipboardLevel, LevelImage(GridOf(level)));
}

TEST_F(ClipboardLevel, LevelCommandsWaitForTheEditorAndForTheEndOfAPlay) {
  EditGameOf({FifteenByTen()});
  // The flag is set directly and no play is started, so whatever holds the commands back depends
  // on this flag.
  p().run.LevelActive = true;  // the level is being tried
  // RunCommand returns true though the command does nothing here, so the result does not tell
  // whether the level was changed; the checks below do.
  for (const char* command : {"Cut", "Paste", "Clear1"}) ASSERT_TRUE(p().RunCommand(command));
  EXPECT_EQ(p().level.grid, GridOf(FifteenByTen()));
  // Cut must stop before its copying step too, not just before emptying the level.
  EXPECT_FALSE(p().clipboard.HoldsLevel());
  EXPECT_TRUE(ui.messages.empty());
}

// The logs of levels 1 and 2 of a three-level game, and what the clipboard makes of them.
const std::vector<RecordedLog> kLogs = {
    {1, {{1, 1}, {2, 1}}}, {2, {{3, 3}}}, {1, {{4, 4}}}, {3, {}}};

using ClipboardWithLogs = EditedGameTest;

TEST_F(ClipboardWithLogs, CopyAndPasteCarryTheLevelsLogsRelabelled) {
  // Each level is filled with the code of its own number, so a grid shows which level its cells
  // came from.
  EditGameOf({WalledLevel(5, 5, 1), WalledLevel(5, 5, 2), WalledLevel(5, 5, 3)});
  SelectLog(LogText(kLogs));
  ASSERT_TRUE(p().RunCommand("Copy"));
  // Entries 0 and 2 are the logs of level 1, with entry 1 of level 2 between them. Copy must
  // gather both and keep their order.
  EXPECT_EQ(p().clipboard.ClipboardLogs, LogText({kLogs[0], kLogs[2]}));
  ShowLevel(2);
  ASSERT_TRUE(p().RunCommand("Paste"));
  // The level's own log went; the clipboard's logs stand at the end, as logs of level 2.
  EXPECT_EQ(LogFile(),
            LogText({kLogs[0], kLogs[2], kLogs[3], {2, {{1, 1}, {2, 1}}}, {2, {{4, 4}}}}));
  EXPECT_EQ(p().level.grid, GridOf(WalledLevel(5, 5, 1)));
  // Pasting never changes the clipboard.
  EXPECT_EQ(p().clipboard.ClipboardLogs, LogText({kLogs[0], kLogs[2]}));
}

TEST_F(ClipboardWithLogs, WithoutAutoUpdateTheLevelGoesAloneAndTheEarlierLogsStay) {
  EditGameOf({WalledLevel(5, 5, 1), WalledLevel(5, 5, 2), WalledLevel(5, 5, 3)});
  SelectLog(LogText(kLogs));
  ASSERT_TRUE(p().RunCommand("Copy"));  // level 1 with its logs
  // From here the level commands leave logs alone, both in the logging file and on the clipboard.
  p().mero.Item(MenuId::Auto_Update).SetChecked(false);
  ShowLevel(2);
  ASSERT_TRUE(p().RunCommand("Copy"));  // level 2 alone
  // Cut empties level 2 but must not delete its log while the setting is off.
  ASSERT_TRUE(p().RunCommand("Cut"));
  EXPECT_EQ(LogFile(), LogText(kLogs));
  // Switched on again before pasting, since the setting decides at that moment whether the logs go
  // along.
  p().mero.Item(MenuId::Auto_Update).SetChecked(true);
  ShowLevel(3);
  ASSERT_TRUE(p().RunCommand("Paste"));
  // Level 3 gets level 2's cells and the logs of the copy of level 1.
  EXPECT_EQ(p().level.grid, GridOf(WalledLevel(5, 5, 2)));
  // Level 3's own empty log is gone, and the two logs copied from level 1 stand at the end with
  // number 3.
  EXPECT_EQ(LogFile(),
            LogText({kLogs[0], kLogs[1], kLogs[2], {3, {{1, 1}, {2, 1}}}, {3, {{4, 4}}}}));
}

TEST_F(ClipboardWithLogs, CutAndClearDeleteTheLevelsLogs) {
  EditGameOf({WalledLevel(5, 5, 1), WalledLevel(5, 5, 2), WalledLevel(5, 5, 3)});
  SelectLog(LogText(kLogs));
  ASSERT_TRUE(p().RunCommand("Cut"));
  EXPECT_EQ(LogFile(), LogText({kLogs[1], kLogs[3]}));
  EXPECT_EQ(p().clipboard.ClipboardLogs, LogText({kLogs[0], kLogs[2]}));
  ShowLevel(2);
  ASSERT_TRUE(p().RunCommand("Clear1"));
  EXPECT_EQ(LogFile(), LogText({kLogs[3]}));
  EXPECT_EQ(p().level.grid, GridOf(WalledLevel(5, 5, 0)));
  // With a temporary file to be had, neither command asks a question.
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ClipboardWithLogs, WithoutATemporaryFileEachLevelCommandAsks) {
  const std::string pasteQuestion =
      std::string(clipboard_text::kPasteNoTempFileBefore) + clipboard_text::kPasteLevelNoTempFile;
  // levelChanges and logsAdded say what the answer must lead to. They differ for Cut and Clear1
  // with Yes, which empty the level but leave the logging file alone.
  struct Case {
    const char* command;
    std::string question;
    Answer answer;
    bool levelChanges;
    bool logsAdded;
  };
  const Case cases[] = {
      {"Cut", clipboard_text::kCutNoTempFile, Answer::No, false, false},
      {"Cut", clipboard_text::kCutNoTempFile, Answer::Yes, true, false},
      {"Clear1", clipboard_text::kClearNoTempFile, Answer::No, false, false},
      {"Clear1", clipboard_text::kClearNoTempFile, Answer::Yes, true, false},
      {"Paste", pasteQuestion, Answer::No, false, false},
      {"Paste", pasteQuestion, Answer::Yes, true, true},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(std::string(t.command) + (t.answer == Answer::Yes ? " Yes" : " No"));
    // Each case begins anew. The messages are cleared as well, because exactly one is expected per
    // case.
    Restart();
    ui.messages.clear();
    EditGameOf({WalledLevel(5, 5, 1), WalledLevel(5, 5, 2)});
    // The clipboard is filled directly with code 4 and a log of level 9, neither of which occurs
    // in the game, so anything pasted can be recognised.
    p().clipboard.ClipboardLevel = LevelImage(GridOf(WalledLevel(5, 5, 4)));
    p().clipboard.ClipboardLogs = LogText({{9, {{2, 2}}}});
    SelectLogWithoutTempFiles(LogText(kLogs));
    ui.answers = {t.answer};
    ASSERT_TRUE(p().RunCommand(t.command));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0],
              (ShownMessage{t.question, Buttons::YesNo, Icon::Question, "Merro Zot"}));
    const bool cut = std::string(t.command) == "Cut";
    // 1 is the untouched level, 0 the emptied one and 4 the clipboard's cells.
    const int inside = !t.levelChanges ? 1 : cut || std::string(t.command) == "Clear1" ? 0 : 4;
    EXPECT_EQ(p().level.grid, GridOf(WalledLevel(5, 5, inside)));
    // The level's logs stay; the clipboard's are added when the author goes on.
    EXPECT_EQ(LogFile(), t.logsAdded ? LogText(kLogs) + LogText({{1, {{2, 2}}}}) : LogText(kLogs));
    // Cut has copied the level whatever the answer.
    if (cut) {
      EXPECT_EQ(p().clipboard.ClipboardLevel, LevelImage(GridOf(WalledLevel(5, 5, 1))));
    }
  }
}

using LogsOnly = EditedGameTest;

TEST_F(LogsOnly, CutLogsThenPasteLogsMovesThemToTheEndForAnotherLevel) {
  EditGameOf({WalledLevel(5, 5, 1), WalledLevel(5, 5, 2), WalledLevel(5, 5, 3)});
  SelectLog(LogText(kLogs));
  ASSERT_TRUE(p().RunCommand("LCut"));
  EXPECT_EQ(LogFile(), LogText({kLogs[1], kLogs[3]}));
  ShowLevel(3);
  ASSERT_TRUE(p().RunCommand("LPaste"));
  // Level 3's own log is replaced rather than kept, and both cut logs take the number 3 in their
  // old order.
  EXPECT_EQ(LogFile(), LogText({kLogs[1], {3, {{1, 1}, {2, 1}}}, {3, {{4, 4}}}}));
  // The level itself is not touched.
  EXPECT_EQ(p().level.grid, GridOf(WalledLevel(5, 5, 3)));
  // Logs live outside the level's record, so moving them is no change to save.
  EXPECT_FALSE(p().editor.unsavedChanges);
}

TEST_F(LogsOnly, PasteLogsWithAnEmptyClipboardOnlyDeletes) {
  EditGameOf({WalledLevel(5, 5, 1), WalledLevel(5, 5, 2)});
  SelectLog(LogText(kLogs));
  // Deleting the level's logs does not depend on having any to add: level 1 loses its two and
  // nothing follows.
  ASSERT_TRUE(p().RunCommand("LPaste"));
  EXPECT_EQ(LogFile(), LogText({kLogs[1], kLogs[3]}));
}

TEST_F(LogsOnly, PasteLogsAndKeepTwiceAddsTheSameLogsTwice) {
  EditGameOf({WalledLevel(5, 5, 1), WalledLevel(5, 5, 2)});
  SelectLog(LogText(kLogs));
  ShowLevel(2);
  // This copy replaces what the clipboard holds, while LCopy_Keep below adds to its end. The
  // clipboard's order is thus the order of copying, not that of the logging file.
  ASSERT_TRUE(p().RunCommand("LCopy"));
  Press(EditorEvent::Prev);
  ASSERT_TRUE(p().RunCommand("LCopy_Keep"));  // level 2's log, then level 1's two
  EXPECT_EQ(p().clipboard.ClipboardLogs, LogText({kLogs[1], kLogs[0], kLogs[2]}));
  ShowLevel(2);
  // The Keep form leaves the level's own log in place, and the clipboard is not used up, so the
  // second call adds the same three again.
  ASSERT_TRUE(p().RunCommand("LPaste_Keep"));
  ASSERT_TRUE(p().RunCommand("LPaste_Keep"));
  const std::vector<RecordedLog> pasted = {{2, {{3, 3}}}, {2, {{1, 1}, {2, 1}}}, {2, {{4, 4}}}};
  std::vector<RecordedLog> expected = kLogs;
  // The 4 logs there at first and 3 for each paste make 10.
  for (int i = 0; i < 2; ++i) expected.insert(expected.end(), pasted.begin(), pasted.end());
  EXPECT_EQ(LogFile(), LogText(expected));
}

TEST_F(LogsOnly, ClearLogsDeletesWithoutAsking) {
  EditGameOf({WalledLevel(5, 5, 1), WalledLevel(5, 5, 2)});
  SelectLog(LogText(kLogs));
  ASSERT_TRUE(p().RunCommand("LClear"));
  EXPECT_EQ(LogFile(), LogText({kLogs[1], kLogs[3]}));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(LogsOnly, PastingLogsSwitchesRecordingOffAndCountsThemOnTheIndexedLevel) {
  EditGameOf({WalledLevel(5, 5, 1), WalledLevel(5, 5, 2)});
  SelectLog(LogText(kLogs));
  p().clipboard.ClipboardLogs = LogText({{7, {{2, 2}}}});
  // Counts the logs of level 1 beforehand, entries 0 and 2, so there is a count for the paste to
  // bring up to date.
  EnsureIndex(p().files, p().logging, 1, false, nullptr);
  ASSERT_EQ(p().logging.LogCount, 2);
  // Recording and its sign are switched on by hand, so that the paste has something to switch off.
  p().mero.Item(MenuId::Logging).SetChecked(true);
  p().mero.RL.SetVisible(true);
  ASSERT_TRUE(p().RunCommand("LPaste_Keep"));
  EXPECT_FALSE(p().mero.Item(MenuId::Logging).Checked());
  EXPECT_FALSE(p().mero.RL.Visible());
  // The one pasted log raises the count from 2 to 3 without another call of EnsureIndex from here.
  EXPECT_EQ(p().logging.LogCount, 3);
}

TEST_F(LogsOnly, WorkOnTheLevelPlayedWhileALevelIsActive) {
  EditGameOf({WalledLevel(5, 5, 1), WalledLevel(5, 5, 2), WalledLevel(5, 5, 3)});
  SelectLog(LogText(kLogs));
  p().run.LevelActive = true;
  // The editor still stands on level 1, so finding only the log of level 2 shows that the number
  // of the level played decides.
  p().game.LevelNumber = 2;
  ASSERT_TRUE(p().RunCommand("LCopy"));
  EXPECT_EQ(p().clipboard.ClipboardLogs, LogText({kLogs[1]}));
}

TEST_F(LogsOnly, WithoutATemporaryFileTheyTellOrAsk) {
  struct Case {
    const char* command;
    ShownMessage message;
    Answer answer;
    std::string after;
  };
  // The clipboard's log of level 9 is added under number 1. Level 1's own logs stay before it,
  // even though LPaste normally deletes them.
  const std::string pasted = LogText(kLogs) + LogText({{1, {{2, 2}}}});
  // Cutting and clearing logs without a temporary file can only be reported, so they offer nothing
  // but OK and change nothing. Pasting can still add to the end and therefore asks.
  const Case cases[] = {
      {"LCut",
       {clipboard_text::CutLogsNoTempFile(1), Buttons::Ok, Icon::Exclamation, "Merro Zot"},
       Answer::Ok,
       LogText(kLogs)},
      {"LClear",
       {clipboard_text::kClearLogsNoTempFile, Buttons::Ok, Icon::Exclamation, "Merro Zot"},
       Answer::Ok,
       LogText(kLogs)},
      {"LPaste",
       {std::string(clipboard_text::kPasteNoTempFileBefore) + clipboard_text::kPasteLogsNoTempFile,
        Buttons::YesNo, Icon::Question, "Merro Zot"},
       Answer::No,
       LogText(kLogs)},
      {"LPaste",
       {std::string(clipboard_text::kPasteNoTempFileBefore) + clipboard_text::kPasteLogsNoTempFile,
        Buttons::YesNo, Icon::Question, "Merro Zot"},
       Answer::Yes,
       pasted},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.command);
    Restart();
    ui.messages.clear();
    EditGameOf({WalledLevel(5, 5, 1)});
    p().clipboard.ClipboardLogs = LogText({{9, {{2, 2}}}});
    SelectLogWithoutTempFiles(LogText(kLogs));
    ui.answers = {t.answer};
    ASSERT_TRUE(p().RunCommand(t.command));
    // Comparing the whole list also proves that no second message came up.
    EXPECT_EQ(ui.messages, std::vector<ShownMessage>{t.message});
    EXPECT_EQ(LogFile(), t.after);
  }
  // Checked after all the cases, so a command that was refused must end its busy state as well.
  EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(LogsOnly, NeedALoggingFileAndALevel) {
  EditGameOf({WalledLevel(5, 5, 1)});
  // A log without clicks is enough to show whether the clipboard was touched.
  p().clipboard.ClipboardLogs = LogText({{9, {}}});
  ASSERT_TRUE(p().RunCommand("LPaste_Keep"));  // no logging file: nothing to do
  // With no logging file there are no logs to copy, and the clipboard must keep what it had
  // instead of being emptied.
  ASSERT_TRUE(p().RunCommand("LCopy"));
  EXPECT_EQ(p().clipboard.ClipboardLogs, LogText({{9, {}}}));
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace merro
