// The level record, the one byte form of a level in a game file: columns, rows, the cells row
// by row, the time byte, and columns and rows again, so that a reader can step back over it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/level_grid.h"

namespace merro {

// The size bytes before the cells, and the bytes around the cells in all.
inline constexpr size_t kRecordHeader = 2;
inline constexpr int64_t kRecordFrame = 5;

inline int64_t RecordSize(int columns, int rows) { return int64_t{columns} * rows + kRecordFrame; }

// The record of a grid with its time byte.
std::vector<uint8_t> EncodeLevelRecord(const Grid& grid, uint8_t timeByte);

// The pass that widens a record's cells: the fastest that the processor runs, or the plain one
// that every processor runs (which a machine with a faster one otherwise never takes, so that
// its tests ask for it by name).
enum class CellPass { Fastest, Plain };

// Reads the grid, the gate table and the time byte from a record, taking visit marks off its
// cell bytes (a byte of 100 or more is the byte less 100). Returns whether a mark was taken off.
// Bytes missing at the end of a short record read as 0. With `elements`, the element layer is
// built from the same bytes in the same pass.
bool DecodeLevelRecord(std::span<uint8_t> record, Grid& grid, GateTable& gates, uint8_t& timeByte,
                       Grid* elements = nullptr, CellPass pass = CellPass::Fastest);

}  // namespace merro
