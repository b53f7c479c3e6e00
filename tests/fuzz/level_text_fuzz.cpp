// Fuzz target: any text as the levels of `zot build` must read without going astray, and every
// level it accepts must be sound and come back unchanged from a game file.
#include <algorithm>
#include <sstream>
#include <string_view>

#include "fuzz_support.h"
#include "game/game_file.h"
#include "game/level_text.h"

using namespace merro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const levels::ParseResult parsed = levels::ParseLevels(in);

  // The same text as zot build reads it, its lines seen in place and each level kept as the
  // bytes of its cells: the same levels and the same error.
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  levels::LevelReader cellsReader([&rest]() -> std::optional<std::string_view> {
    if (rest.empty()) return std::nullopt;
    const size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    return line;
  });
  levels::LevelText cells;
  for (const levels::LevelText& level : parsed.levels) {
    fuzz::Require(cellsReader.NextCells(cells), "the same levels are read as cells");
    const levels::MapCells map = cellsReader.Cells();
    fuzz::Require(map.width == level.grid.Width() && map.height == level.grid.Height() &&
                      std::equal(map.cells.begin(), map.cells.end(), level.grid.Cells().begin(),
                                 level.grid.Cells().end()),
                  "the cells are the grid's");
    fuzz::Require(cells.name == level.name && cells.note == level.note &&
                      cells.timeByte == level.timeByte && cells.solution == level.solution,
                  "the level read as cells says the same");
  }
  fuzz::Require(!cellsReader.NextCells(cells) && cellsReader.Error() == parsed.error,
                "the text read as cells ends as it does");
  if (!parsed.error.empty()) return 0;
  fuzz::Require(!parsed.levels.empty(), "an accepted text has a level");

  // The levels as a game file on handle 1, in memory.
  fuzz::MemoryFile memory(nullptr, 0);
  if (!memory.ok()) return 0;
  FileTable files;
  if (files.Open(kGameHandle, memory.Path())) return 0;
  fuzz::Require(!files.Write(kGameHandle, 1, std::vector<uint8_t>(kPasswordLength, 0)),
                "the header is written");
  int64_t pos = kFirstLevelPos;
  for (const levels::LevelText& level : parsed.levels) {
    fuzz::Require(levels::CheckLevel(level.grid).empty(), "an accepted level passes the checks");
    fuzz::Require(level.timeByte >= 0 && level.timeByte <= 255, "the time fits its byte");
    for (const Click& click : level.solution)
      fuzz::Require(level.grid.Contains(click.column, click.row), "solution clicks are inside");
    fuzz::Require(
        !WriteLevel(files, kGameHandle, pos, level.grid, static_cast<uint8_t>(level.timeByte)),
        "the level is written");
    pos += RecordSize(level.grid.Width(), level.grid.Height());
  }
  fuzz::Require(CountLevels(files, kGameHandle) == static_cast<int>(parsed.levels.size()),
                "the game file holds every level");
  pos = kFirstLevelPos;
  for (const levels::LevelText& level : parsed.levels) {
    Level loaded;
    const uint8_t timeByte = LoadLevel(files, pos, loaded);
    fuzz::Require(loaded.grid == level.grid && timeByte == level.timeByte,
                  "a level reads back as written");
    pos = NextRecordPos(files, kGameHandle, pos);
  }
  return 0;
}
