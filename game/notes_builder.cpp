// The side file of level names and notes, made from the level text when a game is built.
#include "game/notes_builder.h"

#include <algorithm>
#include <span>
#include <type_traits>

#include "engine/solver/solver.h"
#include "game/game_file.h"
#include "game/level_notes.h"
#include "platform/replace_file.h"

namespace merro {

namespace {

// Enough for every level of the default game many times over, and a bound on the time a large
// level adds to a build.
constexpr int64_t kParPositions = 2'000'000;

// Whether any cell holds a block. (One pass without an early exit, written so that the
// compiler compares many cells at once, the answers kept as wide as a cell.)
template <class Cell>
bool AnyBlock(std::span<const Cell> cells) {
  using Unsigned = std::make_unsigned_t<Cell>;
  Unsigned any = 0;
  for (const Cell cell : cells)
    any |= static_cast<Unsigned>(static_cast<Unsigned>(cell - code::kFirstBlock) <=
                                 code::kLastBlock - code::kFirstBlock);
  return any != 0;
}

// Nothing to move: solved as it stands. Otherwise the search.
std::optional<int> ParOf(const Grid& grid) {
  if (!AnyBlock<int16_t>(grid.Cells())) return 0;
  SolverLimits limits;
  limits.maxPositions = kParPositions;
  const Solution solution = Solve(LevelStartPosition(grid, GatesOf(grid)), limits);
  if (solution.result != SolveResult::Solved) return std::nullopt;
  return static_cast<int>(solution.moves.size());
}

}  // namespace

LevelNoteText NoteTextOf(const levels::LevelText& level) {
  return {level.name, level.note, ParOf(level.grid), level.solution};
}

LevelNoteText NoteTextOf(const levels::LevelText& level, const levels::MapCells& cells) {
  std::optional<int> par = 0;
  if (AnyBlock(cells.cells)) {
    Grid grid;
    std::copy(cells.cells.begin(), cells.cells.end(),
              grid.ResizeForWriting(cells.width, cells.height));
    par = ParOf(grid);
  }
  return {level.name, level.note, par, level.solution};
}

Failure BuildLevelNotes(const std::vector<levels::LevelText>& levels, const std::string& gamePath) {
  std::vector<LevelNoteText> texts;
  texts.reserve(levels.size());
  for (const levels::LevelText& level : levels) texts.push_back(NoteTextOf(level));
  return BuildLevelNotes(texts, gamePath);
}

Failure BuildLevelNotes(const std::vector<LevelNoteText>& texts, const std::string& gamePath) {
  FileTable files;
  if (auto error = files.OpenForReading(kGameHandle, gamePath)) return gamePath + ": " + *error;
  const std::vector<uint64_t> sums = LevelChecksums(files, kGameHandle);
  if (sums.size() != texts.size()) return gamePath + ": the game changed while it was built";
  return BuildLevelNotes(texts, sums, gamePath);
}

Failure BuildLevelNotes(const std::vector<LevelNoteText>& texts, const std::vector<uint64_t>& sums,
                        const std::string& gamePath) {
  std::vector<LevelNote> notes;
  for (size_t i = 0; i < texts.size(); ++i) {
    const LevelNoteText& text = texts[i];
    notes.push_back(
        {static_cast<int>(i) + 1, sums[i], text.name, text.note, text.par, text.solution});
  }
  return ReplaceFile(NotesPathOf(gamePath), WriteLevelNotes(notes));
}

}  // namespace merro
