// Encoding and decoding level records.
#include "engine/level_record.h"

namespace merro {

std::vector<uint8_t> EncodeLevelRecord(const Grid& grid, uint8_t timeByte) {
  const int columns = grid.Width();
  const int rows = grid.Height();
  std::vector<uint8_t> record;
  record.reserve(static_cast<size_t>(RecordSize(columns, rows)));
  record.push_back(static_cast<uint8_t>(columns));
  record.push_back(static_cast<uint8_t>(rows));
  for (const int16_t cell : grid.Cells()) record.push_back(static_cast<uint8_t>(cell));
  record.push_back(timeByte);
  record.push_back(static_cast<uint8_t>(columns));
  record.push_back(static_cast<uint8_t>(rows));
  return record;
}

bool DecodeLevelRecord(std::span<uint8_t> record, Grid& grid, GateTable& gates, uint8_t& timeByte) {
  gates.Clear();
  const auto byteAt = [&](size_t i) -> uint8_t { return i < record.size() ? record[i] : 0; };
  const int columns = byteAt(0);
  const int rows = byteAt(1);
  grid.Resize(columns, rows);
  bool marked = false;
  size_t at = kRecordHeader;
  for (int y = 0; y < rows; ++y) {
    // A whole row first in one pass without branches, widening the bytes into the grid and
    // noting whether any is rare (a visit mark or a gate); only such a row is looked at again.
    if (at + static_cast<size_t>(columns) <= record.size()) {
      const uint8_t* in = record.data() + at;
      unsigned rare = 0;
      for (int x = 0; x < columns; ++x) {
        const uint8_t b = in[x];
        grid.Set(x, y, b);
        rare |= static_cast<unsigned>(b >= code::kVisitMark) |
                static_cast<unsigned>(static_cast<uint8_t>(b - code::kFirstGate) < kColours);
      }
      if (rare != 0) {
        // The grid holds the row already: only marks and gates are left to see to.
        for (int x = 0; x < columns; ++x) {
          uint8_t b = in[x];
          if (b < code::kFirstGate || (b > code::kLastGate && b < code::kVisitMark)) continue;
          if (b >= code::kVisitMark) {
            b = static_cast<uint8_t>(b - code::kVisitMark);
            record[at + static_cast<size_t>(x)] = b;
            grid.Set(x, y, b);
            marked = true;
          }
          if (IsGate(b)) gates.Enter(b - code::kFirstGate + 1, x, y);
        }
      }
      at += static_cast<size_t>(columns);
      continue;
    }
    // A row cut short by the end of a damaged record: what is missing reads as 0.
    for (int x = 0; x < columns; ++x, ++at) {
      int b = byteAt(at);
      if (b >= code::kVisitMark) {
        b -= code::kVisitMark;
        record[at] = static_cast<uint8_t>(b);
        marked = true;
      }
      if (IsGate(b)) gates.Enter(b - code::kFirstGate + 1, x, y);
      grid.Set(x, y, b);
    }
  }
  timeByte = byteAt(at);
  return marked;
}

}  // namespace merro
