// Shift Logs through the program's command and its dialog: the permission and the warning, the
// highest level found when the dialog opens, the place and first texts of the dialog, Apply's
// renumbering and deletion of overlapped logs, and its refusals.
#include <gtest/gtest.h>

#include "logging/log_shift.h"
#include "logging/logging_messages.h"
#include "logging/shift_dialog.h"
#include "support/edited_game_fixture.h"

namespace merro {
namespace {

// Runs the shift_logs command from the warning to the closed dialog and compares the logging file
// before and after. Shift queues the answer to the warning and a script for the dialog, then runs
// the command; the script notes the dialog's first state in opened, and types and applies each
// step. The queueing has to come first, because the dialog is driven while RunCommand is still
// running. Tests then look at the file, the messages and opened.
class ShiftLogs : public EditedGameTest {
 protected:
  void SetUp() override { p().mero.shiftLogsPermitted = true; }

  // The dialog's coming run: each step types into the boxes and presses Apply.
  struct Step {
    std::string level;
    std::string shift;
  };
  void ApplyInDialog(std::vector<Step> steps) {
    // The steps are captured by copy, since the script runs only after this function has returned.
    ui.dialogScripts["Shift"].push_back([this, steps](DialogModel& model) {
      auto& dialog = dynamic_cast<ShiftDialog&>(model);
      // Taken before any step, so that opened shows the dialog as the user first sees it.
      opened = {dialog.levelt.Caption(), dialog.Apply.Enabled(), dialog.highestLevel,
                dialog.form.Left(), dialog.form.Top()};
      for (const Step& step : steps) {
        dialog.levelt.SetCaption(step.level);
        dialog.shiftt.SetCaption(step.shift);
        dialog.TextChanged();
        dialog.PressApply();
        // Holds after a refusal as well as after a shift: Apply stays off until a box changes
        // again.
        EXPECT_FALSE(dialog.Apply.Enabled());
      }
      dialog.PressClose();
    });
  }
  void Shift(std::vector<Step> steps) {
    ui.answers = {Answer::Yes};
    ApplyInDialog(std::move(steps));
    ASSERT_TRUE(p().RunCommand("shift_logs"));
  }
  std::vector<std::string> ApplyMessages() const {
    std::vector<std::string> texts;
    // Starting at 1 relies on the warning being the first message, so a test that runs the command
    // again must clear ui.messages before it.
    for (size_t i = 1; i < ui.messages.size(); ++i) {  // after the warning
      EXPECT_EQ(ui.messages[i].icon, Icon::Exclamation);
      EXPECT_EQ(ui.messages[i].title, "Merro Zot");
      texts.push_back(ui.messages[i].text);
    }
    return texts;
  }

