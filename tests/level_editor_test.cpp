// The Level Editor through the program's commands: Create New and Edit, the editor's load, the
// navigation between levels and Go To, the test play, the close question, the unload with the
// reopened game, and the window's place.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/go_dialog.h"
#include "game/level_run.h"
#include "game/startup.h"
#include "game/window_layout.h"
#include "support/level_editor_fixture.h"

namespace merro {
namespace {

// Two green blocks apart in a row: one move zots both.
const std::vector<std::vector<int>> kOneMove = {
    {7, 7, 7, 7, 7}, {7, 1, 0, 1, 7}, {7, 0, 0, 0, 7}, {7, 7, 7, 7, 7}};
// The levels are 5, 3 and 4 columns wide for kOneMove, kSmall and kWide, so the columns box is
// enough to tell which record has been loaded.
const std::vector<std::vector<int>> kSmall = {{7, 7, 7}, {7, 2, 7}, {7, 7, 7}};
const std::vector<std::vector<int>> kWide = {{6, 6, 6, 6}, {8, 9, 0, 8}, {7, 7, 7, 7}};

// The first level of a new game: 15 x 10, walls 7 on the ring, 4 minutes.
std::vector<uint8_t> NewGameRecord() {
  std::vector<std::vector<int>> rows(10, std::vector<int>(15, 0));
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 15; ++c)
      if (r == 0 || c == 0 || r == 9 || c == 14) rows[r][c] = 7;
  // 16 quarter minutes make the 4 minutes shown in the time box.
  return LevelRecord(rows, 16);
}

using EditorEntry = LevelEditorTest;

// Checks the whole state right after Create New: the boxes, the flags, the bytes of the working
// copy, the main window's commands and the order and place of the windows.
TEST_F(EditorEntry, CreateNewMakesAGameOfOneWalledLevel) {
  ASSERT_TRUE(p().RunCommand("new"));
  ASSERT_TRUE(p().game.EditorOpen);
  EXPECT_EQ(p().run.EditState, EditStateValue::Editing);
  EXPECT_EQ(w().form.Caption(), "Level Editor [UNTITLED.ZOT]");
  EXPECT_EQ(w().total.Caption(), "Number of levels : 1");
  EXPECT_EQ(w().level1.Caption(), "1");
  EXPECT_EQ(w().Xsize.Caption(), "15");
  EXPECT_EQ(w().Ysize.Caption(), "10");
  EXPECT_EQ(w().Time1.Caption(), "4");
  EXPECT_EQ(w().PassW.Caption(), "");
  EXPECT_EQ(w().PassC.Caption(), std::to_string(PassCodeOf(kFirstLevelPos, 1)));
  EXPECT_FALSE(w().Prev.Enabled());
  EXPECT_FALSE(w().Nextt.Enabled());
  // Filling the boxes while loading must not count as an edit, or closing an untouched new game
  // would ask to save it.
  EXPECT_FALSE(p().editor.unsavedChanges);
  EXPECT_FALSE(p().editor.named);
  EXPECT_EQ(p().game.GamePath, dir.File("Untitled.zot"));
  EXPECT_EQ(p().game.TimeByte, 16);
  EXPECT_EQ(WorkingCopy(), GameBytes({NewGameRecord()}));

  // The main window's file commands, Start and Pass Code are not offered while it is open.
  EXPECT_EQ(p().mero.window.Caption(), "Merro Zot");
  for (const char* item : {"new", "Open", "OpenS", "editt", "restart"})
    EXPECT_FALSE(p().mero.Item(item).Enabled()) << item;
  EXPECT_FALSE(p().mero.passCodePermitted);
  // The Tool Box comes first, with tool 1; then the editor beside it.
  EXPECT_EQ(ui.modelessShown, (std::vector<std::string>{"Tool", "Editor"}));
  EXPECT_EQ(p().editor.tool.toolCode, 1);
  EXPECT_TRUE(w().form.Visible());
  // The editor opens against the right edge of the screen, with 28 units left free below it.
  EXPECT_EQ(w().form.Left(), ui.screenWidth - Editor::kWidth);
  EXPECT_EQ(w().form.Top(), ui.screenHeight - Editor::kHeight - 28);
  EXPECT_EQ(ui.busyDepth, 0);
}

// With no unsaved change there is no question, and with no game open before there is nothing to
// reopen. Edit therefore stays disabled while Create New and the Open commands come back.
TEST_F(EditorEntry, ClosingANewGameUnchangedAsksNothingAndLeavesNoGame) {
  p().RunCommand("new");
  Press(EditorEvent::clos);
  EXPECT_FALSE(p().game.EditorOpen);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(WorkingCopyExists());
  EXPECT_EQ(p().run.EditState, EditStateValue::None);
  EXPECT_FALSE(w().form.Visible());
  EXPECT_FALSE(p().editor.tool.form.Visible());
  for (const char* item : {"new", "Open", "OpenS"}) EXPECT_TRUE(p().mero.Item(item).Enabled());
  EXPECT_FALSE(p().mero.Item("editt").Enabled());
  EXPECT_FALSE(p().files.IsOpen(kGameHandle));
}

// The new game takes over the level position while the editor is open, so the old game's path,
// position and number have to be remembered and put back when it closes.
TEST_F(EditorEntry, CreateNewWhileAGameIsOpenReopensItAtItsLevel) {
  const std::string path = OpenGameOf({LevelRecord(kSmall), LevelRecord(kWide)});
  // The second record starts after the 3 x 3 one. The position and the level number must be set as
  // a pair, since both are expected back at the end.
  p().run.LevelPos = kFirstLevelPos + RecordSize(3, 3);
  p().game.LevelNumber = 2;
  p().RunCommand("new");
  ASSERT_TRUE(p().game.EditorOpen);
  EXPECT_EQ(p().run.LevelPos, kFirstLevelPos);  // the new game's level
  Press(EditorEvent::CloseBox);
  EXPECT_FALSE(p().game.EditorOpen);
  EXPECT_TRUE(p().game.GameOpen);
  EXPECT_EQ(p().game.GamePath, path);
  EXPECT_EQ(p().files.PathOf(kGameHandle), path);
  EXPECT_EQ(p().game.LevelCount, 2);
  EXPECT_EQ(p().run.LevelPos, kFirstLevelPos + RecordSize(3, 3));
  EXPECT_EQ(p().game.LevelNumber, 2);
  EXPECT_EQ(p().mero.window.Caption(), "Merro Zot [game.zot]");
  EXPECT_TRUE(p().mero.Item("restart").Enabled());
  EXPECT_TRUE(p().mero.Item("editt").Enabled());
  EXPECT_TRUE(p().mero.passCodePermitted);
}

// Both a wrong and an empty password are refused before a working copy is made, and the typed text
// is cleared each time so that it can not serve the next attempt.
TEST_F(EditorEntry, EditWithAWrongPasswordLeavesTheGameOpenForPlay) {
  const std::string path = OpenGameOf({LevelRecord(kSmall)});
  for (const char* typed : {"Secret13", ""}) {
    TypePassword(typed);
    p().RunCommand("editt");
    EXPECT_FALSE(p().game.EditorOpen) << typed;
    EXPECT_EQ(p().game.PasswordText, "");
    EXPECT_EQ(p().files.PathOf(kGameHandle), path);
    EXPECT_FALSE(WorkingCopyExists());
  }
  // One password dialog for each attempt: the first refusal does not stop the second from being
  // asked.
  EXPECT_EQ(ui.modalRuns, (std::vector<std::string>{"Form1", "Form1"}));
}

// Edit works on a byte-for-byte copy and opens it at the level that was current in play, here
// level 2, with 9 quarters shown as 2.25 minutes.
TEST_F(EditorEntry, EditShowsTheCurrentLevelOfACopyOfTheGame) {
  const std::string path =
      OpenGameOf({LevelRecord(kSmall, 4), LevelRecord(kWide, 9), LevelRecord(kOneMove, 0)});
  const std::vector<uint8_t> game = dir.Read("game.zot");
  p().run.LevelPos = kFirstLevelPos + RecordSize(3, 3);
  p().game.LevelNumber = 2;
  EditOpenGame();
  EXPECT_EQ(w().form.Caption(), "Level Editor [game.zot]");
  EXPECT_EQ(w().PassW.Caption(), kPassword);
  EXPECT_EQ(p().game.PasswordText, "");
  EXPECT_EQ(w().level1.Caption(), "2");
  EXPECT_EQ(w().total.Caption(), "Number of levels : 3");
  EXPECT_EQ(w().Xsize.Caption(), "4");
  EXPECT_EQ(w().Ysize.Caption(), "3");
  EXPECT_EQ(w().Time1.Caption(), "2.25");
  EXPECT_EQ(w().PassC.Caption(), std::to_string(PassCodeOf(p().run.LevelPos, 3)));
  EXPECT_TRUE(w().Prev.Enabled());
  EXPECT_TRUE(w().Nextt.Enabled());
  EXPECT_TRUE(p().editor.named);
  EXPECT_FALSE(p().editor.unsavedChanges);  // the password put into its box is no change
  // While the editor is open the game handle refers to the working copy, so reads through that
  // handle never see the game file itself.
  EXPECT_EQ(p().files.PathOf(kGameHandle), dir.File("T~$emp0.zot"));
  EXPECT_EQ(WorkingCopy(), game);
}

// The question appears only with Auto_Update checked. Each round closes the editor again, which
// reopens the game so that the next round has one to edit.
TEST_F(EditorEntry, EditOffersToSelectTheLoggingFileWhenLogsShouldFollowTheEdits) {
  OpenGameOf({LevelRecord(kSmall)});
  for (bool autoUpdate : {false, true}) {
    p().mero.Item("Auto_Update").SetChecked(autoUpdate);
    ui.messages.clear();
    ui.answers = {Answer::No};
    EditOpenGame();
    EXPECT_EQ(ui.MessageTexts().size(), autoUpdate ? 1u : 0u);
    if (autoUpdate) {
      // rfind with a start of 0 can match only at the beginning, so this compares the opening
      // words and leaves the rest of the message free.
      EXPECT_EQ(ui.messages[0].text.rfind("If you have created a logging file for this game", 0),
                0u);
    }
    EXPECT_TRUE(p().game.EditorOpen);
    Press(EditorEvent::clos);
  }
}

using EditorNavigation = LevelEditorTest;

// Goes up to the last level and back to the first, checking at each stop that the position, boxes,
// buttons and pass code all belong to the same record. The last time byte, 255, is the largest
// possible and shows as 63.75.
TEST_F(EditorNavigation, NextAndPreviousWalkTheRecordsToBothEnds) {
  OpenGameOf({LevelRecord(kSmall, 4), LevelRecord(kWide, 9), LevelRecord(kOneMove, 255)});
  EditOpenGame();
  EXPECT_FALSE(w().Prev.Enabled());
  EXPECT_TRUE(w().Nextt.Enabled());

  struct Step {
    EditorEvent press;
    const char* level;
    int64_t pos;
    const char* columns;
    const char* time;
    bool previous, next;
  };
  // Records follow one another without gaps, so each position is the previous one plus the size of
  // the record there.
  const int64_t second = kFirstLevelPos + RecordSize(3, 3);
  const int64_t third = second + RecordSize(4, 3);
  const Step steps[] = {
      {EditorEvent::Nextt, "2", second, "4", "2.25", true, true},
      {EditorEvent::Nextt, "3", third, "5", "63.75", true, false},
      {EditorEvent::Prev, "2", second, "4", "2.25", true, true},
      {EditorEvent::Prev, "1", kFirstLevelPos, "3", "1", false, true},
  };
  for (const Step& s : steps) {
    Press(s.press);
    EXPECT_EQ(w().level1.Caption(), s.level);
    EXPECT_EQ(p().run.LevelPos, s.pos);
    EXPECT_EQ(w().Xsize.Caption(), s.columns);
    EXPECT_EQ(w().Time1.Caption(), s.time);
    EXPECT_EQ(w().Prev.Enabled(), s.previous) << s.level;
    EXPECT_EQ(w().Nextt.Enabled(), s.next) << s.level;
    EXPECT_EQ(w().PassC.Caption(), std::to_string(PassCodeOf(s.pos, 3)));
    // The grid itself must have been loaded too, not just the text in the boxes.
    EXPECT_EQ(p().level.grid.Width(), std::stoi(s.columns));
  }
  EXPECT_EQ(ui.busyDepth, 0);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(EditorNavigation, AGameOfOneLevelHasNeitherPreviousNorNext) {
  OpenGameOf({LevelRecord(kWide)});
  EditOpenGame();
  EXPECT_FALSE(w().Prev.Enabled());
  EXPECT_FALSE(w().Nextt.Enabled());
}

// The main window is raised once for a move with on_top checked. The count staying at 1 after
// Previous shows that an unchecked item raises nothing.
TEST_F(EditorNavigation, OnTopWhileScrollingBringsTheMainWindowForward) {
  OpenGameOf({LevelRecord(kSmall), LevelRecord(kWide)});
  EditOpenGame();
  int raised = 0;
  p().mero.BringToFront = [&] { ++raised; };
  p().mero.Item("on_top").SetChecked(true);
  Press(EditorEvent::Nextt);
  EXPECT_EQ(raised, 1);
  p().mero.Item("on_top").SetChecked(false);
  Press(EditorEvent::Prev);
  EXPECT_EQ(raised, 1);
}

TEST_F(EditorNavigation, GoToTakesTheRoundedNumberOfALevelThatExists) {
  std::vector<std::vector<uint8_t>> records;
  // Level n is given the time byte n - 1, so the time byte identifies a level even though the two
  // grids alternate.
  for (int i = 0; i < 4; ++i) records.push_back(LevelRecord(i % 2 ? kWide : kSmall, i));
  OpenGameOf(records);
  EditOpenGame();
  struct Case {
    const char* typed;
    bool ok;
    int level;  // the level then current
    const char* message;
    const char* title;
  };
  // The cases run in order and a refused number leaves the level of the case before it. Halves
  // round to the even number: 2.5 gives 2, 3.5 and 4.5 both give 4, and 0.5 gives 0, which does
  // not exist. That is why 4.5 is accepted in a game of four levels while 5 is not.
  const Case cases[] = {
      {"3", true, 3, nullptr, nullptr},
      {"", true, 3, nullptr, nullptr},
      {"2", false, 3, nullptr, nullptr},  // Cancel empties the text
      {"2.5", true, 2, nullptr, nullptr},
      {"3.5", true, 4, nullptr, nullptr},
      {" 1 ", true, 1, nullptr, nullptr},
      {"1e0", true, 1, nullptr, nullptr},
      {"abc", true, 1, "Enter numbers only.", "Invalid"},
      {"0", true, 1, "Level does not exist", "No level"},
      {"0.5", true, 1, "Level does not exist", "No level"},
      {"-1", true, 1, "Level does not exist", "No level"},
      {"5", true, 1, "Level does not exist", "No level"},
      {"99999", true, 1, "Level does not exist", "No level"},
      {"4.5", true, 4, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    ui.messages.clear();
    // Queued before the press, because the dialog is modal and the script has to act while Go1 is
    // still running. Capturing the case by reference works since the script runs within the same
    // round of the loop.
    ui.dialogScripts["Go"].push_back([&c, this](DialogModel& model) {
      auto& go = dynamic_cast<GoDialog&>(model);
      // Placed beside the editor's corner, with an empty box.
      EXPECT_EQ(go.form.Left(), w().form.Left() + 10);
      EXPECT_EQ(go.form.Top(), w().form.Top() + 100);
      EXPECT_EQ(go.Text1.Caption(), "");
      go.Text1.SetCaption(c.typed);
      if (c.ok)
        go.PressOk();
      else
        go.PressCancel();
    });
    Press(EditorEvent::Go1);
    EXPECT_EQ(w().level1.Caption(), std::to_string(c.level)) << c.typed;
    if (c.message) {
      ASSERT_EQ(ui.messages.size(), 1u) << c.typed;
      EXPECT_EQ(ui.messages[0], (ShownMessage{c.message, Buttons::Ok, Icon::Information, c.title}));
    } else {
      EXPECT_TRUE(ui.messages.empty()) << c.typed;
    }
    // The record shown is the one of that number.
    int64_t pos = kFirstLevelPos;
    // Finds the expected position independently of the editor, by stepping over c.level - 1
    // records from the first.
    for (int n = 1; n < c.level; ++n) pos = NextRecordPos(p().files, kGameHandle, pos);
    EXPECT_EQ(p().run.LevelPos, pos) << c.typed;
    EXPECT_EQ(p().game.TimeByte, c.level - 1) << c.typed;
  }
  EXPECT_EQ(ui.busyDepth, 0);
}

using EditorPlayButton = LevelEditorTest;

// A test play removes blocks from the grid in memory, so the level has to be restored when the
// play ends, whether by solving it or by Stop, and the working copy must never see the moves.
TEST_F(EditorPlayButton, APlayedLevelComesBackAsStoredAndTheWorkingCopyStaysAsItWas) {
  OpenGameOf({LevelRecord(kSmall), LevelRecord(kOneMove, 8)});
  EditOpenGame();
  Press(EditorEvent::Nextt);
  // The file and the grid are both recorded before the play: one shows that nothing was written,
  // the other that the board was put back.
  const std::vector<uint8_t> before = WorkingCopy();
  const Grid grid = p().level.grid;
  int focused = 0;
  w().TakeFocus = [&] { ++focused; };

  Press(EditorEvent::play);
  EXPECT_EQ(p().run.EditState, EditStateValue::None);
  EXPECT_TRUE(p().run.LevelActive);
  EXPECT_FALSE(w().form.Enabled());
  EXPECT_FALSE(p().editor.tool.form.Enabled());
  EXPECT_TRUE(p().mero.Item("restart").Enabled());
  EXPECT_TRUE(p().mero.Item("stopp").Enabled());
  EXPECT_EQ(p().game.LevelNumber, 2);
  EXPECT_EQ(p().game.LevelCount, 2);
  EXPECT_EQ(p().card.Label1.Caption(), "Level 2");
  CloseLevelCard(p());
  // A quarter minute is 15 seconds, so 8 quarters give 120.
  EXPECT_EQ(p().level.SecondsLeft, 8 * 15);
  // Painting is off during the play: a press on the board is a click.
  p().editor.tool.toolCode = 7;
  p().BoardPress(1, 0, 30, 55);
  // The press fell in column 1, row 2 (30 / 25 and 55 / 25). With painting still on, tool 7 would
  // have put a 7 there.
  EXPECT_EQ(p().level.grid.At(1, 2), 0);

  // The move zots both blocks: solved, which ends the test play.
  p().BoardPress(1, 0, 30, 30);
  // This press and click pick the block at (1, 1). The next pair names the wall in column 4 (105 /
  // 25), and the block slides to column 2, beside the one in column 3.
  p().BoardClick();
  p().BoardPress(1, 0, 105, 30);  // the wall right of the row: the block slides right
  p().BoardClick();
  EXPECT_FALSE(p().run.LevelActive);
  EXPECT_EQ(p().run.EditState, EditStateValue::Editing);
  EXPECT_TRUE(w().form.Enabled());
  EXPECT_TRUE(p().editor.tool.form.Enabled());
  EXPECT_FALSE(p().mero.Item("restart").Enabled());
  EXPECT_FALSE(p().mero.Item("stopp").Enabled());
  // The focus goes back to the editor once, when the play ends, and not when it starts.
  EXPECT_EQ(focused, 1);
  // Both blocks were gone when the level was solved, so an equal grid proves that the level was
  // restored.
  EXPECT_EQ(p().level.grid, grid);
  EXPECT_EQ(WorkingCopy(), before);
  EXPECT_EQ(p().editor.tool.toolCode, 7);  // the tool survives the play

  // Stop ends a play the same way.
  Press(EditorEvent::play);
  // The level is left unsolved this time, so the way back to editing comes from the stop command
  // alone.
  CloseLevelCard(p());
  p().RunCommand("stopp");
  EXPECT_EQ(p().run.EditState, EditStateValue::Editing);
  EXPECT_TRUE(w().form.Enabled());
  EXPECT_EQ(WorkingCopy(), before);
}

using EditorClose = LevelEditorTest;

// The key event sets the unsaved flag without comparing texts, so typing the same password again
// still leads to the close question.
TEST_F(EditorClose, AKeyTypedIntoThePasswordOrTimeBoxIsAChangeEvenWhenTheTextStays) {
  OpenGameOf({LevelRecord(kSmall), LevelRecord(kWide)});
  for (EditorEvent key : {EditorEvent::PassWKey, EditorEvent::Time1Key}) {
    EditOpenGame();
    Type(key == EditorEvent::PassWKey ? w().PassW : w().Time1,
         key == EditorEvent::PassWKey ? kPassword : "4", key);
    EXPECT_TRUE(p().editor.unsavedChanges);
    ui.messages.clear();
    ui.answers = {Answer::Cancel};
    Press(EditorEvent::clos);
    ASSERT_TRUE(p().game.EditorOpen);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], (ShownMessage{"Save changes to game.zot ?", Buttons::YesNoCancel,
                                            Icon::Question, "Merro Zot"}));
    // The messages are not cleared after Cancel, so the count of 2 below shows that the close box
    // asked again.
    ui.answers = {Answer::No};
    Press(EditorEvent::CloseBox);
    EXPECT_FALSE(p().game.EditorOpen);
    EXPECT_EQ(ui.messages.size(), 2u);
    // After No the handle is back on the original file, no longer on the working copy.
    EXPECT_EQ(p().files.PathOf(kGameHandle), dir.File("game.zot"));
  }
}

// The editor works on its own copy, so the original can vanish or be damaged unnoticed until
// closing tries to reopen it. The failure must leave no half-open game: no handle, and Edit and
// Start disabled.
TEST_F(EditorClose, AReopenThatFailsIsToldAndLeavesNoGameOpen) {
  struct Case {
    std::function<void(const std::string&)> spoil;
    std::string text;
    Icon icon;
    const char* title;
  };
  const std::string path = dir.File("game.zot");
  // Cutting the file to 12 bytes leaves it in place but ends it inside the first level, which
  // starts at byte 8 and has two size bytes and nine cells. That gives the damaged-file message
  // instead of the missing-file one.
  const Case cases[] = {
      {[](const std::string& p) { std::filesystem::remove(p); },
       path + "\rCould not reopen this game file because it does not exist !", Icon::Exclamation,
       "Error"},
      {[](const std::string& p) { std::filesystem::resize_file(p, 12); },
       "Warning. Could not access the file game.zot. It is either damaged or is not a standard "
       "ZOT file.",
       Icon::Critical, "File Error"},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh game, since the one before has removed or cut the file.
    OpenGameOf({LevelRecord(kSmall)});
    EditOpenGame();
    c.spoil(path);
    ui.messages.clear();
    Press(EditorEvent::clos);
    EXPECT_FALSE(p().game.EditorOpen);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], (ShownMessage{c.text, Buttons::Ok, c.icon, c.title}));
    EXPECT_FALSE(p().game.GameOpen);
    EXPECT_FALSE(p().files.IsOpen(kGameHandle));
    EXPECT_FALSE(p().mero.Item("editt").Enabled());
    EXPECT_FALSE(p().mero.Item("restart").Enabled());
  }
}

