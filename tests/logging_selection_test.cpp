// Select, Close and Restore Logging File, the logging options, the Edit command's question and
// the shutdown, run as the player runs them.
#include "logging/logging_selection.h"

#include <gtest/gtest.h>

#include <regex>

#include "game/game_flow_messages.h"
#include "game/open_game.h"
#include "game/startup.h"
#include "logging/logging_messages.h"
#include "logging_commands_fixture.h"

namespace merro {
namespace {

using SelectLoggingFileTest = LoggingCommandsTest;

// Selecting does all of this in one command: it creates the file if needed, copies its present
// contents to a backup in the same folder, opens both, shows the bar and, with Auto Initialize
// Logs checked, counts the logs of the level in play.
TEST_F(SelectLoggingFileTest, AMissingFileIsCreatedEmptyWithABackupBesideItAndTheBarShows) {
  OpenSmallGame();
  Start();
  SelectLog("new.log");

  ASSERT_EQ(ui.openRequests.size(), 1u);
  const FileDialogRequest& asked = ui.openRequests[0];
  EXPECT_EQ(asked.title, "Select Logging File");
  EXPECT_EQ(asked.filter, "Solution Logging File (*.log)|*.log|All Files (*.*)|*.*");
  EXPECT_EQ(asked.fileName, "");
  EXPECT_NE(asked.flags & kHideReadOnly, 0);
  EXPECT_EQ(asked.flags & kFileMustExist, 0) << "the chosen file need not exist";
  EXPECT_EQ(p().game.dialogTitle, "");
  EXPECT_TRUE(ui.messages.empty());

  EXPECT_EQ(logging().LoggingFilePath, logPath);
  EXPECT_EQ(LogBytes(), "");
  const std::string backup = logging().BackupPath;
  ASSERT_FALSE(backup.empty());
  EXPECT_EQ(std::filesystem::path(backup).parent_path(),
            std::filesystem::path(logPath).parent_path());
  // The backup's name is Log, four hexadecimal digits and .TMP. Names of this form are refused as
  // logging files in the next test, so a backup cannot be selected as a log.
  EXPECT_TRUE(std::regex_match(std::filesystem::path(backup).filename().string(),
                               std::regex("Log[0-9A-F]{4}\\.TMP")))
      << backup;
  // The backup holds the file as it was at the moment of selection, which for a file just created
  // is nothing.
  EXPECT_EQ(std::filesystem::file_size(backup), 0u);
  EXPECT_TRUE(p().files.IsOpen(kBackupHandle));
  EXPECT_TRUE(p().mero.MM2.Visible());
  EXPECT_TRUE(p().mero.Loglabel.Visible());
  // Auto Initialize Logs is checked at every start: the level's logs are counted at once.
  EXPECT_EQ(p().mero.Loglabel.Caption(), " Log:  No Logs");
  EXPECT_FALSE(Paused()) << "the dialog's pause has ended";

  // The next dialog offers the selected file.
  ui.openFiles.push_back(std::nullopt);
  // The empty entry queued above stands for Cancel. It must leave the earlier selection as it was,
  // while the dialog still opens with that file's name.
  p().RunCommand("Select_log");
  EXPECT_EQ(ui.openRequests.back().fileName, logPath);
  EXPECT_EQ(logging().LoggingFilePath, logPath) << "Cancel changes nothing";
}

// A refused name is turned down before the current selection is touched, so the path and the
// backup of kept.log stay the same through all the cases.
TEST_F(SelectLoggingFileTest, TheProgramsOwnFilesAreRefusedAndThePreviousSelectionStays) {
  OpenSmallGame();
  SelectLog("kept.log");
  const std::string backup = logging().BackupPath;
  struct Case {
    std::string name;
    const char* message;
  };
  // Temporary names match in upper or lower case, as LogA1B2.TMP and Log00ff.tmp show, and the
  // open game's own working files are refused by path. The uninstallation file is refused by name
  // in any folder: /elsewhere gives this message and not a file error, so the name is judged
  // before the file is opened.
  const Case cases[] = {
      {dir.File("LogA1B2.TMP"), log_text::kLogIsTempFile},
      {dir.File("Log00ff.tmp"), log_text::kLogIsTempFile},
      {p().game.WorkingCopyPath, log_text::kLogIsTempFile},
      {p().game.ScratchPath, log_text::kLogIsTempFile},
      {dir.File("Vu4doza.log"), log_text::kLogIsUninstallFile},
      {"/elsewhere/VU4DOZA.LOG", log_text::kLogIsUninstallFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    ui.openFiles.push_back(c.name);
    p().RunCommand("Select_log");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], (ShownMessage{c.name + "\r" + c.message, Buttons::Ok,
                                            Icon::Exclamation, "Merro Zot"}));
    EXPECT_EQ(logging().LoggingFilePath, logPath);
    EXPECT_EQ(logging().BackupPath, backup);
  }
  // A name that only ends like the uninstallation file is a logging file like any other.
  ui.messages.clear();
  // The whole file name is compared, not its ending, so a prefix such as "old" makes it
  // acceptable.
  SelectLog("oldVu4doza.log");
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(logging().LoggingFilePath, dir.File("oldVu4doza.log"));
  EXPECT_FALSE(FileExists(backup)) << "the previous selection's backup went with it";
}

// Unlike a refused name, a failure to open comes after the previous selection has been given up.
// first.log stays on disk with its backup deleted, but it is no longer selected.
TEST_F(SelectLoggingFileTest, AFileErrorShowsTheSystemsTextAndLeavesNothingSelected) {
  OpenSmallGame();
  SelectLog("first.log");
  // The folder does not exist, so the file cannot be created in it, and the system's own text for
  // that error appears in the message.
  ui.openFiles.push_back(dir.File("no such directory/moves.log"));
  p().RunCommand("Select_log");

  ASSERT_EQ(ui.messages.size(), 1u);
  const ShownMessage& shown = ui.messages[0];
  EXPECT_EQ(shown.icon, Icon::Critical);
  EXPECT_EQ(shown.title, "Merro Zot");
  EXPECT_EQ(shown.text,
            std::string("The following error occurred:\rNo such file or directory\r\r") +
                text::kNotWritable);
  EXPECT_FALSE(logging().FileSelected());
  EXPECT_EQ(logging().BackupPath, "");
  EXPECT_FALSE(p().mero.MM2.Visible());
  EXPECT_EQ(Files(), (std::vector<std::string>{"first.log", "game.zot"})) << "no backup is left";
}

// The lock is tested in both directions: first the other table holds the file and the selection
// fails without leaving a backup, then the selection holds the file and its backup and the other
// table is refused both.
TEST_F(SelectLoggingFileTest, AFileAnotherProgramHoldsIsRefusedWithTheFailureMessage) {
  OpenSmallGame();
  const std::string path = dir.WriteText("shared.log", MarkerText(1));
  FileTable otherProgram;  // its own open file description, as another process has
  ASSERT_EQ(otherProgram.OpenLocked(kLogWriteHandle, path), std::nullopt);

  SelectLog("shared.log");
  ASSERT_EQ(ui.messages.size(), 1u);
  // Built like the message for a system error, with the text for a locked file in the place of the
  // system's text.
  EXPECT_EQ(ui.messages[0].text, std::string(text::kErrorOccurred) + "\r" + kFileLockedText +
                                     "\r\r" + text::kNotWritable);
  EXPECT_FALSE(logging().FileSelected());
  EXPECT_EQ(Files(), (std::vector<std::string>{"game.zot", "shared.log"}));

  // Once the other program lets go, the file is ours, and the other program is kept out.
  otherProgram.Close(kLogWriteHandle);
  ui.messages.clear();
  SelectLog("shared.log");
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(logging().FileSelected());
  EXPECT_EQ(otherProgram.OpenLocked(kLogWriteHandle, path), kFileLockedText);
  EXPECT_EQ(otherProgram.OpenLocked(kBackupHandle, logging().BackupPath), kFileLockedText)
      << "the backup is held locked too";
}

TEST_F(SelectLoggingFileTest, CloseKeepsTheChangesDropsTheBackupAndHidesTheDisplay) {
  OpenSmallGame();
  Start();
  SelectLog();
  p().RunCommand("Logging");  // asks to add a log: Yes
  p().engine.ClickCell(1, 1);
  ASSERT_TRUE(Recording());
  const std::string backup = logging().BackupPath;

  p().RunCommand("Close_log");
  EXPECT_FALSE(logging().FileSelected());
  // 0 means that no level's logs are counted. A level number left here would make the old index
  // look valid for the next file.
  EXPECT_EQ(logging().IndexedLevel, 0);
  EXPECT_FALSE(Recording());
  EXPECT_FALSE(p().mero.RL.Visible());
  EXPECT_FALSE(p().mero.Loglabel.Visible());
  EXPECT_FALSE(p().mero.MM2.Visible());
  EXPECT_FALSE(FileExists(backup));
  // Closing keeps what was recorded: the added marker and the click remain, and only the backup
  // that could have undone them is gone.
  EXPECT_EQ(LogBytes(), MarkerText(1) + "1,1\r\n");
  EXPECT_FALSE(p().files.IsOpen(kLogHandle) || p().files.IsOpen(kLogWriteHandle) ||
               p().files.IsOpen(kBackupHandle));
}

TEST_F(SelectLoggingFileTest, OpeningAnotherGameClosesTheLoggingFileAndKeepsItsChanges) {
  OpenSmallGame();
  SelectLogWith("old");
  // A false result means that the append succeeded. The text is added exactly as given: "old" has
  // no line end and gets none here, unlike when recording starts.
  ASSERT_FALSE(AppendToLog(p().files, p().logging, MarkerText(2)));
  const std::string backup = logging().BackupPath;
  ui.openFiles.push_back(gamePath);
  OpenGame(p());
  EXPECT_FALSE(logging().FileSelected());
  EXPECT_FALSE(FileExists(backup));
  EXPECT_EQ(LogBytes(), "old" + MarkerText(2));
  EXPECT_FALSE(p().mero.MM2.Visible());
}

// Two changes are made after selection, a recorded click and a new log, so that Restore has both
// to undo. With No, recording and the second log must still be there.
TEST_F(SelectLoggingFileTest, RestoreAsksThenPutsTheFileBackAsItWasWhenSelected) {
  OpenSmallGame();
  Start();
  SelectLogWith(MarkerText(1) + "1,1\r\n");
  p().RunCommand("Logging");  // the level's last log ends the file: no question
  ASSERT_TRUE(Recording());
  p().engine.ClickCell(1, 1);
  p().RunCommand("Indicat");
  // Makes sure that the file has really changed; otherwise the comparison after Restore would pass
  // without anything being restored.
  ASSERT_NE(LogBytes(), MarkerText(1) + "1,1\r\n");

  ui.answers = {Answer::No};
  p().RunCommand("Restore");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0],
            (ShownMessage{"Are you sure you want to restore (Undo Chagnes) to the logging "
                          "file.\r\rNote: This will undo all changes done since you selected the "
                          "logging file.",
                          Buttons::YesNo, Icon::Question, "Merro Zot"}));
  EXPECT_TRUE(Recording()) << "No restores nothing";
  EXPECT_EQ(logging().LogCount, 2);

  // The second round shows that Restore does not use up the backup: the "more" appended at the end
  // of the first round is undone from the same copy.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ui.answers = {Answer::Yes};
    p().RunCommand("Restore");
    EXPECT_EQ(LogBytes(), MarkerText(1) + "1,1\r\n");
    EXPECT_FALSE(Recording());
    ExpectIndexAt(1, 1, 1);  // counted again at once: Auto Initialize Logs
    EXPECT_EQ(p().mero.Loglabel.Caption(), " Log:  1 / 1");
    // The file is selected as before: appends go to its end again.
    ASSERT_FALSE(AppendToLog(p().files, p().logging, "more"));
  }
  EXPECT_EQ(Files().size(), 3u) << "the file, its backup and the game: no copy left behind";
}

