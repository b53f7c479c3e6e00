// Opening games: the dialog request, the opened game's state, every refusal with its message and
// the previous game open again at its level, the start-up opens and the path helpers.
#include "game/open_game.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <functional>

#include "game/game_file.h"
#include "support/program_fixture.h"
#include "support/without_root.h"

namespace merro {
namespace {

// The smallest grid used here: one block with walls all round. Its record takes 14 bytes, the 9
// cells and 5 more.
const std::vector<std::vector<int>> kSmall = {{7, 7, 7}, {7, 1, 7}, {7, 7, 7}};
const std::vector<std::vector<int>> kWide = {{7, 7, 7, 7}, {7, 2, 0, 7}, {7, 7, 7, 7}};

// Drops root's right to write any file for the life of the scope, so that a read-only file is
// read-only for this process too.
class OpenGameTest : public ProgramTest {
 protected:
  // The flags a program at rest has. The tests expect exactly this value again after an open,
  // whether it worked, failed or was cancelled.
  OpenGameTest() { p().game.dialogFlags = kHideReadOnly; }

  // Opens `path` through the Open dialog.
  void OpenThroughDialog(const std::string& path) {
    // The answer must be queued before the call, because OpenGame asks for it at once; with an
    // empty queue the dialog counts as cancelled.
    ui.openFiles.push_back(path);
    OpenGame(p());
  }

  // A two-level game, open and moved on to its second level, as a failed open must leave it.
  std::string OpenPreviousAtLevelTwo() {
    // The path is returned so that the test can compare it after the failed open.
    const std::string path =
        dir.Write("prev.zot", GameBytes({LevelRecord(kSmall), LevelRecord(kWide)}));
    // Writable for everybody, so that it can be opened again without root's rights.
    ::chmod(path.c_str(), 0666);
    OpenThroughDialog(path);
    EXPECT_TRUE(p().game.GameOpen);
    // The second record starts 14 bytes after the first, the length of the kSmall record. Position
    // and number are set by hand and must agree; no level is started.
    p().run.LevelPos = kFirstLevelPos + 14;
    p().game.LevelNumber = 2;
    // Messages and requests of this first open are dropped, so that a test counts only those of
    // the open it is about.
    ui.messages.clear();
    ui.openRequests.clear();
    return path;
  }

