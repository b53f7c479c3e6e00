// Making a game's side file of level names and notes from its level text, beside the game.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/level_text.h"
#include "platform/failure.h"

namespace merro {

// Writes the side file of the game just built at `gamePath` from the level text it was built
// from: each level's name, note and solution, and its par, the least number of moves the solver
// finds within its position limit (none written when the search ends without one). The game is
// read back for the record checksums, so they are those the game itself will read. The file is
// replaced as a whole; "FILE: reason" on failure.
Failure BuildLevelNotes(const std::vector<levels::LevelText>& levels, const std::string& gamePath);

// What the side file says of one level, apart from its place in the game and its record's
// checksum: taken from its text, with the par searched on its grid.
struct LevelNoteText {
  std::string name;
  std::string note;
  std::optional<int> par;
  std::vector<Click> solution;
};
LevelNoteText NoteTextOf(const levels::LevelText& level);
// The same for a level read without its grid (LevelReader::NextCells), from its cells; a grid
// is made only for a level with blocks to search.
LevelNoteText NoteTextOf(const levels::LevelText& level, const levels::MapCells& cells);
// The side file from those, one per level of the game at `gamePath`, in its order.
Failure BuildLevelNotes(const std::vector<LevelNoteText>& texts, const std::string& gamePath);
// The same with the checksums of the game's records given (RecordChecksum of each level's grid
// and time byte as they were written), for a builder that sums them while it writes.
Failure BuildLevelNotes(const std::vector<LevelNoteText>& texts, const std::vector<uint64_t>& sums,
                        const std::string& gamePath);

}  // namespace merro