// The backup of a newly created file is empty, so Restore empties the file and does not delete it,
// even though it did not exist before the selection.
TEST_F(SelectLoggingFileTest, RestoreOfAFileCreatedBySelectionEmptiesItAgain) {
  OpenSmallGame();
  Start();
  SelectLog("fresh.log");
  p().RunCommand("Logging");
  p().engine.ClickCell(1, 1);
  ASSERT_NE(LogBytes(), "");
  ui.answers = {Answer::Yes};
  p().RunCommand("Restore");
  EXPECT_EQ(LogBytes(), "");
  EXPECT_EQ(p().mero.Loglabel.Caption(), " Log:  No Logs");
}

using LoggingOptions = LoggingCommandsTest;

// Each option goes through four steps: not offered by the settings, unchecked with No, unchecked
// with Yes, and checked again. Only the second and third ask, which gives the two messages counted
// at the end.
TEST_F(LoggingOptions, UncheckingAsksFirstAndOnlyAPermittedOptionChanges) {
  for (const char* name : {"Auto_Init_Log", "Auto_Update"}) {
    SCOPED_TRACE(name);
    Control& item = p().mero.Item(name);
    item.SetChecked(true);
    // With the keys at 0 the command is ignored without a message, and the check mark stays as it
    // was.
    p().game.AutoInitLogKey = p().game.AutoUpdateLogsKey = 0;
    p().RunCommand(name);
    EXPECT_TRUE(item.Checked()) << "the settings do not offer it";
    EXPECT_TRUE(ui.messages.empty());

    p().game.AutoInitLogKey = p().game.AutoUpdateLogsKey = 1;
    ui.answers = {Answer::No};
    p().RunCommand(name);
    EXPECT_TRUE(item.Checked());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0],
              (ShownMessage{"Unchecking this option is NOT recomended. Are you sure you want to "
                            "uncheck it ?",
                            Buttons::YesNo, Icon::Question, "Merro Zot"}));
    ui.answers = {Answer::Yes};
    p().RunCommand(name);
    EXPECT_FALSE(item.Checked());
    p().RunCommand(name);
    EXPECT_TRUE(item.Checked()) << "checking asks nothing";
    EXPECT_EQ(ui.messages.size(), 2u);
    ui.messages.clear();
  }
}