  // Checks the three places that must agree after a failed open: the game's own state, the file on
  // the game handle and the window.
  void ExpectPreviousGameStillOpen(const std::string& path) {
    EXPECT_TRUE(p().game.GameOpen);
    EXPECT_EQ(p().game.GamePath, path);
    EXPECT_EQ(p().game.LevelCount, 2);
    // Still the second level: opening the previous file again must not send the player back to the
    // first, as a new open does.
    EXPECT_EQ(p().run.LevelPos, kFirstLevelPos + 14);
    EXPECT_EQ(p().game.LevelNumber, 2);
    EXPECT_TRUE(p().files.IsOpen(kGameHandle));
    EXPECT_EQ(p().files.PathOf(kGameHandle), path);
    // Counts through the handle itself, so the file must be readable again and not just listed as
    // open.
    EXPECT_EQ(CountLevels(p().files, kGameHandle), 2);
    EXPECT_EQ(p().mero.window.Caption(), "Merro Zot [prev.zot]");
    EXPECT_EQ(p().game.dialogFlags, kHideReadOnly);
  }
};

TEST_F(OpenGameTest, OpensAGameForPlay) {
  // No such file is needed; the path only has to turn up as the name the dialog offers.
  p().game.GamePath = "/somewhere/old.zot";
  const std::string path =
      dir.Write("Two Levels.zot", GameBytes({LevelRecord(kSmall), LevelRecord(kWide)}));
  // Leftovers of an earlier game. The open must replace them with the first level's position and
  // number 1.
  p().run.LevelPos = 500;
  p().game.LevelNumber = 7;
  OpenThroughDialog(path);

  ASSERT_EQ(ui.openRequests.size(), 1u);
  const FileDialogRequest& request = ui.openRequests[0];
  // kFileMustExist belongs to this request alone; the check of dialogFlags at the end of the test
  // shows that it does not stay.
  EXPECT_EQ(request.flags, kHideReadOnly | kFileMustExist);
  EXPECT_EQ(request.title, "");
  EXPECT_EQ(request.filter, "Merro Zot Game (*.zot)|*.zot|All Files (*.*)|*.*");
  EXPECT_EQ(request.fileName, "/somewhere/old.zot");

  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(p().game.GameOpen);
  EXPECT_EQ(p().game.GamePath, path);
  EXPECT_EQ(p().game.LevelCount, 2);
  EXPECT_EQ(p().run.LevelPos, kFirstLevelPos);
  EXPECT_EQ(p().game.LevelNumber, 1);
  EXPECT_EQ(p().files.PathOf(kGameHandle), path);
  EXPECT_EQ(p().mero.window.Caption(), "Merro Zot [Two Levels.zot]");
  EXPECT_TRUE(p().mero.Item("editt").Enabled());
  EXPECT_TRUE(p().mero.Item("restart").Enabled());
  EXPECT_TRUE(p().mero.passCodePermitted);
  EXPECT_EQ(p().game.dialogFlags, kHideReadOnly);
  // A plain open makes Start available but leaves starting to the player.
  EXPECT_FALSE(p().run.LevelActive);
}

// One file that must be refused, with the message box expected for it.
struct Refusal {
  const char* name;
  // Makes the file to open in the directory and returns its path.
  std::function<std::string(const TempDir&, const Program&)> make;
  std::string message;  // "<file>" stands for the path
  Icon icon;
  std::string title;
  // Opens the file without root's rights, since root would get past the permission bits that the
  // case depends on.
  bool readOnly = false;
};

// The lambda takes unsigned char because toupper is undefined for negative values, which a plain
// char can hold.
std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

const std::string kDamaged =
    "Warning. Could not open the file. It is either damaged or is not a standard ZOT file.";

// Each case makes its file only when its turn comes, because the paths depend on the running
// test's directory and program.
std::vector<Refusal> Refusals() {
  return {
      {"thirteen bytes",
       [](const TempDir& d, const Program&) {
         // After the 8 header bytes only 5 are left, too few even for the 14-byte record of
         // kSmall.
         return d.Write("short.zot", std::vector<uint8_t>(13, 0));
       },
       kDamaged, Icon::Critical, "File Error"},
      {"one extra byte",
       [](const TempDir& d, const Program&) {
         // A whole game of 8 + 14 = 22 bytes made 23. The levels must fill the file exactly, so a
         // single byte left over is enough to refuse it.
         auto bytes = GameBytes({LevelRecord(kSmall)});
         bytes.push_back(0);
         return d.Write("extra.zot", bytes);
       },
       kDamaged, Icon::Critical, "File Error"},
      {"one byte short",
       [](const TempDir& d, const Program&) {
         // The same game at 21 bytes: its only record breaks off before its end.
         auto bytes = GameBytes({LevelRecord(kSmall)});
         bytes.pop_back();
         return d.Write("cut.zot", bytes);
       },
       kDamaged, Icon::Critical, "File Error"},
      {"missing", [](const TempDir& d, const Program&) { return d.File("nowhere.zot"); },
       "<file>\rThis file does not exist. Check the path and file name", Icon::Exclamation,
       "Error"},
      {"working copy in another case",
       [](const TempDir& d, const Program& program) {
         // The file is a valid game, so only its name can cause the refusal, and the capitals show
         // that case is ignored. The name is joined without a separator, so WritableDir has to end
         // in one.
         const std::string name = Upper("t~$emp0.zot");
         d.Write(name, GameBytes({LevelRecord(kSmall)}));
         return program.game.WritableDir + name;
       },
       "<file>\rThis file is a temporary file used by Merro Zot. You can not open it.",
       Icon::Exclamation, "Merro Zot"},
      {"logging temporary",
       [](const TempDir& d, const Program&) {
         // The contents are again a valid game; the name alone must be refused.
         return d.Write("MyLogA1B2.TMP", GameBytes({LevelRecord(kSmall)}));
       },
       "<file>\rThis file is a temporary file used by Merro Zot. You can not open it.",
       Icon::Exclamation, "Merro Zot"},
      {"in a directory that may not be searched",
       [](const TempDir& d, const Program&) {
         ::mkdir(d.File("closed").c_str(), 0755);
         // The file is written while the directory can still be entered. Mode 0600 then takes away
         // the search right, so even looking up the path fails with "Permission denied".
         const std::string path = d.Write("closed/g.zot", GameBytes({LevelRecord(kSmall)}));
         ::chmod(d.File("closed").c_str(), 0600);
         return path;
       },
       "The following error occurred:\rPermission denied\r\rBe sure that the file (or it's path) "
       "is not read only or write protected, or an other program is using the file.",
       Icon::Critical, "Merro Zot", true},
  };
}

std::string WithFile(std::string message, const std::string& file) {
  const size_t at = message.find("<file>");
  if (at != std::string::npos) message.replace(at, 6, file);
  return message;
}

TEST_F(OpenGameTest, RefusalsShowTheirMessageAndKeepThePreviousGameAtItsLevel) {
  ::chmod(dir.Path().c_str(), 0755);
  // Opened once for all cases: each refusal must restore it fully, or the next case starts from a
  // wrong state.
  const std::string previous = OpenPreviousAtLevelTwo();
  const std::string logging = dir.WriteText("game.log", "");
  for (const Refusal& refusal : Refusals()) {
    SCOPED_TRACE(refusal.name);
    ui.messages.clear();
    p().logging.LoggingFilePath = logging;
    // The file is made before root's rights are dropped, as making it may need them.
    const std::string file = refusal.make(dir, p());
    {
      // The optional lets one block serve both kinds of case. The closing brace gives the rights
      // back before the checks and before the next case writes its file.
      std::optional<WithoutRootWrites> scope;
      if (refusal.readOnly) scope.emplace();
      OpenThroughDialog(file);
    }
    // Stops here if there is no message, because the lines below read the first one.
    ASSERT_EQ(ui.messages.size(), 1u);
    // The mark can be filled in only now that the path is known.
    EXPECT_EQ(ui.messages[0].text, WithFile(refusal.message, file));
    EXPECT_EQ(ui.messages[0].icon, refusal.icon);
    EXPECT_EQ(ui.messages[0].title, refusal.title);
    EXPECT_EQ(ui.messages[0].buttons, Buttons::Ok);
    ExpectPreviousGameStillOpen(previous);
    // A failed open keeps the logging file of the game that stays.
    EXPECT_EQ(p().logging.LoggingFilePath, logging);
  }
  ::chmod(dir.File("closed").c_str(), 0755);
}

// With nothing to go back to, a refusal must end in the state of a program without a game: handle
// closed, Start disabled and no file name in the caption.
TEST_F(OpenGameTest, RefusalWithoutPreviousGameLeavesNoGame) {
  OpenThroughDialog(dir.Write("short.zot", std::vector<uint8_t>(13, 0)));
  EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{kDamaged});
  EXPECT_FALSE(p().game.GameOpen);
  EXPECT_FALSE(p().files.IsOpen(kGameHandle));
  EXPECT_FALSE(p().mero.Item("restart").Enabled());
  EXPECT_EQ(p().mero.window.Caption(), "Merro Zot");
}

TEST_F(OpenGameTest, PreviousGameRemovedMeanwhileIsNotMadeAgain) {
  const std::string previous = OpenPreviousAtLevelTwo();
  // The handle is closed first, so that only the path is left to lead back to the game.
  p().files.Close(kGameHandle);
  // DeleteFile returns an error, so false means that the file is gone.
  ASSERT_FALSE(DeleteFile(previous));
  OpenThroughDialog(dir.File("nowhere.zot"));
  EXPECT_EQ(ui.messages.size(), 1u);
  // Going back to the previous game must not create its file; an open that makes missing files
  // would leave one here.
  EXPECT_FALSE(FileExists(previous));
  EXPECT_FALSE(p().files.IsOpen(kGameHandle));
  // With its file gone the game is no longer open: nothing can be started or edited.
  EXPECT_FALSE(p().game.GameOpen);
  EXPECT_FALSE(p().mero.Item("restart").Enabled());
  EXPECT_FALSE(p().mero.Item("editt").Enabled());
  EXPECT_FALSE(p().mero.passCodePermitted);
  EXPECT_EQ(p().mero.window.Caption(), "Merro Zot");
  // The dialog still offers the game that was open.
  EXPECT_EQ(p().game.GamePath, previous);
}

TEST_F(OpenGameTest, WhatAKilledSaveLeftBesideTheGameGoesWhenItIsOpened) {
  const std::string path = dir.Write("game.zot", GameBytes({LevelRecord(kSmall)}));
  // The two leftovers end in six characters after the game's name, and the older form also starts
  // with a dot. The player's "game.zot.notes" starts like the newer form but must stay.
  dir.WriteText("game.zot.k1Lled", "a save killed half way");
  dir.WriteText(".game.zot.0ldVer", "the same, by an older version");
  dir.WriteText("game.zot.notes", "the player's own file");
  OpenThroughDialog(path);
  ASSERT_TRUE(p().game.GameOpen);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    names.push_back(entry.path().filename().string());
  // The directory is listed in no fixed order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"game.zot", "game.zot.notes"}));
}

TEST_F(OpenGameTest, CancelChangesNothing) {
  const std::string previous = OpenPreviousAtLevelTwo();
  OpenGame(p());  // no answer queued: the dialog is cancelled
  // The helper emptied the list, so this one request is that of the cancelled dialog.
  ASSERT_EQ(ui.openRequests.size(), 1u);
  EXPECT_TRUE(ui.messages.empty());
  ExpectPreviousGameStillOpen(previous);
}

// The counterpart of the refusals, which keep the logging file: once another game is open, its
// path must be empty.
TEST_F(OpenGameTest, OpeningAGameClosesTheLoggingFile) {
  p().logging.LoggingFilePath = dir.WriteText("game.log", "");
  p().logging.IndexedLevel = 3;
  OpenThroughDialog(dir.Write("g.zot", GameBytes({LevelRecord(kSmall)})));
  EXPECT_TRUE(p().game.GameOpen);
  EXPECT_EQ(p().logging.LoggingFilePath, "");
}

TEST_F(OpenGameTest, OpenAndStartAsksWithItsTitleAndStartsTheFirstLevel) {
  const std::string path = dir.Write("g.zot", GameBytes({LevelRecord(kSmall)}));
  // One answer is queued, so the plain Open at the end of the test finds none and is cancelled;
  // its request is still recorded with its title.
  ui.openFiles.push_back(path);
  OpenAndStartGame(p());
  ASSERT_EQ(ui.openRequests.size(), 1u);
  EXPECT_EQ(ui.openRequests[0].title, "Open And Start");
  // Title and flag serve this one call and must be cleared after it, or a later plain Open would
  // carry them on.
  EXPECT_EQ(p().game.dialogTitle, "");
  EXPECT_FALSE(p().game.OpenAndStart);
  EXPECT_TRUE(p().game.GameOpen);
  EXPECT_TRUE(p().run.LevelActive);

  // The title is gone again for a plain Open.
  OpenGame(p());
  ASSERT_EQ(ui.openRequests.size(), 2u);
  EXPECT_EQ(ui.openRequests[1].title, "");
}

TEST_F(OpenGameTest, OpenAndStartOfABadFileStartsNothing) {
  ui.openFiles.push_back(dir.Write("bad.zot", std::vector<uint8_t>(13, 0)));
  OpenAndStartGame(p());
  EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{kDamaged});
  EXPECT_FALSE(p().run.LevelActive);
  // The flag must be cleared on the failing way out too, not only after a start.
  EXPECT_FALSE(p().game.OpenAndStart);
}