  // applyEnabled starts as true, the opposite of what is expected, so a dialog that never opened
  // cannot pass for one with Apply disabled.
  struct Opened {
    std::string levelText;
    bool applyEnabled = true;
    int highest = 0;
    int left = 0;
    int top = 0;
  } opened;
};

// Each log holds a different pair, which shows where its contents went after the levels are
// renumbered.
const std::vector<RecordedLog> kThreeSevenNine = {{3, {{1, 1}}}, {7, {{2, 2}}}, {9, {{3, 3}}}};

TEST_F(ShiftLogs, FromSevenByTwoMovesSevenAndNineUp) {
  SelectLog(LogText(kThreeSevenNine));
  Shift({{"7", "2"}});
  // Log 7 takes level 9 while the old 9 moves on to 11; the two must not be merged or mistaken for
  // each other.
  EXPECT_EQ(LogFile(), LogText({{3, {{1, 1}}}, {9, {{2, 2}}}, {11, {{3, 3}}}}));
  EXPECT_EQ(ui.modalRuns, std::vector<std::string>{"Shift"});
  EXPECT_EQ(ApplyMessages(), std::vector<std::string>{});
  // Found once when it opened; nothing to apply until a box changes; placed centred across
  // the screen with its top at (768 - 150) x 1.25 / 3.
  EXPECT_EQ(opened.highest, 9);
  EXPECT_FALSE(opened.applyEnabled);
  EXPECT_EQ(opened.levelText, "1");
  EXPECT_EQ(opened.left, (1024 - ShiftDialog::kWidth) / 2);
  // 618 x 1.25 / 3 is 257.5, which is rounded to 258.
  EXPECT_EQ(opened.top, 258);
  EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(ShiftLogs, ANegativeShiftFirstDeletesTheLogsItLandsOn) {
  SelectLog(LogText({{3, {{1, 1}}}, {6, {{6, 6}}}, {7, {{2, 2}}}, {5, {}}, {9, {{3, 3}}}}));
  Shift({{"7", "-2"}});
  // From 7 by -2 clears levels 5 and 6 before 7 becomes 5 and 9 becomes 7. Log 6 goes too,
  // although no log 8 exists to land on it.
  EXPECT_EQ(LogFile(), LogText({{3, {{1, 1}}}, {5, {{2, 2}}}, {7, {{3, 3}}}}));
}

TEST_F(ShiftLogs, FractionsAreCutOff) {
  SelectLog(LogText(kThreeSevenNine));
  // Rounding would give 8 and 3, leaving log 7 in place and moving 9 to 12; cutting gives 7 and 2.
  Shift({{"7.5", "2.9"}});
  EXPECT_EQ(LogFile(), LogText({{3, {{1, 1}}}, {9, {{2, 2}}}, {11, {{3, 3}}}}));
}

TEST_F(ShiftLogs, ApplyRefusesAndLeavesTheFileAlone) {
  const std::string range = log_text::ShiftRangeText(dir.File("moves.log"), 9);
  struct Case {
    Step step;
    std::string message;  // empty: nothing to do, and nothing said
  };
  // The highest level allowed is 32600. 32601 by -5 would land in range, so only the check of the
  // first level can refuse it. 1 by -1 would reach level 0. 7 by 32592 would bring 7 only to
  // 32599, but the highest log, 9, to 32601. A shift of 0, or a start above the highest log, is
  // passed over in silence.
  const Case cases[] = {
      {{"abc", "2"}, log_text::kShiftNotNumbers},
      {{"7", ""}, log_text::kShiftNotNumbers},
      {{"0", "1"}, log_text::kShiftFirstLevelRange},
      {{"32601", "-5"}, log_text::kShiftFirstLevelRange},
      {{"1", "-1"}, range},
      {{"7", "32592"}, range},
      {{"7", "0"}, ""},
      {{"10", "3"}, ""},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.step.level + " by " + t.step.shift);
    Restart();
    // SetUp runs once for the whole test, so the permission has to be given again after each
    // Restart.
    p().mero.shiftLogsPermitted = true;
    ui.messages.clear();
    SelectLog(LogText(kThreeSevenNine));
    Shift({t.step});
    EXPECT_EQ(ApplyMessages(),
              t.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{t.message});
    EXPECT_EQ(LogFile(), LogText(kThreeSevenNine));
  }
  // The limit named is 32601 - 9, the first shift that is too large.
  EXPECT_EQ(range.substr(range.size() - 6), "32592.");
}

TEST_F(ShiftLogs, AtTheHighestLevelAnyPositiveShiftIsRefusedNamingOne) {
  // The highest level stands first in the file, so taking the last log's level instead would miss
  // it. The limit becomes 32601 - 32600 = 1.
  SelectLog(LogText({{32600, {}}, {2, {}}}));
  Shift({{"1", "1"}});
  ASSERT_EQ(ApplyMessages().size(), 1u);
  EXPECT_EQ(ApplyMessages()[0], dir.File("moves.log") +
                                    "\rFor this logging file, the (shift)+(levels from) should "
                                    "be MORE than 0, and (shift) should be LESS than 1.");
}

TEST_F(ShiftLogs, ASecondApplyKeepsTheHighestLevelFoundAtTheOpening) {
  SelectLog(LogText(kThreeSevenNine));
  // After the first Apply the file's highest level is 7, but the dialog still counts with 9.
  Shift({{"7", "-2"}, {"1", "32592"}});
  EXPECT_EQ(ApplyMessages(),
            std::vector<std::string>{log_text::ShiftRangeText(dir.File("moves.log"), 9)});
  EXPECT_EQ(LogFile(), LogText({{3, {{1, 1}}}, {5, {{2, 2}}}, {7, {{3, 3}}}}));
}

TEST_F(ShiftLogs, WithoutATemporaryFileANegativeShiftChangesNothing) {
  SelectLogWithoutTempFiles(LogText(kThreeSevenNine));
  // No log stands at level 5 or 6, yet the shift is refused even with nothing to delete.
  Shift({{"7", "-2"}});
  EXPECT_EQ(ApplyMessages(), std::vector<std::string>{log_text::kShiftNoTempFile});
  EXPECT_EQ(LogFile(), LogText(kThreeSevenNine));
}

TEST_F(ShiftLogs, RenumberingTheLastLogOfTheFileSwitchesRecordingOff) {
  struct Case {
    std::vector<RecordedLog> logs;
    bool recordingStays;
  };
  // What counts is the log standing last in the file, not the one with the highest level: in the
  // second case 7 and 9 both move, but 3 stands last and lies below the start.
  const Case cases[] = {
      {kThreeSevenNine, false},                               // 9, the last, moves to 10
      {{{7, {{2, 2}}}, {9, {{3, 3}}}, {3, {{1, 1}}}}, true},  // the last log keeps level 3
  };
  for (const Case& t : cases) {
    Restart();
    p().mero.shiftLogsPermitted = true;
    SelectLog(LogText(t.logs));
    p().mero.Item(MenuId::Logging).SetChecked(true);
    Shift({{"7", "1"}});
    EXPECT_EQ(p().mero.Item(MenuId::Logging).Checked(), t.recordingStays);
  }
}

TEST_F(ShiftLogs, TheDialogOffersTheLevelOfTheEditor) {
  EditGameOf({WalledLevel(5, 5), WalledLevel(5, 5), WalledLevel(5, 5)});
  SelectLog(LogText(kThreeSevenNine));
  ShowLevel(3);
  // With no steps the dialog is only opened and closed, which is enough to fill opened.
  Shift({});
  EXPECT_EQ(opened.levelText, "3");
}

TEST_F(ShiftLogs, DisabledByTheSettingsItOnlyExplains) {
  p().mero.shiftLogsPermitted = false;
  SelectLog(LogText(kThreeSevenNine));
  // The command still counts as handled, but neither the warning nor the dialog appears.
  ASSERT_TRUE(p().RunCommand("shift_logs"));
  EXPECT_EQ(ui.messages, (std::vector<ShownMessage>{
                             {log_text::kShiftDisabled, Buttons::Ok, Icon::None, "Merro Zot"}}));
  EXPECT_TRUE(ui.modalRuns.empty());
}

TEST_F(ShiftLogs, TheWarningAnsweredNoOrAFileWithoutLogsOpensNoDialog) {
  SelectLog(LogText(kThreeSevenNine));
  ui.answers = {Answer::No};
  ASSERT_TRUE(p().RunCommand("shift_logs"));
  EXPECT_EQ(ui.messages, (std::vector<ShownMessage>{{log_text::kShiftWarning, Buttons::YesNo,
                                                     Icon::Question, "Merro Zot"}}));

  Restart();
  p().mero.shiftLogsPermitted = true;
  ui.messages.clear();
  SelectLog("\r\nno markers here\r\n");
  ASSERT_TRUE(p().RunCommand("shift_logs"));
  // The warning comes before the search for logs, so a file without any gives two messages, the
  // second saying that there is nothing to shift.
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1], (ShownMessage{log_text::NothingToShiftText(dir.File("moves.log")),
                                          Buttons::Ok, Icon::Exclamation, "Merro Zot"}));
  EXPECT_TRUE(ui.modalRuns.empty());
}

}  // namespace
}  // namespace merro
