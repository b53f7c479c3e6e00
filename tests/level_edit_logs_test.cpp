// The logs that follow the Level Editor's edits, through the editor's buttons: Insert Before,
// Insert After and Delete renumber and delete them, Random asks about the level's logs, and
// nothing follows while Auto Update Logs is unchecked.
#include <gtest/gtest.h>

#include "editor/editor_messages.h"
#include "editor/random_dialog.h"
#include "editor/random_messages.h"
#include "support/edited_game_fixture.h"

namespace merro {
namespace {

// Levels 1 and 4 have no log, and each log holds a different move, so the expected files show
// which log ended up under which number. With level 3 being edited there is one log below it, one
// on it and one above it.
const std::vector<RecordedLog> kTwoThreeFive = {{2, {{1, 1}}}, {3, {{2, 2}}}, {5, {{3, 3}}}};

std::vector<std::vector<std::vector<int>>> Levels(int count) {
  std::vector<std::vector<std::vector<int>>> levels;
  // Index 2 is level 3, the one the tests edit. It is built differently from the others, so the
  // Random tests can tell whether it is still in place.
  for (int i = 0; i < count; ++i) levels.push_back(WalledLevel(8, 8, i == 2 ? 1 : 0));
  return levels;
}

using LogsFollowEdits = EditedGameTest;

TEST_F(LogsFollowEdits, InsertAndDeleteCarryTheLogsOfTheLevelsThatMove) {
  struct Case {
    EditorEvent button;
    std::vector<RecordedLog> after;
  };
  // Inserting before level 3 pushes it to 4 and 5 to 6; inserting after it leaves 3 alone and
  // moves only 5. Deleting it drops its own log and brings 5 down to 4.
  const Case cases[] = {
      {EditorEvent::InsertB, {{2, {{1, 1}}}, {4, {{2, 2}}}, {6, {{3, 3}}}}},
      {EditorEvent::InsertA, {{2, {{1, 1}}}, {3, {{2, 2}}}, {6, {{3, 3}}}}},
      {EditorEvent::Delt, {{2, {{1, 1}}}, {4, {{3, 3}}}}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(static_cast<int>(t.button));
    Restart();
    ui.messages.clear();
    EditGameOf(Levels(5));
    SelectLog(LogText(kTwoThreeFive));
    ShowLevel(3);
    // Only Delete uses this answer; the inserts are expected to show no message at all.
    ui.answers = {Answer::Yes};
    Press(t.button);
    EXPECT_EQ(LogFile(), LogText(t.after));
    EXPECT_EQ(p().editor.countShown, t.button == EditorEvent::Delt ? 4 : 6);
    if (t.button == EditorEvent::Delt) {
      EXPECT_EQ(
          ui.MessageTexts(),
          std::vector<std::string>{
              "Are you sure that you want to delete this level and it's logs (if any exist) ?"});
    } else {
      EXPECT_TRUE(ui.messages.empty());
    }
  }
}

TEST_F(LogsFollowEdits, WithoutAutoUpdateTheLogsStayAndDeleteDoesNotMentionThem) {
  EditGameOf(Levels(5));
  // The false leaves Auto Update Logs unchecked, the one difference from the setup of the test
  // above.
  SelectLog(LogText(kTwoThreeFive), false);
  ShowLevel(3);
  Press(EditorEvent::InsertB);
  Press(EditorEvent::InsertA);
  ui.answers = {Answer::Yes};
  Press(EditorEvent::Delt);
  EXPECT_EQ(ui.MessageTexts(),
            std::vector<std::string>{"Are you sure that you want to delete this level ?"});
  EXPECT_EQ(LogFile(), LogText(kTwoThreeFive));
  // Five levels, two inserted and one deleted: the levels still change although the log file does
  // not.
  EXPECT_EQ(p().editor.countShown, 6);
}

TEST_F(LogsFollowEdits, DeleteWithoutATemporaryFileAsksToGoOnWithoutTheLogs) {
  for (const Answer answer : {Answer::No, Answer::Yes}) {
    Restart();
    ui.messages.clear();
    EditGameOf(Levels(5));
    SelectLogWithoutTempFiles(LogText(kTwoThreeFive));
    ShowLevel(3);
    // The first answer confirms the deletion, the second goes to the question about carrying on
    // without the logs.
    ui.answers = {Answer::Yes, answer};
    Press(EditorEvent::Delt);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1], (ShownMessage{editor_text::kLogTempFailed, Buttons::YesNo,
                                            Icon::Question, "Merro Zot"}));
    // The logs are neither deleted nor renumbered; the level goes only on Yes.
    EXPECT_EQ(LogFile(), LogText(kTwoThreeFive));
    EXPECT_EQ(p().editor.countShown, answer == Answer::Yes ? 4 : 5);
  }
}

// Runs Random on the editor's level: Apply, then OK, then what `after` does with the dialog.
void ScriptRandom(ScriptedUi& ui, std::function<void(RandomDialog&)> after = {}) {
  // The script runs only when the editor opens the dialog, after this function has returned, so
  // `after` is captured by value. It is called straight after OK, when the dialog's closed flag
  // tells whether OK was accepted.
  ui.dialogScripts["Random1"].push_back([after](DialogModel& model) {
    auto& dialog = dynamic_cast<RandomDialog&>(model);
    ASSERT_TRUE(dialog.PressApply());
    dialog.PressOk();
    if (after) after(dialog);
  });
}

TEST_F(LogsFollowEdits, RandomAsksAboutTheLevelsLogs) {
  const ShownMessage question{text::kRandomLevelHasLogs, Buttons::YesNoCancel, Icon::Question,
                              "Merro Zot"};
  struct Case {
    Answer answer;
    bool kept;  // the random level replaced the level
    std::vector<RecordedLog> after;
  };
  // Random replaces a level in place, so Yes removes the log of level 3 but 5 keeps its number. No
  // accepts the new level beside its old log, and Cancel goes back to the open dialog with nothing
  // changed.
  const Case cases[] = {
      {Answer::Yes, true, {{2, {{1, 1}}}, {5, {{3, 3}}}}},
      {Answer::No, true, kTwoThreeFive},
      {Answer::Cancel, false, kTwoThreeFive},
  };
  for (const Case& t : cases) {
    Restart();
    ui.messages.clear();
    EditGameOf(Levels(5));
    SelectLog(LogText(kTwoThreeFive));
    ShowLevel(3);
    ui.answers = {t.answer};
    bool stayedOpen = false;
    ScriptRandom(ui, [&](RandomDialog& dialog) { stayedOpen = !dialog.closed; });
    Press(EditorEvent::Random);
    EXPECT_EQ(ui.messages, std::vector<ShownMessage>{question});
    EXPECT_EQ(stayedOpen, !t.kept);
    EXPECT_EQ(LogFile(), LogText(t.after));
    EXPECT_EQ(p().level.grid != GridOf(WalledLevel(8, 8, 1)), t.kept);
  }
}

TEST_F(LogsFollowEdits, RandomOnALevelWithoutLogsAsksNothing) {
  EditGameOf(Levels(5));
  SelectLog(LogText(kTwoThreeFive));
  // Level 4 has no log although its neighbours 3 and 5 do, so the question must depend on this
  // level and not on the log file having entries.
  ShowLevel(4);
  ScriptRandom(ui);
  Press(EditorEvent::Random);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(LogFile(), LogText(kTwoThreeFive));
}

TEST_F(LogsFollowEdits, RandomWithoutATemporaryFileKeepsTheLevelAndItsLogs) {
  EditGameOf(Levels(5));
  SelectLogWithoutTempFiles(LogText(kTwoThreeFive));
  ShowLevel(3);
  // Yes asks for the level's logs to be deleted, which cannot be done without a temporary file.
  // The whole step is then called off: the dialog stays open and neither the level nor the log
  // file changes.
  ui.answers = {Answer::Yes};
  bool stayedOpen = false;
  ScriptRandom(ui, [&](RandomDialog& dialog) { stayedOpen = !dialog.closed; });
  Press(EditorEvent::Random);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1],
            (ShownMessage{text::kRandomNoTempFile, Buttons::Ok, Icon::Exclamation, "Merro Zot"}));
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(LogFile(), LogText(kTwoThreeFive));
  EXPECT_EQ(p().level.grid, GridOf(WalledLevel(8, 8, 1)));
}

}  // namespace
}  // namespace merro
