// A working copy in a directory of its own, a scripted user interface and level builders, for
// the tests of the Level Editor's operations.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/level_edit.h"
#include "game/game_file.h"
#include "platform/files.h"
#include "support/program_fixture.h"
#include "support/temp_dir.h"
#include "testing/scripted_platform.h"

namespace merro {

using Rows = std::vector<std::vector<int>>;

// A level of `columns` x `rows` with a wall ring of `wall` and `inside` everywhere inside.
inline Rows Box(int columns, int rows, int inside = 0, int wall = 7) {
  Rows r(rows, std::vector<int>(columns, inside));
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x)
      if (x == 0 || y == 0 || x == columns - 1 || y == rows - 1) r[y][x] = wall;
  return r;
}

inline Grid GridOf(const Rows& rows) {
  Grid grid(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      grid.Set(static_cast<int>(x), static_cast<int>(y), rows[y][x]);
  return grid;
}

class EditorTest : public ::testing::Test {
 protected:
  EditorTest() {
    std::filesystem::create_directory(dir.File("work"));
    std::filesystem::create_directory(dir.File("games"));
  }

  // Puts `bytes` in place as the working copy, open as handle 1, and loads the level at `pos`.
  void OpenWorkingCopy(const std::vector<uint8_t>& bytes, int64_t pos = kFirstLevelPos) {
    dir.Write("work/T~$emp0.zot", bytes);
    ASSERT_FALSE(files.Open(kGameHandle, copy.WorkingCopyPath));
    count = CountLevels(files, kGameHandle);
    ASSERT_GT(count, 0);
    LoadAt(pos);
  }
  // Loads the record at `pos` as the current level, counting its number from the first.
  void LoadAt(int64_t pos) {
    place.LevelPos = pos;
    place.count = count;
    place.number = 1;
    for (int64_t at = kFirstLevelPos; at < pos; at = NextRecordPos(files, kGameHandle, at))
      ++place.number;
    Level loaded;
    TimeByte = LoadLevel(files, pos, loaded);
    grid = loaded.grid;
    gates = loaded.gates;
  }
  std::vector<uint8_t> WorkBytes() const { return dir.Read("work/T~$emp0.zot"); }
  bool ScratchLeft() const { return std::filesystem::exists(copy.ScratchPath); }
  std::string GamePath(const std::string& name) const { return dir.File("games/" + name); }

  TempDir dir;
  ScriptedUi ui;
  FileTable files;
  WorkingCopyFiles copy{files, dir.File("work/T~$emp0.zot"), dir.File("work/T~$emp2.zot")};
  EditorPosition place;
  int count = 0;
  Level level;
  Grid& grid = level.grid;
  GateTable& gates = level.gates;
  uint8_t TimeByte = 0;
};

}  // namespace merro
