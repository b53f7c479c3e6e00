// Pass codes: their values, the Pass Code command with its refusals, and the Pass Word dialog.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <functional>

#include "game/level_run_messages.h"
#include "game/password_dialog.h"
#include "level_run_fixture.h"

namespace merro {
namespace {

// Checks the pass code arithmetic, then answers the dialog through scripts while real commands
// run. A code is the record's file position times one factor plus the game's level count times
// another, so it names a level only within a game of that count. Each test queues a function under
// "Form1" before it opens the dialog, because the dialog is answered while the command runs. That
// function checks what is shown, types a text and presses a button, after which the test looks at
// messages, level position, cards and pause state. The last fixture asks the same dialog for a
// game's password instead.
TEST(PassCodeValue, GrowsByTheFirstMultiplierPerByteAndNeverOverflows) {
  EXPECT_EQ(PassCodeOf(9, 1), 9 * kPassCodePosFactor + kPassCodeCountFactor);
  EXPECT_EQ(PassCodeOf(10, 7) - PassCodeOf(9, 7), kPassCodePosFactor);
  EXPECT_EQ(PassCodeOf(9, 8) - PassCodeOf(9, 7), kPassCodeCountFactor);
  // Records far above 2^31 bytes into a file.
  EXPECT_EQ(PassCodeOf(3'000'000'000, 5), 23'757'000'523'645);
  // With factors 7919 and 104729 this is 7,127,100,000,000,000 for the position plus 3,414,165,400
  // for the count, so both products need 64 bits.
  EXPECT_EQ(PassCodeOf(900'000'000'000, 32600), 7'127'103'414'165'400);
  // The last record of the largest game: its code still fits the 13 characters of the box.
  const int64_t lastOfLargest = 9 + int64_t{32599} * (180 * 180 + 5);
  // The position is 9 + 32599 * 32405 = 1,056,370,604 and its code 8,368,812,978,476, which is
  // exactly 13 digits.
  EXPECT_LE(std::to_string(PassCodeOf(lastOfLargest, 32600)).size(), 13u);
  EXPECT_GT(PassCodeOf(int64_t{1} << 40, 32600), 0);
}

// Types `text` into the dialog and presses OK (or Cancel), checking what it showed first.
std::function<void(DialogModel&)> TypeAndPress(std::string text, bool ok = true,
                                               std::function<void(PasswordDialog&)> check = {}) {
  // The closure owns its text and check, since it runs only when the dialog opens, after this
  // function has returned. The cast to a reference throws if some other dialog arrives.
  return [text = std::move(text), ok, check](DialogModel& model) {
    auto& dialog = dynamic_cast<PasswordDialog&>(model);
    // The check must come before the caption is set, or it would see the typed text instead of
    // what the dialog offered.
    if (check) check(dialog);
    dialog.Text1.SetCaption(text);
    if (ok)
      dialog.onOk();
    else
      dialog.onCancel();
  };
}

class PassCodeCommandTest : public LevelRunTest {
 protected:
  // Three levels of three sizes; the second one is current and running.
  void SetUp() override {
    OpenForPlay({LevelRecord(kTwoLoneBlocks, 4), LevelRecord(kOneMoveLevel, 4),
                 LevelRecord(kTwoLoneBlocks, 0)});
    // Positions are added up from record sizes: a 5x4 level takes 20 cells and 5 more bytes, so
    // the second record starts at 9 + 25 = 34 and the third at 34 + 23 = 57.
    secondPos = kFirstLevelPos + RecordSize(5, 4);
    thirdPos = secondPos + RecordSize(6, 3);
    // Position and number are set together and before the start, so that the level started is the
    // second one. Its card counts as the first in CardsShown.
    p().run.LevelPos = secondPos;
    p().game.LevelNumber = 2;
    StartAndCloseCard();
  }
  void Enter(const std::string& text, bool ok = true,
             std::function<void(PasswordDialog&)> check = {}) {
    ui.dialogScripts["Form1"].push_back(TypeAndPress(text, ok, std::move(check)));
    ASSERT_TRUE(p().RunCommand("pass"));
  }
  // A count other than 3 gives a code that belongs to a different game.
  std::string CodeOf(int64_t pos, int count = 3) { return std::to_string(PassCodeOf(pos, count)); }

  int64_t secondPos = 0;
  int64_t thirdPos = 0;
};

TEST_F(PassCodeCommandTest, DialogOffersTheCurrentCodeAndOkRestartsTheLevel) {
  bool checked = false;
  Enter(CodeOf(secondPos), true, [&](PasswordDialog& d) {
    EXPECT_EQ(d.form.Caption(), "Pass Code");
    EXPECT_EQ(d.Label1.Caption(), "Please Enter a passcode for a level.");
    EXPECT_EQ(d.Text1.Caption(), CodeOf(secondPos));
    EXPECT_TRUE(d.selectAll);
    EXPECT_FALSE(d.masked);
    EXPECT_EQ(d.helpContext, 8);
    // The dialog sits a third of the way into the free space of a 1024x768 screen, at 235, 222
    // after integer division.
    EXPECT_EQ(std::make_pair(d.form.Left(), d.form.Top()),
              std::make_pair((1024 - 318) / 3, (768 - 100) / 3));
    EXPECT_EQ(std::make_pair(d.form.Width(), d.form.Height()), std::make_pair(318, 100));
    EXPECT_TRUE(Paused());  // the running level waits for the dialog
    checked = true;
  });
  EXPECT_TRUE(checked);
  // One card from SetUp and one from the restart: the current level's own code still starts it
  // afresh.
  EXPECT_EQ(CardsShown(), 2);
  EXPECT_EQ(p().run.LevelPos, secondPos);
  EXPECT_EQ(p().game.LevelNumber, 2);
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PassCodeCommandTest, CodeOfAnyLevelStartsThatLevelUnpaused) {
  Enter(CodeOf(kFirstLevelPos));
  EXPECT_EQ(p().run.LevelPos, kFirstLevelPos);
  EXPECT_EQ(p().game.LevelNumber, 1);
  EXPECT_EQ(p().card.Label1.Caption(), "Level 1");
  CloseLevelCard(p());
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(TimerOn());

  // Blanks, a plus sign and a zero fraction are accepted, so the entry is compared as a number and
  // not as text.
  Enter(" +" + CodeOf(thirdPos) + ".00 ");
  EXPECT_EQ(p().run.LevelPos, thirdPos);
  EXPECT_EQ(p().game.LevelNumber, 3);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PassCodeCommandTest, RefusesTextsThatNameNoLevelAndKeepsTheLevelRunning) {
  // Two refusals are kept apart: a number that matches no record is "Incorrect", while a text that
  // is no number is "Bad Code". The 23-digit entry is a number too large for 64 bits and must
  // still end as "Incorrect". A level count of 4 shifts the code by 104729, which is no multiple
  // of 7919, so no position in this game can match it.
  const struct {
    std::string typed;
    const char* message;
    const char* title;
  } cases[] = {
      {CodeOf(secondPos + 1), run_text::kIncorrectCode, "Incorrect"},  // inside level 1's record
      {CodeOf(secondPos, 4), run_text::kIncorrectCode, "Incorrect"},   // another level count
      {CodeOf(secondPos) + ".5", run_text::kIncorrectCode, "Incorrect"},
      {CodeOf(thirdPos + RecordSize(5, 4)), run_text::kIncorrectCode, "Incorrect"},  // past the end
      {"-" + CodeOf(secondPos), run_text::kIncorrectCode, "Incorrect"},
      {"99999999999999999999999", run_text::kIncorrectCode, "Incorrect"},
      {"abc", run_text::kNumbersOnly, "Bad Code"},
      {"12a", run_text::kNumbersOnly, "Bad Code"},
      {"1.2.3", run_text::kNumbersOnly, "Bad Code"},
      {"-", run_text::kNumbersOnly, "Bad Code"},
      {" ", run_text::kNumbersOnly, "Bad Code"},
  };
  for (const auto& c : cases) {
    // The cases share one running game, so messages are cleared to count those of this case alone.
    ui.messages.clear();
    Enter(c.typed);
    ASSERT_EQ(ui.messages.size(), 1u) << c.typed;
    EXPECT_EQ(ui.messages[0], (ShownMessage{c.message, Buttons::Ok, Icon::Exclamation, c.title}))
        << c.typed;
    EXPECT_EQ(p().run.LevelPos, secondPos);
    // Still only the card from SetUp: a refusal must not restart the level.
    EXPECT_EQ(CardsShown(), 1);
    EXPECT_FALSE(Paused()) << c.typed;
    EXPECT_TRUE(TimerOn());
  }
  Enter("abc");
  // A refused entry must not end up as the game's password.
  EXPECT_EQ(p().game.PasswordText, "");
}

TEST_F(PassCodeCommandTest, EmptyEntryAndCancelChangeNothing) {
  Enter("");
  // The code is valid here, so only the Cancel button can be what keeps the level from changing.
  Enter(CodeOf(kFirstLevelPos), false);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(p().run.LevelPos, secondPos);
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(TimerOn());
}

TEST_F(PassCodeCommandTest, APausedLevelStaysPausedAfterTheDialog) {
  TogglePause(p());
  bool checked = false;
  // The entry is refused, so no new level start can hide a wrong pause state. The dialog may only
  // lift a pause it made itself, not the player's.
  Enter("x", true, [&](PasswordDialog&) { checked = Paused(); });
  EXPECT_TRUE(checked);
  EXPECT_TRUE(Paused());
  EXPECT_TRUE(p().mero.Mes.Visible());
}

TEST_F(PassCodeCommandTest, WorksWithNoLevelRunning) {
  StopLevel(p());
  Enter(CodeOf(thirdPos));
  EXPECT_TRUE(p().run.LevelActive);
  EXPECT_EQ(p().game.LevelNumber, 3);
}

TEST_F(PassCodeCommandTest, RecordingStopsWhenACodeStartsALevel) {
  p().logging.LoggingFilePath = dir.File("moves.log");
  // The path and the check mark are set by hand to put the program in the recording state.
  p().mero.Item("Logging").SetChecked(true);
  Enter(CodeOf(kFirstLevelPos));
  EXPECT_FALSE(p().mero.Item("Logging").Checked());
}

using PassCodeWalk = LevelRunTest;

TEST_F(PassCodeWalk, FindsARecordBeyondTwoGigabytes) {
  // A sparse game of large empty levels; only the sizes, the trailers and one block are written.
  constexpr int kSide = 180;
  const int64_t size = RecordSize(kSide, kSide);
  // A record takes 32405 bytes and 66270 of them fit below 2^31, so 66272 are made and the last
  // starts at 2,147,511,764.
  const int64_t wanted = ((int64_t{1} << 31) / size) + 2;  // records, the last one past 2^31
  const std::string path = dir.File("big.zot");
  // The sparse file still takes a disk block for every record's sizes, about 300 MB in all.
  struct statvfs disk {};
  // If the free space cannot be read, the test goes on rather than being skipped.
  if (::statvfs(dir.Path().c_str(), &disk) == 0 &&
      static_cast<int64_t>(disk.f_bavail) * static_cast<int64_t>(disk.f_frsize) <
          (int64_t{1} << 30))
    GTEST_SKIP() << "less than 1 GB free for the sparse game file";
  {
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    const uint8_t sides[2] = {kSide, kSide};
    for (int64_t i = 0; i < wanted; ++i) {
      // Level positions count from 1 but pwrite offsets from 0, hence the minus one.
      const int64_t at = kFirstLevelPos - 1 + i * size;
      ASSERT_EQ(::pwrite(fd, sides, 2, at), 2);
      // The two sizes are repeated as the last bytes of each record.
      ASSERT_EQ(::pwrite(fd, sides, 2, at + size - 2), 2);
    }
    const uint8_t block = 1;
    // Skips the two size bytes, one line of 180 cells and one more cell, so the block lies just
    // inside the corner.
    ASSERT_EQ(::pwrite(fd, &block, 1, kFirstLevelPos - 1 + (wanted - 1) * size + 2 + kSide + 1), 1);
    ::close(fd);
  }
  ASSERT_FALSE(p().files.Open(kGameHandle, path));
  p().game.GamePath = path;
  // The file's first 8 bytes are a hole that reads as zeros, so the level count and the permission
  // are given to the program directly.
  p().game.LevelCount = static_cast<int>(wanted);
  p().mero.passCodePermitted = true;
  const int64_t lastPos = kFirstLevelPos + (wanted - 1) * size;
  ASSERT_GT(lastPos, int64_t{1} << 31);

  ui.dialogScripts["Form1"].push_back(
      TypeAndPress(std::to_string(PassCodeOf(lastPos, static_cast<int>(wanted)))));
  PassCodeCommand(p());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(p().run.LevelPos, lastPos);
  EXPECT_EQ(p().game.LevelNumber, wanted);
  EXPECT_EQ(p().card.label3.Caption(),
            "Pass code: " + std::to_string(PassCodeOf(lastPos, static_cast<int>(wanted))));
}

class PasswordMode : public LevelRunTest {
 protected:
  bool Ask(const std::string& typed, bool ok = true) {
    ui.dialogScripts["Form1"].push_back(TypeAndPress(typed, ok, [&](PasswordDialog& d) {
      EXPECT_EQ(d.form.Caption(), "Pass Word");
      EXPECT_EQ(d.Label1.Caption(), "Please Enter The password for this game.");
      EXPECT_TRUE(d.masked);
      EXPECT_EQ(d.maxLength, 13);
      EXPECT_EQ(d.helpContext, 9);
      // The box starts empty here, whereas the Pass Code dialog offers the current code.
      EXPECT_EQ(d.Text1.Caption(), "");
    }));
    return RunPasswordDialog(p().ui, p().game, p().run, PasswordDialog::Mode::Password);
  }
};

TEST_F(PasswordMode, AcceptsOnlyTheExactPassword) {
  p().game.PasswordText = "Gr33n&Bl";
  EXPECT_TRUE(Ask("Gr33n&Bl"));
  EXPECT_TRUE(ui.messages.empty());

  EXPECT_FALSE(Ask("gr33n&Bl"));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0],
            (ShownMessage{"Incorrect pass word", Buttons::Ok, Icon::Exclamation, "Wrong"}));

  // A correct beginning is not enough. The messages are not cleared in between, so the count of 2
  // means one new refusal.
  EXPECT_FALSE(Ask("Gr33n&B"));
  EXPECT_EQ(ui.messages.size(), 2u);
}

TEST_F(PasswordMode, EmptyTextAndCancelRefuseSilently) {
  p().game.PasswordText = "Gr33n&Bl";
  EXPECT_FALSE(Ask(""));
  // Even the right password is refused when Cancel is pressed, and without a message.
  EXPECT_FALSE(Ask("Gr33n&Bl", false));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(p().game.PasswordText, "Gr33n&Bl");
}

}  // namespace
}  // namespace merro