// The main window's close has to pass the editor's own question first: Cancel there refuses the
// whole request and must leave the program not marked as shutting down.
TEST_F(EditorClose, TheMainWindowsCloseClosesTheEditorQuietlyOrIsRefused) {
  OpenGameOf({LevelRecord(kSmall)});
  EditOpenGame();
  Type(w().PassW, "Secret1", EditorEvent::PassWKey);
  ui.answers = {Answer::Cancel};
  EXPECT_FALSE(CloseRequest(p()));
  EXPECT_TRUE(p().game.EditorOpen);
  EXPECT_FALSE(p().game.ShuttingDown);

  // No: the editor goes; the game that is gone meanwhile is not reported while shutting down.
  std::filesystem::remove(dir.File("game.zot"));
  ui.messages.clear();
  ui.answers = {Answer::No};
  EXPECT_TRUE(CloseRequest(p()));
  EXPECT_FALSE(p().game.EditorOpen);
  // The save question is the only message. The same missing file is reported when the editor alone
  // is closed.
  EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Save changes to game.zot ?"}));
  EXPECT_FALSE(WorkingCopyExists());
}

// The position lasts from one opening to the next, but the boxes do not: sizes and password typed
// before closing must not leak into the next new game.
TEST_F(EditorClose, TheWindowKeepsItsPlaceUntilTheProgramEnds) {
  p().RunCommand("new");
  w().form.Move(100, 50);
  Press(EditorEvent::clos);
  p().RunCommand("new");
  EXPECT_EQ(w().form.Left(), 100);
  EXPECT_EQ(w().form.Top(), 50);
  // A new opening starts from the initial texts.
  Type(w().Xsize, "40");
  Type(w().PassW, "abc", EditorEvent::PassWKey);
  ui.answers = {Answer::No};
  Press(EditorEvent::clos);
  p().RunCommand("new");
  EXPECT_EQ(w().Xsize.Caption(), "15");
  EXPECT_EQ(w().PassW.Caption(), "");
}

