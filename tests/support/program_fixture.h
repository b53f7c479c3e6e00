// A program on the scripted platform, with a program directory of its own, for command tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "support/temp_dir.h"
#include "testing/scripted_platform.h"

namespace merro {

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest()
      : program(std::make_unique<Program>(Platform{ui, clock, sound, board}, dir.Path())) {
    ui.clock = &clock;
  }

  // Makes a fresh program on the same platform and directory (after files were prepared).
  void Restart() {
    program.reset();
    program = std::make_unique<Program>(Platform{ui, clock, sound, board}, dir.Path());
  }
  Program& p() { return *program; }
  // Opens a game of the one level `record` as "game.zot" and starts it at the fastest speed,
  // its card closed.
  void StartOneLevelGame(const std::vector<uint8_t>& record);

  TempDir dir;
  ScriptedUi ui;
  ScriptedClock clock;
  RecordingSound sound;
  RecordingBoard board;
  std::unique_ptr<Program> program;
};

// A level record written as rows of codes: {{7,7,7},{7,1,7},{7,7,7}}.
std::vector<uint8_t> LevelRecord(const std::vector<std::vector<int>>& rows, int timeByte = 0);
// A game file: an 8-byte header (zeros unless given) and the records.
std::vector<uint8_t> GameBytes(const std::vector<std::vector<uint8_t>>& records,
                               const std::string& header = std::string(8, '\0'));
// Scrambles `password` into the header of the game file at `path`, as a save of it does.
void WritePassword(const std::string& path, const std::string& password);

}  // namespace merro
