// The logging file on a machine that goes wrong: a full disk while recording, New Log and Paste,
// the file changed or replaced by another program while it is selected, and writers killed in
// the middle of every rewrite. The faults are the kernel's own (support/file_faults.h).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>
#include <utility>

#include "game/open_game.h"
#include "logging/log_clipboard.h"
#include "logging/log_deletion.h"
#include "logging/log_shift.h"
#include "logging/logging_messages.h"
#include "logging/logging_selection.h"
#include "logging_commands_fixture.h"
#include "support/file_faults.h"
#include "support/killed_writer.h"

namespace merro {
namespace {

using LoggingFaults = LoggingCommandsTest;

// The message of a write that the disk refused.
std::string WriteFailedText(const std::string& path, const std::string& reason) {
  return std::string(log_text::kLogWriteFailedBefore) + "\r" + path + ": " + reason + "\r\r" +
         log_text::kLogWriteFailedAfter;
}

// Says once what happened, then names the file.
std::string ChangedText(const std::string& path) {
  return "The logging file was changed or replaced by another program while it was selected:\r" +
         path +
         "\r\rMerro Zot has closed it and left it as it is, and records nothing more into it. "
         "Select it again to go on.";
}

// A click recorded on a full disk, and a New Log: the part written is taken back, recording
// stops, and the player is told which file and why.
TEST_F(LoggingFaults, AFullDiskTakesTheWriteBackStopsRecordingAndSaysWhy) {
  for (const bool newLog : {false, true}) {
    SCOPED_TRACE(newLog ? "New Log" : "a recorded click");
    Restart();
    OpenSmallGame();
    Start();
    const std::string before = LogText({{1, {{1, 1}}}});
    SelectLogWith(before);
    p().RunCommand("Logging");  // the level's last log ends the file: no question
    ASSERT_TRUE(Recording());
    ui.messages.clear();
    {
      // Room for three bytes more: a move line or a marker is cut in the middle.
      ScopedFileSizeLimit full(static_cast<rlim_t>(before.size() + 3));
      if (newLog) {
        p().RunCommand("Indicat");
      } else {
        p().BoardPress(1, 0, 25, 25);
        p().BoardClick();
      }
    }
    EXPECT_EQ(LogBytes(), before) << "the file ends as it did";
    EXPECT_FALSE(Recording());
    EXPECT_FALSE(p().mero.RL.Visible());
    EXPECT_LE(logging().LogCount, 1) << "no log was added";
    EXPECT_EQ(ui.messages, (std::vector<ShownMessage>{{WriteFailedText(logPath, "File too large"),
                                                       Buttons::Ok, Icon::Critical, "Merro Zot"}}));
    EXPECT_TRUE(logging().FileSelected()) << "the file can still be played from";
    ui.answers = {Answer::Yes};
    p().RunCommand("Logging");
    p().engine.ClickCell(3, 1);
    EXPECT_EQ(LogBytes(), before + MoveLine({3, 1})) << "with room again, recording goes on";
  }
}

// Another program appends to the held file, or puts another file in its place: the next
// recorded click finds it, writes nothing, and the file is closed with a message.
TEST_F(LoggingFaults, AFileChangedBehindTheProgramIsLeftAsItIsAndClosed) {
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "renamed over" : "appended to");
    Restart();
    OpenSmallGame();
    Start();
    SelectLogWith(LogText({{1, {{1, 1}}}}));
    p().RunCommand("Logging");
    ASSERT_TRUE(Recording());
    ui.messages.clear();
    std::string theirs;
    if (replaced) {
      theirs = "another program's file\r\n";
      std::filesystem::rename(dir.WriteText("other.log", theirs), logPath);
    } else {
      theirs = LogText({{1, {{1, 1}}}}) + "appended\r\n";
      std::ofstream(logPath, std::ios::app | std::ios::binary) << "appended\r\n";
    }
    p().engine.ClickCell(3, 1);
    EXPECT_EQ(LogBytes(), theirs) << "their file is left untouched";
    EXPECT_FALSE(Recording());
    EXPECT_FALSE(logging().FileSelected());
    EXPECT_EQ(ui.messages, (std::vector<ShownMessage>{
                               {ChangedText(logPath), Buttons::Ok, Icon::Critical, "Merro Zot"}}));
    EXPECT_EQ(Files(), (std::vector<std::string>{"game.zot", "moves.log"}))
        << "the backup went with it";
  }
}