// MainWindowResized hides the editor's windows and processes events while the main window is
// minimised, so the check of the hidden state has to run from inside that call.
TEST_F(EditorClose, MinimisingTheMainWindowHidesTheEditorsWindowsUntilItIsRestored) {
  p().RunCommand("new");
  bool hiddenWhileMinimised = false;
  // Records the visibility and then clears the minimised flag, which stands for the user restoring
  // the window and lets the call go on to show the windows again.
  ui.onProcessEvents = [&] {
    hiddenWhileMinimised = !w().form.Visible() && !p().editor.tool.form.Visible();
    p().mero.minimised = false;
  };
  p().mero.minimised = true;
  MainWindowResized(p());
  EXPECT_TRUE(hiddenWhileMinimised);
  EXPECT_TRUE(w().form.Visible());
  EXPECT_TRUE(p().editor.tool.form.Visible());
  // Both openings put the Tool Box first and the editor second, so restoring keeps the order of
  // the original load.
  EXPECT_EQ(ui.modelessShown, (std::vector<std::string>{"Tool", "Editor", "Tool", "Editor"}));
}

TEST_F(EditorClose, TheRandomCommandFillsTheLevelOnlyWhileTheEditorEdits) {
  // The command is recognised without an editor, so it returns true, yet it opens no dialog.
  ASSERT_TRUE(p().RunCommand("Ran_men"));
  EXPECT_TRUE(ui.modalRuns.empty());
  p().RunCommand("new");
  // Apply fills the level and OK closes the dialog. The new game has no blocks of its own, so the
  // blocks counted later all come from this fill.
  ui.dialogScripts["Random1"].push_back([](DialogModel& model) {
    auto& random = dynamic_cast<RandomDialog&>(model);
    random.Box(Family::Blocks).SetCaption("20");
    random.PressApply();
    random.PressOk();
  });
  Press(EditorEvent::Random);
  EXPECT_EQ(ui.modalRuns, (std::vector<std::string>{"Random1"}));
  EXPECT_TRUE(p().editor.unsavedChanges);
  // The random level is in the working copy.
  std::vector<uint8_t> record = WorkingRecords().at(0);
  int blocks = 0;
  // Skips the two size bytes in front and the three bytes after the cells, which could otherwise
  // be counted as blocks. IsBlock adds 1 for each block cell, giving the 20 asked for.
  for (size_t i = 2; i + 3 < record.size(); ++i) blocks += IsBlock(record[i]);
  EXPECT_EQ(blocks, 20);
}

}  // namespace
}  // namespace merro
