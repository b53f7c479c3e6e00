// The level on show: its grid and companions, its counters, the carrier and the record it was
// read from. The game flow owns it and lends it to the engine, which plays on it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/level_grid.h"
#include "engine/level_record.h"
#include "platform/board_surface.h"

namespace merro {

// The carrier: the picture of the selected block over the board (visible = a block is selected).
struct Carrier {
  bool visible = false;
  int left = 0;  // board pixels
  int top = 0;
  int Column() const { return left / kCellPixels; }
  int Row() const { return top / kCellPixels; }
  bool operator==(const Carrier&) const = default;
};

struct Level {
  Grid grid;      // the level grid (2 x 2 and empty before any game)
  Grid elements;  // the element layer
  GateTable gates;
  int BlocksLeft = 0;
  int SecondsLeft = 0;
  Carrier carrier;
  // The level's record as it was read, in memory: a cell's byte here is what the cell goes back
  // to when a block leaves it, and the engine's visit marks are set and taken off here only.
  std::vector<uint8_t> record;

  // Whether a level read from its record gets its element layer made from the same bytes (play)
  // or keeps the one it has (the editor, which shows the level as stored).
  enum class ElementLayer { Kept, Built };
  // Takes the bytes in `record` as the level's record (read there, so that its memory serves from
  // level to level): the grid, the gate table and the time byte from its cells, visit marks taken
  // off. Returns whether there were marks to take off.
  bool UseRecord(uint8_t& timeByte, ElementLayer layer) {
    return DecodeLevelRecord(record, grid, gates, timeByte,
                             layer == ElementLayer::Built ? &elements : nullptr);
  }
  // Takes `layout` as the level: its record made from it.
  void UseLayout(const Grid& layout, uint8_t timeByte = 0) {
    grid = layout;
    gates = GatesOf(layout);
    record = EncodeLevelRecord(layout, timeByte);
  }
  // The byte of a cell in the record; a cell outside the grid is a wall.
  int RecordByte(int column, int row) const {
    if (!grid.Contains(column, row)) return code::kMadeWall;
    const size_t at = CellOffset(column, row);
    return at < record.size() ? record[at] : 0;
  }
  uint8_t* RecordCell(int column, int row) {
    const size_t at = CellOffset(column, row);
    return grid.Contains(column, row) && at < record.size() ? &record[at] : nullptr;
  }

 private:
  size_t CellOffset(int column, int row) const {
    return kRecordHeader + static_cast<size_t>(row) * grid.Width() + column;
  }
};

}  // namespace merro