// A run killed while a logging file was selected leaves its backup; the next selection of the
// file removes it and keeps only its own.
TEST_F(LoggingFaults, TheBackupOfAKilledRunGoesAtTheNextSelection) {
  OpenSmallGame();
  dir.WriteText("moves.log", LogText({{1, {{1, 1}}}}));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SelectLog();
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  std::vector<std::string> left = Files();
  ASSERT_EQ(left.size(), 3u) << "the killed run's backup beside the game and the file";
  std::erase(left, "game.zot");
  std::erase(left, "moves.log");
  dir.WriteText(left[0], "the killed run's backup");
  SelectLog();
  ASSERT_TRUE(logging().FileSelected());
  const auto backup = dir.Read(FileTitle(logging().BackupPath));
  EXPECT_EQ(std::string(backup.begin(), backup.end()), LogText({{1, {{1, 1}}}}));
  EXPECT_EQ(Files(),
            (std::vector<std::string>{FileTitle(logging().BackupPath), "game.zot", "moves.log"}));
}

// Paste Logs & Keep on a full disk: the file stays as it was, not with some of the logs.
TEST_F(LoggingFileTest, APasteThatDoesNotFitLeavesTheFileAsItWas) {
  const std::string before = LogText({{1, {{1, 1}}}, {2, {{2, 2}}}});
  Select(before);
  const std::string clipboard = LogText({{1, {{3, 3}, {4, 4}}}, {1, {{5, 5}}}});
  LogEdit edit;
  {
    ScopedFileSizeLimit full(static_cast<rlim_t>(before.size() + clipboard.size() / 2));
    edit = AppendClipboardLogs(files, state, clipboard, 7);
  }
  EXPECT_EQ(edit.kind, LogEdit::Kind::FileError);
  EXPECT_EQ(edit.error, path + ": File too large");
  EXPECT_EQ(Text(), before);
  EXPECT_TRUE(Leftovers().empty());
  EXPECT_TRUE(AppendClipboardLogs(files, state, clipboard, 7).Ok());
  EXPECT_EQ(Text(), before + LogText({{7, {{3, 3}, {4, 4}}}, {7, {{5, 5}}}}));
}

// Runs `rewrite` on the logging file, opened afresh, in a child that kills itself at `killAt`;
// true when the child was killed there.
bool RewriteKilledAt(const std::string& path, ReplaceStep killAt,
                     const std::function<void(FileTable&, LoggingState&)>& rewrite) {
  return KilledAt(killAt, [&](ReplaceObserver kill) {
    FileTable files;
    LoggingState state;
    if (OpenLoggingFile(files, state, path)) ::_exit(3);
    state.rewriteObserver = std::move(kill);
    rewrite(files, state);
  });
}

struct Rewrite {
  const char* name;
  std::function<void(FileTable&, LoggingState&)> run;
};

