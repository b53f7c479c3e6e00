// The level's properties in the editor: its size (the size check, the resize, Apply Size), its
// time limit (the time box's commit), its pass code display, and Clear.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "editor/level_edit.h"
#include "engine/level.h"
#include "platform/ui.h"

namespace merro {

struct LevelSize {
  int columns = 0;
  int rows = 0;
  bool operator==(const LevelSize&) const = default;
};

// The size check of the texts of `Xsize` and `Ysize`: both numbers from 3 to 180 (3.5 passes).
// A fraction gives the count as (value - 1) rounded, halves to even, plus 1: 4.5 gives 5 and
// 3.5 gives 3. When invalid, shows "Invalid size" and returns nothing.
std::optional<LevelSize> CheckSize(Ui& ui, const std::string& xsizeText,
                                   const std::string& ysizeText);

// A new level: walls (code 7) on the border ring, empty inside.
Grid NewLevelGrid(LevelSize size);
// The resize operation: a new level of `size` with the old inside copied back from column 1,
// row 1, as far as it fits. The old ring is never kept.
Grid ResizedGrid(const Grid& old, LevelSize size);

// Apply Size: checks the size texts, resizes the level at `place` and rebuilds the working copy
// around its new record (with `TimeByte`). On Done `level` holds the resized level (its grid,
// gates and record); otherwise it, the working copy and the place are as they were.
EditOutcome ApplySize(Ui& ui, WorkingCopyFiles& copy, const EditorPosition& place, Level& level,
                      uint8_t TimeByte, const std::string& xsizeText, const std::string& ysizeText);

// The text of `Time1` for a time byte: minutes in the shortest decimal form (4, 2.25, 63.75).
std::string TimeText(uint8_t timeByte);

// The time box's commit when it loses the focus: reads the number at the start of `text`,
// shows the range or rounding message when needed, and writes the time byte into the record at
// `LevelPos` of the working copy. The result is the box's new text and the level's time byte;
// when the byte cannot be written the message says so and the old byte and its text come back.
struct TimeCommit {
  std::string text;
  uint8_t TimeByte = 0;
};
TimeCommit CommitTime(Ui& ui, WorkingCopyFiles& copy, int64_t LevelPos, const std::string& text,
                      uint8_t oldTimeByte);

// The text of `PassC`: the pass code of the record at `LevelPos` in a game of `count` levels.
std::string PassCodeText(int64_t LevelPos, int count);

// The level part of Clear: every inside cell becomes 0, the ring stays, and the record is written
// back at `LevelPos`. On a failed write the message is shown and the level stays as it was.
EditOutcome ClearLevel(Ui& ui, WorkingCopyFiles& copy, int64_t LevelPos, Level& level,
                       uint8_t TimeByte);

}  // namespace merro
