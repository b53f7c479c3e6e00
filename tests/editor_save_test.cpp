// Save and Save As: the password and gate checks, the file name rules, the reserved names, the
// scrambled header and the bytes of the saved game.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "editor/editor_messages.h"
#include "editor/level_insert_delete.h"
#include "editor/level_properties.h"
#include "editor/save_game.h"
#include "game/pass_code.h"
#include "support/editor_fixture.h"
#include "support/file_faults.h"

namespace merro {
namespace {

// Drives SaveGame through the Save helper and checks the game file it writes, the working copy and
// the SaveState it leaves behind. A save passes the password and gate checks, gets its name from
// the state or from the save box, and is refused for reserved names and read-only files. A
// successful one puts the scrambled password into the working copy's header and makes the game
// file equal to that copy. The tests script the save box through ui.saveFiles, and SaveState
// carries the path, the named flag and the outcome from one save to the next.
class SaveTest : public EditorTest {
 protected:
  // Grid, level number and count are taken from the fixture at the moment of the call. The count
  // is a separate member from place.count, so a test that inserts or deletes levels has to bring
  // it up to date first.
  bool Save(SaveCommand command, const std::string& password = "Secret12") {
    return SaveGame(ui, copy, command, SaveInputs{password, grid, place.number, count, edited},
                    state);
  }
  // The game as a new one is edited: named only after its first save.
  void NewGame() {
    OpenWorkingCopy(GameBytes({LevelRecord(Box(15, 10), 16)}));
    state.GamePath = dir.File("Untitled.zot");
    // While this is false, a plain Save opens the save box, as Save As does.
    state.named = false;
  }
  // Path of the game file being edited. A save that lands on this path sets reopenAtFirstLevel.
  std::string edited;
  SaveState state;
};

TEST_F(SaveTest, NewGameAsksForANameOnceAndSavesTheWorkingCopyWithTheScrambledPassword) {
  NewGame();
  const std::string target = GamePath("first.zot");
  ui.saveFiles = {target};
  // Set beforehand, so that finding it false later shows that the save cleared it.
  state.unsavedChanges = true;
  ASSERT_TRUE(Save(SaveCommand::Save));
  ASSERT_EQ(ui.saveRequests.size(), 1u);
  // The box opens with the current path as its suggestion.
  EXPECT_EQ(ui.saveRequests[0].fileName, dir.File("Untitled.zot"));
  EXPECT_EQ(ui.saveRequests[0].flags, kHideReadOnly | kOverwritePrompt);
  EXPECT_EQ(state.GamePath, target);
  EXPECT_TRUE(state.named);
  EXPECT_FALSE(state.saveFailed);
  EXPECT_FALSE(state.unsavedChanges);
  EXPECT_FALSE(state.reopenAtFirstLevel);
  EXPECT_EQ(state.caption, "Level Editor [first.zot]");
  EXPECT_TRUE(ui.messages.empty());

  // The working copy carries the scrambled header; the game is it byte for byte.
  const auto saved = dir.Read("games/first.zot");
  EXPECT_EQ(saved, WorkBytes());
  const std::vector<uint8_t> level = LevelRecord(Box(15, 10), 16);
  // The first 8 bytes are the header; the level records behind it are saved as they are.
  EXPECT_EQ(std::vector<uint8_t>(saved.begin() + 8, saved.end()), level);
  const std::string header(saved.begin(), saved.begin() + 8);
  EXPECT_NE(header, "Secret12");
  // The last argument picks the direction: true scrambles, false turns the header back into the
  // password. The number before the password is the game's level count, here 1.
  EXPECT_EQ(header, ScramblePassword(files, 1, "Secret12", true));
  EXPECT_EQ(ScramblePassword(files, 1, header, false), "Secret12");
  EXPECT_EQ(files.PathOf(kGameHandle), copy.WorkingCopyPath);
  EXPECT_EQ(ui.busyDepth, 0);

  // Named now: Save writes without asking.
  ASSERT_TRUE(Save(SaveCommand::Save, "Other123"));
  // Still the one request from the first save, so the second save did not open the box.
  EXPECT_EQ(ui.saveRequests.size(), 1u);
  const auto again = dir.Read("games/first.zot");
  // The header is made anew at each save, so the second password replaces the first one.
  EXPECT_EQ(ScramblePassword(files, 1, std::string(again.begin(), again.begin() + 8), false),
            "Other123");
}

// Every kind of change, then a save: the game file holds exactly the levels as changed.
TEST_F(SaveTest, SavedGameHoldsEveryChange) {
  // Different fillings and times show which source each saved record came from.
  const auto a = LevelRecord(Box(5, 5, 1), 4), b = LevelRecord(Box(6, 4, 2), 8);
  OpenWorkingCopy(GameBytes({a, b}));
  ASSERT_EQ(ApplySize(ui, copy, place, level, TimeByte, "4", "4"), EditOutcome::Done);
  // The 5 x 5 level cut to 4 x 4: a brick ring around the four inside cells that remain.
  const auto a2 = LevelRecord({{7, 7, 7, 7}, {7, 1, 1, 7}, {7, 1, 1, 7}, {7, 7, 7, 7}}, 4);
  ASSERT_EQ(InsertLevel(ui, copy, InsertSide::After, place, level, TimeByte, "3", "3"),
            EditOutcome::Done);
  const TimeCommit time = CommitTime(ui, copy, place.LevelPos, "2.5", TimeByte);
  // CommitTime hands the new byte back in its result, and the caller has to store it, because the
  // next calls pass TimeByte on as the current level's time. 2.5 minutes are 10 quarters.
  TimeByte = time.TimeByte;
  const auto added = LevelRecord(Box(3, 3), 10);
  // This 3 x 4 level is number 2 of 4, and the delete below removes it again. The 3 x 3 level then
  // moves back to number 2, so the last insert makes number 3 of 4.
  ASSERT_EQ(InsertLevel(ui, copy, InsertSide::Before, place, level, TimeByte, "3", "4"),
            EditOutcome::Done);
  ui.answers = {Answer::Yes};
  ASSERT_EQ(DeleteLevel(ui, copy, place, level, TimeByte), EditOutcome::Done);
  ASSERT_EQ(InsertLevel(ui, copy, InsertSide::After, place, level, TimeByte, "5", "3"),
            EditOutcome::Done);
  ASSERT_EQ(ClearLevel(ui, copy, place.LevelPos, level, TimeByte), EditOutcome::Done);
  const auto last = LevelRecord(Box(5, 3), 10);
  // Two records lie before the current one, the resized level and the 3 x 3 level, so their sizes
  // give its position.
  EXPECT_EQ(place, (EditorPosition{kFirstLevelPos + static_cast<int64_t>(a2.size() + added.size()),
                                   3, 4}));

  ui.saveFiles = {GamePath("changed.zot")};
  // The inserts changed place.count, and the header is scrambled with the count handed to the
  // save.
  count = place.count;
  ASSERT_TRUE(Save(SaveCommand::Save));
  const auto saved = dir.Read("games/changed.zot");
  const auto levels = GameBytes({a2, added, last, b});
  // The header holds the scrambled password, so the records are compared from byte 8 and the
  // header is checked on its own below.
  EXPECT_EQ(std::vector<uint8_t>(saved.begin() + 8, saved.end()),
            std::vector<uint8_t>(levels.begin() + 8, levels.end()));
  EXPECT_EQ(saved, WorkBytes());
  // The password comes back when the level count after all changes, 4, is used, not the 2 levels
  // the game began with.
  EXPECT_EQ(ScramblePassword(files, 4, std::string(saved.begin(), saved.begin() + 8), false),
            "Secret12");
}

TEST_F(SaveTest, PasswordMustHaveEightCharacters) {
  NewGame();
  // One empty password and one of seven characters, a single character short.
  for (const std::string password : {"", "Secret1"}) {
    ui.messages.clear();
    EXPECT_FALSE(Save(SaveCommand::SaveAs, password));
    EXPECT_EQ(
        ui.messages,
        (std::vector<ShownMessage>{{"Can not save. The password should be exactly 8 Characters.",
                                    Buttons::Ok, Icon::Critical, "Bad Password"}}));
    EXPECT_TRUE(state.saveFailed);
  }
  // The password is checked before the save box opens, so the player is not asked for a name that
  // could not be used.
  EXPECT_TRUE(ui.saveRequests.empty());
  EXPECT_EQ(state.GamePath, dir.File("Untitled.zot"));
}

TEST_F(SaveTest, SingleGateInTheCurrentLevelRefusesTheSave) {
  Rows rows = Box(5, 5);
  // A gate without its partner in the current level.
  rows[2][2] = 19;
  OpenWorkingCopy(GameBytes({LevelRecord(rows)}));
  // With a name already set, no save box stands between the call and the gate check.
  state.named = true;
  state.GamePath = GamePath("g.zot");
  EXPECT_FALSE(Save(SaveCommand::Save));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Single gates");
  EXPECT_NE(ui.messages[0].text.find("blue gate."), std::string::npos);
  EXPECT_NE(ui.messages[0].text.find("try to save again."), std::string::npos);
  EXPECT_FALSE(FileExists(GamePath("g.zot")));
}

TEST_F(SaveTest, CancelInTheSaveBoxKeepsTheOldName) {
  NewGame();
  // Cleared first, so that the true found below comes from the cancelled save.
  state.saveFailed = false;
  // No file is scripted for the save box, which counts as cancelling it. That is a failed save,
  // but it shows no message.
  EXPECT_FALSE(Save(SaveCommand::Save));
  EXPECT_TRUE(state.saveFailed);
  EXPECT_FALSE(state.named);
  EXPECT_EQ(state.GamePath, dir.File("Untitled.zot"));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SaveTest, ReservedNamesAreRefusedInAnyCaseAndSpelling) {
  NewGame();
  const std::string work = dir.Path() + "work/";
  // The first three lead to files in the work folder by different spellings, through ./ and ../
  // and in changed case, so comparing the typed text alone would miss them. The last two are
  // refused by the pattern of their names, although they lie in the games folder.
  const std::vector<std::string> reserved = {work + "T~$EMP0.ZOT", work + "./t~$emp2.zot",
                                             dir.Path() + "games/../work/T~$Emp0.zot",
                                             GamePath("MyLogA1B2.tmp"), GamePath("xLog0000.TMP")};
  const ShownMessage refusal{"This file name is used by Merro Zot. Choose an other name.",
                             Buttons::Ok, Icon::Exclamation, "Merro Zot"};
  const auto before = WorkBytes();
  // Save as: the save box comes back after each refusal.
  for (const auto& name : reserved) ui.saveFiles.push_back(name);
  // Differs from a refused name just in the case of its letters, and ends the series with a save
  // that succeeds.
  ui.saveFiles.push_back(GamePath("mylogA1B2.tmp"));  // not the temporary files' pattern
  ASSERT_TRUE(Save(SaveCommand::SaveAs));
  // Five refusals and one accepted name make six requests.
  EXPECT_EQ(ui.saveRequests.size(), reserved.size() + 1);
  // Each time the save box asks before it replaces a file, before the name is checked.
  for (const FileDialogRequest& request : ui.saveRequests)
    EXPECT_EQ(request.flags & kOverwritePrompt, kOverwritePrompt);
  EXPECT_EQ(ui.messages, std::vector<ShownMessage>(reserved.size(), refusal));
  EXPECT_TRUE(FileExists(GamePath("mylogA1B2.tmp")));

  // Save to a reserved name ends at once.
  for (const auto& name : reserved) {
    ui.messages.clear();
    state.GamePath = name;
    state.named = true;
    EXPECT_FALSE(Save(SaveCommand::Save));
    EXPECT_EQ(ui.messages, std::vector<ShownMessage>{refusal});
    // The refused name stays in the state, and the box is not opened to ask for another one.
    EXPECT_EQ(state.GamePath, name);
    EXPECT_TRUE(state.saveFailed);
  }
  EXPECT_EQ(ui.saveRequests.size(), reserved.size() + 1);
  EXPECT_FALSE(FileExists(work + "T~$emp2.zot"));
  // The levels of the working copy are untouched (its header holds the last saved password).
  const auto after = WorkBytes();
  EXPECT_EQ(std::vector<uint8_t>(after.begin() + 8, after.end()),
            std::vector<uint8_t>(before.begin() + 8, before.end()));
}

TEST_F(SaveTest, SavingOverTheEditedGameMeansReopeningAtTheFirstLevel) {
  const std::string game = dir.Write("games/game.zot", GameBytes({LevelRecord(Box(3, 3))}));
  OpenWorkingCopy(GameBytes({LevelRecord(Box(3, 3)), LevelRecord(Box(4, 4))}));
  // From here on, game is the file being edited, and the saves below differ in whether they write
  // to it.
  edited = game;
  state.GamePath = game;
  state.named = true;
  ui.saveFiles = {GamePath("copy.zot")};
  // Takes the one scripted file name, so the next Save As finds none and is cancelled.
  ASSERT_TRUE(Save(SaveCommand::SaveAs));
  EXPECT_FALSE(state.reopenAtFirstLevel);
  EXPECT_FALSE(Save(SaveCommand::SaveAs));  // the save box is cancelled: nothing changes
  EXPECT_FALSE(state.reopenAtFirstLevel);
  // The save to copy.zot made that file the current path, so it has to be set back before Save can
  // write over the edited game.
  state.GamePath = game;
  ASSERT_TRUE(Save(SaveCommand::Save));
  EXPECT_TRUE(state.reopenAtFirstLevel);
  EXPECT_EQ(dir.Read("games/game.zot"), WorkBytes());
  // The handle still reads the working copy with its two levels, not the one-level game that was
  // replaced.
  EXPECT_EQ(CountLevels(files, kGameHandle), 2);
}

TEST_F(SaveTest, ReplacedGameKeepsItsPermissionsAndANewOneGetsTheUsualOnes) {
  OpenWorkingCopy(GameBytes({LevelRecord(Box(3, 3))}));
  const std::string game = dir.Write("games/game.zot", {1, 2, 3});
  // An unusual mode, so that finding it again cannot be mistaken for the default of a new file.
  chmod(game.c_str(), 0640);
  state.GamePath = game;
  state.named = true;
  ASSERT_TRUE(Save(SaveCommand::Save));
  struct stat st {};
  ASSERT_EQ(stat(game.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(dir.Read("games/game.zot"), WorkBytes());

  // Fixes the mask, so the mode expected for a new file does not depend on the environment: 0666
  // without 022 is 0644.
  const mode_t mask = umask(022);
  ui.saveFiles = {GamePath("new.zot")};
  ASSERT_TRUE(Save(SaveCommand::SaveAs));
  umask(mask);
  ASSERT_EQ(stat(GamePath("new.zot").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  // Only the two games: no passing file is left beside them.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.File("games")))
    ++entries;
  EXPECT_EQ(entries, 2);
}

// A game made read-only is refused for a player and for root alike (whom the system would let
// write it), by Save and by Save As, with the same words.
TEST_F(SaveTest, ReadOnlyGameFileIsNotReplaced) {
  OpenWorkingCopy(GameBytes({LevelRecord(Box(3, 3))}));
  // A different level from the one in the working copy, so a replaced file would show in the
  // bytes.
  const std::vector<uint8_t> old = GameBytes({LevelRecord(Box(4, 4))});
  const std::string game = dir.Write("games/game.zot", old);
  chmod(game.c_str(), 0444);
  for (const bool asUser : {true, false}) {
    for (const SaveCommand command : {SaveCommand::Save, SaveCommand::SaveAs}) {
      SCOPED_TRACE(std::string(asUser ? "as a user" : "as the tests run (root in CI)") +
                   (command == SaveCommand::Save ? ", Save" : ", Save As"));
      ui.messages.clear();
      // Save As takes this name from the box, while Save uses the path set on the next line; both
      // lead to the same read-only file.
      ui.saveFiles = {game};
      state.GamePath = game;
      state.named = true;
      state.saveFailed = false;
      {
        // Lives just for the save, so the checks below run with the test's usual rights again.
        std::optional<ScopedPermissionChecks> checks;
        if (asUser) checks.emplace();
        EXPECT_FALSE(Save(command));
      }
      EXPECT_EQ(ui.messages,
                (std::vector<ShownMessage>{
                    {game + "\rCan not save to this file. Make sure no other program is using it",
                     Buttons::Ok, Icon::Exclamation, "Merro Zot"}}));
      EXPECT_TRUE(state.saveFailed);
      EXPECT_EQ(dir.Read("games/game.zot"), old);
      // The refusal must not loosen the file's mode either: it is still 0444.
      EXPECT_EQ(std::filesystem::status(game).permissions() & std::filesystem::perms::all,
                std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                    std::filesystem::perms::others_read);
    }
  }
}

}  // namespace
}  // namespace merro