// Every rewrite of the logging file, killed after each of its steps, leaves the old file or the
// new one; the next run's cleaner leaves nothing else beside it.
TEST_F(LoggingFileTest, EveryRewriteKilledAtEveryStepLeavesOldOrNew) {
  const std::string old = LogText({{1, {{1, 1}}}, {3, {{2, 2}}}, {1, {}}, {2, {{3, 3}}}});
  const Rewrite rewrites[] = {
      {"delete one log",
       [](FileTable& f, LoggingState& s) {
         EnsureIndex(f, s, 1, false, nullptr);
         DeleteLog(f, s).error.Ignore();
       }},
      {"delete a range", [](FileTable& f, LoggingState& s) { (void)DeleteLevelLogs(f, s, 1, 2); }},
      {"renumber", [](FileTable& f, LoggingState& s) { (void)RenumberLogs(f, s, 2, 5); }},
      {"paste",
       [](FileTable& f, LoggingState& s) {
         (void)AppendClipboardLogs(f, s, LogText({{4, {{1, 1}}}}), 9);
       }},
      {"shift down",
       [](FileTable& f, LoggingState& s) { (void)ApplyShift(f, s, "3", "-1", HighestLevel(f)); }},
  };
  for (const Rewrite& rewrite : rewrites) {
    // The new file, made once without a kill.
    Select(old);
    rewrite.run(files, state);
    const std::string updated = Text();
    ASSERT_NE(updated, old) << rewrite.name;
    for (const ReplaceStep killAt : kEveryReplaceStep) {
      SCOPED_TRACE(std::string(rewrite.name) + " killed at " +
                   std::to_string(static_cast<int>(killAt)));
      files.Close(kLogHandle);
      files.Close(kLogWriteHandle);
      dir.WriteText("moves.log", old);
      ASSERT_TRUE(RewriteKilledAt(path, killAt, rewrite.run));
      const std::string after = Text();
      EXPECT_EQ(after, killAt == ReplaceStep::Renamed ? updated : old);
      RemoveStaleReplacements(path);
      EXPECT_TRUE(Leftovers().empty());
    }
  }
}

// Restore killed after each step of putting the backup in place: the logging file is the
// changed one or the restored one, the backup stays whole, and the next run's cleaner leaves
// only the file, its backup and the game.
TEST_F(LoggingFaults, RestoreKilledAtEveryStepLeavesTheChangedFileOrTheRestoredOne) {
  const std::string selected = LogText({{1, {{1, 1}}}, {2, {{2, 2}}}});
  const std::string changed = selected + LogText({{1, {{3, 3}}}});
  for (const ReplaceStep killAt : kEveryReplaceStep) {
    SCOPED_TRACE(static_cast<int>(killAt));
    Restart();
    OpenSmallGame();
    Start();
    SelectLogWith(selected);
    ASSERT_FALSE(AppendToLog(p().files, p().logging, LogText({{1, {{3, 3}}}})));
    ASSERT_EQ(LogBytes(), changed);
    const std::string backup = FileTitle(logging().BackupPath);
    ASSERT_TRUE(KilledAt(killAt, [&](ReplaceObserver kill) {
      logging().rewriteObserver = std::move(kill);
      ui.answers = {Answer::Yes};
      p().RunCommand("Restore");
    }));
    EXPECT_EQ(LogBytes(), killAt == ReplaceStep::Renamed ? selected : changed);
    const auto kept = dir.Read(backup);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), selected);
    RemoveStaleReplacements(logPath);
    EXPECT_EQ(Files(), (std::vector<std::string>{backup, "game.zot", "moves.log"}));
  }
}

// A renumbering of a large file killed with SIGKILL at random moments: every time the file is
// the old one or the renumbered one, never one half renumbered.
TEST_F(LoggingFileTest, ARenumberOfALargeFileKilledAtRandomIsOldOrNew) {
  std::string old;
  for (int i = 0; i < 60000; ++i) old += LogText({{i % 2 == 0 ? 1 : 40, {{1, 1}, {2, 2}, {3, 3}}}});
  Select(old);
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(RenumberLogs(files, state, 1, 41).Ok());
  const auto took = std::chrono::steady_clock::now() - started;
  const std::string renumbered = Text();
  files.Close(kLogHandle);
  files.Close(kLogWriteHandle);

  std::mt19937 random(12345);
  for (int round = 0; round < 8; ++round) {
    dir.WriteText("moves.log", old);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FileTable f;
      LoggingState s;
      if (OpenLoggingFile(f, s, path)) ::_exit(3);
      (void)RenumberLogs(f, s, 1, 41);
      ::_exit(0);
    }
    std::this_thread::sleep_for(took * std::uniform_real_distribution<double>(0.0, 1.2)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string after = Text();
    ASSERT_TRUE(after == old || after == renumbered) << "round " << round;
    RemoveStaleReplacements(path);
    EXPECT_TRUE(Leftovers().empty());
  }
}

}  // namespace
}  // namespace merro
