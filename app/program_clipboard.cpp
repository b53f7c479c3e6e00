// The program's special clipboard: the editor's side of its commands.
#include <vector>

#include "app/program.h"
#include "clipboard/level_image.h"
#include "game/game_file.h"
#include "game/working_copy.h"

namespace merro {

namespace {

std::vector<uint8_t> RecordBytes(const Grid& grid, uint8_t timeByte) {
  std::vector<uint8_t> record;
  record.reserve(static_cast<size_t>(RecordSize(grid.Width(), grid.Height())));
  record.push_back(static_cast<uint8_t>(grid.Width()));
  record.push_back(static_cast<uint8_t>(grid.Height()));
  for (int r = 0; r < grid.Height(); ++r)
    for (int c = 0; c < grid.Width(); ++c) record.push_back(static_cast<uint8_t>(grid.At(c, r)));
  record.push_back(timeByte);
  record.push_back(static_cast<uint8_t>(grid.Width()));
  record.push_back(static_cast<uint8_t>(grid.Height()));
  return record;
}

}  // namespace

int Program::CurrentLevel() { return editor.levelShown; }

void Program::MarkUnsaved() { editor.unsavedChanges = true; }

bool Program::ResizeLevel(int columns, int rows) {
  Grid& grid = engine.grid;
  const Grid old = grid;
  Grid resized = ResizedKeepingInside(old, columns, rows);
  // The record of the new size takes the old one's place in the working copy; while that
  // fails the level keeps its size, so that grid and record always agree.
  if (!SpliceWorkingCopy(*this, run.LevelPos, RecordSize(old.Width(), old.Height()),
                         RecordBytes(resized, game.TimeByte)))
    return false;
  grid = std::move(resized);
  editor.window.Xsize.SetCaption(std::to_string(columns));
  editor.window.Ysize.SetCaption(std::to_string(rows));
  editor.unsavedChanges = true;
  return true;
}

}  // namespace merro