TEST_F(LoggingOptions, WithoutAutoInitializeLogsTheIndexWaitsUntilItIsCheckedAgain) {
  OpenSmallGame();
  // Without this key the command below would be ignored and the option would stay checked.
  p().game.AutoInitLogKey = 1;
  p().RunCommand("Auto_Init_Log");  // Yes to the question
  ASSERT_FALSE(p().mero.Item(MenuId::Auto_Init_Log).Checked());
  SelectLogWith(MarkerText(1) + MarkerText(1));
  Start();
  EXPECT_EQ(p().mero.Loglabel.Caption(), " Log:  N/I");
  EXPECT_EQ(logging().IndexedLevel, 0);
  // Checking the option again counts the logs of the level in play at once, without waiting for
  // the next start: N/I turns into log 1 of 2.
  p().RunCommand("Auto_Init_Log");
  EXPECT_EQ(p().mero.Loglabel.Caption(), " Log:  1 / 2");
}

// The offer is made only while no logging file is selected and Auto Update Logs is checked. After
// the No and the Yes, the last two calls break one condition each, so the total stays at two
// messages.
TEST_F(LoggingOptions, TheEditCommandOffersToSelectALoggingFileWhileLogsFollowEdits) {
  OpenSmallGame();
  ui.answers = {Answer::No};
  OfferLoggingFileForEdit(p(), logging());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, log_text::kSelectForEditQuestion);
  EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNo);
  EXPECT_TRUE(ui.openRequests.empty());

  ui.answers = {Answer::Yes};
  ui.openFiles.push_back(dir.File("edit.log"));
  OfferLoggingFileForEdit(p(), logging());
  EXPECT_EQ(logging().LoggingFilePath, dir.File("edit.log"));

  // Selected already, or Auto Update Logs unchecked: nothing is asked.
  OfferLoggingFileForEdit(p(), logging());
  // The file is closed first so that the unchecked option is the only thing left to prevent the
  // question.
  p().RunCommand("Close_log");
  // Set directly on the control, because the menu command would ask its own question and disturb
  // the count below.
  p().mero.Item(MenuId::Auto_Update).SetChecked(false);
  OfferLoggingFileForEdit(p(), logging());
  EXPECT_EQ(ui.messages.size(), 2u);
}

