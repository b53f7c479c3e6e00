// A program with a small game open and a logging file to select through the file dialog, for
// the tests of the logging commands as the player runs them.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/level_run.h"
#include "level_run_fixture.h"
#include "logging/logging_file.h"
#include "support/logging_fixture.h"

namespace merro {

// Two lone blocks that a move does not solve, and a level that one move solves.
inline const Rows kTwoBlocksWide = {{7, 7, 7, 7, 7, 7},
                                    {7, 1, 0, 0, 0, 7},
                                    {7, 0, 0, 0, 2, 7},
                                    {7, 0, 0, 0, 0, 7},
                                    {7, 7, 7, 7, 7, 7}};

class LoggingCommandsTest : public LevelRunTest {
 protected:
  // Both options are checked at every start of the program.
  LoggingCommandsTest() {
    p().mero.Item(MenuId::Auto_Init_Log).SetChecked(true);
    p().mero.Item(MenuId::Auto_Update).SetChecked(true);
  }
  // A game of `levels` copies of a level with two lone blocks, open for play.
  void OpenSmallGame(int levels = 3) {
    std::vector<std::vector<uint8_t>> records(static_cast<size_t>(levels),
                                              LevelRecord(kTwoBlocksWide));
    OpenForPlay(records);
  }
  // Chooses `name` in the Select Logging File dialog.
  void SelectLog(const std::string& name = "moves.log") {
    logPath = dir.File(name);
    ui.openFiles.push_back(logPath);
    p().RunCommand("Select_log");
  }
  // Writes the logging file first, then selects it.
  void SelectLogWith(const std::string& text, const std::string& name = "moves.log") {
    dir.WriteText(name, text);
    SelectLog(name);
  }
  std::string LogBytes() const {
    const auto bytes = dir.Read(std::filesystem::path(logPath).filename());
    return {bytes.begin(), bytes.end()};
  }
  void Start() { StartAndCloseCard(); }
  bool Recording() { return p().mero.Item(MenuId::Logging).Checked(); }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  LoggingState& logging() { return p().logging; }
  int64_t Playback() { return PlaybackPosition(p().files); }
  // The index holds its invariant: the current log's start, and playback standing there.
  void ExpectIndexAt(int level, int count, int current) {
    EXPECT_EQ(logging().IndexedLevel, level);
    EXPECT_EQ(logging().LogCount, count);
    EXPECT_EQ(logging().CurrentLog, current);
    if (count > 0) {
      EXPECT_EQ(logging().CurrentLogStart, LogStartByNumber(p().files, level, current));
      EXPECT_EQ(Playback(), logging().CurrentLogStart);
    }
  }
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const auto& m : ui.messages) titles.push_back(m.title);
    return titles;
  }

  std::string logPath;
};

}  // namespace merro