TEST_F(OpenGameTest, StartupOpensTakeTheirFileWithoutAsking) {
  // The command-line game, started.
  p().game.CommandLineGame = dir.Write("arg.zot", GameBytes({LevelRecord(kSmall)}));
  // StartupOpen says where the path comes from. The open uses it up by setting it to Nothing, so
  // that the next one asks the player again.
  p().game.StartupOpen = StartupOpenValue::CommandLineGame;
  OpenAndStartGame(p());
  EXPECT_TRUE(ui.openRequests.empty());
  EXPECT_EQ(p().game.StartupOpen, StartupOpenValue::Nothing);
  EXPECT_EQ(p().game.GamePath, p().game.CommandLineGame);
  EXPECT_TRUE(p().run.LevelActive);
  EXPECT_EQ(p().game.dialogFlags, kHideReadOnly);

  // The default game of the program directory, only opened.
  Restart();
  // Only the file is made; its path is not handed to the program, which must find "Game.zot" by
  // itself.
  const std::string defaultGame = dir.Write("Game.zot", GameBytes({LevelRecord(kWide)}));
  p().game.StartupOpen = StartupOpenValue::DefaultGame;
  OpenGame(p());
  EXPECT_TRUE(ui.openRequests.empty());
  EXPECT_EQ(p().game.StartupOpen, StartupOpenValue::Nothing);
  EXPECT_EQ(p().game.GamePath, defaultGame);
  EXPECT_TRUE(p().game.GameOpen);
  EXPECT_FALSE(p().run.LevelActive);
  EXPECT_EQ(p().game.dialogFlags, kHideReadOnly);
}

TEST(PathHelpers, FileTitleAndDirectoryOf) {
  struct Case {
    const char* path;
    const char* title;
    const char* directory;
  };
  // The last slash divides the path and belongs to neither part. "/a/b/" therefore has an empty
  // title and the directory "/a/b", while "/Game.zot" has an empty directory, just like a bare
  // name.
  const Case cases[] = {
      {"/home/me/games/Hard One.zot", "Hard One.zot", "/home/me/games"},
      {"Game.zot", "Game.zot", ""},
      {"/Game.zot", "Game.zot", ""},
      {"/a/b/", "", "/a/b"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileTitle(c.path), c.title) << c.path;
    EXPECT_EQ(DirectoryOf(c.path), c.directory) << c.path;
  }
}

}  // namespace
}  // namespace merro
