// The logging file around the Level Editor: Edit offers to select the game's logging file, and
// closing the editor without saving may put the logging file back as it was selected.
#include <gtest/gtest.h>

#include "editor/editor_messages.h"
#include "logging/logging_file.h"
#include "logging/logging_messages.h"
#include "support/level_editor_fixture.h"

namespace merro {
namespace {

// Provides a game of one level and reads the logging file back from disk, so the tests see what is
// really stored once the program has closed it.
class EditorLoggingFile : public LevelEditorTest {
 protected:
  const std::vector<std::vector<uint8_t>> kGame = {
      LevelRecord({{7, 7, 7, 7}, {7, 1, 2, 7}, {7, 7, 7, 7}})};
  std::string LogText() const {
    const auto bytes = dir.Read("moves.log");
    return {bytes.begin(), bytes.end()};
  }
};

TEST_F(EditorLoggingFile, EditOffersToSelectALoggingFileWhileAutoUpdateLogsIsChecked) {
  OpenGameOf(kGame);
  p().mero.Item(MenuId::Auto_Update).SetChecked(true);
  // The answer and the file are queued before Edit, because the question and the dialog both come
  // up within that call.
  ui.answers = {Answer::Yes};
  ui.openFiles.push_back(dir.File("moves.log"));
  EditOpenGame();
  EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{log_text::kSelectForEditQuestion});
  EXPECT_EQ(p().logging.LoggingFilePath, dir.File("moves.log"));
  EXPECT_TRUE(p().mero.MM2.Visible());
  EXPECT_FALSE(p().mero.Loglabel.Visible()) << "no level is played in the editor";
}

// Edit runs twice, each time with one of the two conditions missing: first the option is
// unchecked, then it is checked but a file is already selected.
TEST_F(EditorLoggingFile, EditAsksNothingWithoutAutoUpdateLogsOrWithAFileSelected) {
  OpenGameOf(kGame);
  EditOpenGame();  // Auto Update Logs unchecked
  p().CloseEditor();
  ASSERT_FALSE(p().game.EditorOpen);

  p().mero.Item(MenuId::Auto_Update).SetChecked(true);
  ui.openFiles.push_back(dir.File("moves.log"));
  p().RunCommand("Select_log");
  EditOpenGame();
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ui.openRequests.size(), 2u) << "the game's and the logging file's, no other";
}

TEST_F(EditorLoggingFile, LeavingWithoutSavingMayRestoreTheLoggingFileAndItIsClosedEitherWay) {
  for (const Answer keep : {Answer::Yes, Answer::No}) {
    SCOPED_TRACE(keep == Answer::Yes ? "keep" : "restore");
    // Written anew in each pass, since the pass that keeps the changes leaves two markers in the
    // file.
    dir.WriteText("moves.log", MarkerText(1));
    OpenGameOf(kGame);
    EditOpenGame();
    ui.openFiles.push_back(dir.File("moves.log"));
    p().RunCommand("Select_log");
    // Selecting the file made a backup with one marker; this adds a second one to the file itself.
    // One or two markers at the end thus tell restoring from keeping.
    ASSERT_FALSE(AppendToLog(p().files, p().logging, MarkerText(1)));
    // Copied before the editor is closed, as the check that the backup is gone needs its path
    // afterwards.
    const std::string backup = p().logging.BackupPath;
    // Set by hand so that closing asks about saving first; the question about the logging file
    // follows the answer No.
    p().editor.unsavedChanges = true;

    ui.messages.clear();
    ui.answers = {Answer::No, keep};  // do not save; keep or restore the logging file
    p().CloseEditor();
    ASSERT_FALSE(p().game.EditorOpen);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, editor_text::kKeepLoggingChanges);
    EXPECT_EQ(LogText(), keep == Answer::Yes ? MarkerText(1) + MarkerText(1) : MarkerText(1));
    EXPECT_FALSE(p().logging.FileSelected()) << "closing the editor closes the logging file";
    EXPECT_FALSE(FileExists(backup));
  }
}

}  // namespace
}  // namespace merro
