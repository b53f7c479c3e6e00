// `zot export GAME --password PASSWORD`: writes a game's levels as level text, which `zot build`
// compiles back into the same game; the names, notes and solutions come from the game's side
// file where it matches the levels.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/zot_arguments.h"
#include "cli/zot_commands.h"
#include "cli/zot_messages.h"
#include "game/game_file.h"
#include "game/level_notes.h"
#include "game/level_run_messages.h"
#include "game/level_text.h"
#include "game/pass_code.h"
#include "platform/files.h"

namespace merro {

namespace {

struct Record {
  int columns = 0;
  int rows = 0;
  std::vector<uint8_t> cells;  // visit marks taken off, as the level loader does
  uint8_t timeByte = 0;
};

Record ReadRecord(const FileTable& files, int64_t pos) {
  Record record;
  uint8_t size[2] = {0, 0};
  files.Read(kGameHandle, pos, size);
  record.columns = size[0];
  record.rows = size[1];
  record.cells.resize(static_cast<size_t>(record.columns) * record.rows + 1);
  files.Read(kGameHandle, pos + 2, record.cells);
  record.timeByte = record.cells.back();
  record.cells.pop_back();
  for (uint8_t& b : record.cells)
    if (b >= code::kVisitMark) b -= code::kVisitMark;
  return record;
}

// Where a record holds a code the level text has no character for.
std::optional<std::string> FirstUnshownCell(const Record& record, int level) {
  for (int y = 0; y < record.rows; ++y)
    for (int x = 0; x < record.columns; ++x) {
      const uint8_t b = record.cells[static_cast<size_t>(y) * record.columns + x];
      if (b >= levels::kLegend.size())
        return "level " + std::to_string(level) + ", column " + std::to_string(x) + ", row " +
               std::to_string(y) + ": the cell code " + std::to_string(b) +
               " has no character in the level text";
    }
  return std::nullopt;
}

// The level as level text; with the side file's entry, its name, note and solution as the
// level text gave them.
void PrintRecord(const Record& record, int level, const std::optional<LevelNote>& note) {
  std::string text =
      "level " + (note && !note->name.empty() ? note->name : std::to_string(level)) + "\n";
  if (note && !note->note.empty()) text += "note " + note->note + "\n";
  text += "time " + std::to_string(record.timeByte) + "\n";
  if (note && !note->solution.empty()) {
    text += "solution";
    text += " " + FormatClicks(note->solution);
    text += "\n";
  }
  text += "map\n";
  for (int y = 0; y < record.rows; ++y) {
    for (int x = 0; x < record.columns; ++x)
      text += levels::kLegend[record.cells[static_cast<size_t>(y) * record.columns + x]];
    text += '\n';
  }
  text += "end\n\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace

int ZotExport(const std::vector<std::string>& args) {
  const ZotArguments read(args, {"--password"});
  const std::string& path = read.Operands(1, 1)[0];
  const std::string& password = read.Value("--password");
  FileTable files;
  if (auto error = files.OpenForReading(kGameHandle, path)) return FileFailure(path, *error);
  const int count = CountLevels(files, kGameHandle);
  if (files.Length(kGameHandle) < kMinGameFileLength || count < 1) return NotAGame(path);

  // The password as Edit asks for it: the unscrambled header, every character counting.
  std::string header(kPasswordLength, '\0');
  files.Read(kGameHandle, 1,
             std::span<uint8_t>(reinterpret_cast<uint8_t*>(header.data()), header.size()));
  if (password != ScramblePassword(files, count, header, false))
    return FileFailure(path, run_text::kIncorrectPassword);

  // Checked whole before a line is written, so that a refused game prints no half of itself.
  int64_t pos = kFirstLevelPos;
  for (int level = 1; level <= count; ++level) {
    if (auto where = FirstUnshownCell(ReadRecord(files, pos), level))
      return FileFailure(path, *where);
    pos = NextRecordPos(files, kGameHandle, pos);
  }

  std::printf("# The game %s, exported by zot export; zot build makes it again.\n\n", path.c_str());
  const std::vector<std::optional<LevelNote>> notes = LoadLevelNotes(files, kGameHandle, path);
  pos = kFirstLevelPos;
  for (int level = 1; level <= count; ++level) {
    PrintRecord(ReadRecord(files, pos), level, notes[static_cast<size_t>(level) - 1]);
    pos = NextRecordPos(files, kGameHandle, pos);
  }
  return 0;
}

}  // namespace merro