// The shutdown treats the file as Close does: the appended marker stays, the backup is deleted and
// the lock is released, all without a message.
TEST_F(LoggingOptions, TheShutdownKeepsTheLoggingFileAndDeletesItsBackup) {
  OpenSmallGame();
  SelectLogWith("kept");
  ASSERT_FALSE(AppendToLog(p().files, p().logging, MarkerText(1)));
  const std::string backup = logging().BackupPath;
  Shutdown(p());
  EXPECT_FALSE(FileExists(backup));
  EXPECT_EQ(LogBytes(), "kept" + MarkerText(1));
  EXPECT_FALSE(p().files.IsOpen(kLogWriteHandle));
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace merro

namespace merro {
namespace {

using RestoreInPlace = LoggingCommandsTest;

// Restore has to write the old contents into the existing file. Putting the backup in its place by
// renaming would replace the link with an ordinary file and could change the permissions.
TEST_F(RestoreInPlace, ALinkedLoggingFileStaysALinkAndKeepsItsPermissions) {
  OpenSmallGame();
  Start();
  std::filesystem::create_directory(dir.File("store"));
  const std::string real = dir.WriteText("store/real.log", MarkerText(1));
  // Read and write for the owner and read for the group, 0640 in octal, set before selection so
  // that any change made by Restore can be seen.
  std::filesystem::permissions(real, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read);
  std::filesystem::create_symlink(real, dir.File("moves.log"));
  SelectLog("moves.log");
  ASSERT_FALSE(AppendToLog(p().files, p().logging, MarkerText(2)));
  ui.answers = {Answer::Yes};
  p().RunCommand("Restore");
  EXPECT_EQ(ui.messages.size(), 1u) << "only the question";
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("moves.log")));
  EXPECT_EQ(LogBytes(), MarkerText(1));
  // status follows links, and the path is that of the real file, so this checks the link's target.
  // The mask leaves only the permission bits to compare.
  EXPECT_EQ(std::filesystem::status(real).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
}

}  // namespace
}  // namespace merro
