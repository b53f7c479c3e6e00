// Decoding level records: each pass over the cells in blocks (the fastest this processor runs
// and the plain one) against a reading cell by cell.
#include "engine/level_record.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace merro {
namespace {

struct Decoded {
  std::vector<uint8_t> record;  // after the marks came off
  Grid grid;
  Grid elements;
  GateTable gates;
  uint8_t timeByte = 0;
  bool marked = false;
};

// Each byte read in turn, as loading a level is described: a mark taken off in the record, a
// gate entered into the table, the code stored; then the element layer made from the grid.
Decoded ReadCellByCell(std::vector<uint8_t> record) {
  Decoded d;
  d.gates.Clear();
  const auto byteAt = [&](size_t i) -> int { return i < record.size() ? record[i] : 0; };
  const int columns = byteAt(0), rows = byteAt(1);
  d.grid.Resize(columns, rows);
  size_t at = kRecordHeader;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x, ++at) {
      int b = byteAt(at);
      if (b >= code::kVisitMark) {
        b -= code::kVisitMark;
        record[at] = static_cast<uint8_t>(b);
        d.marked = true;
      }
      if (IsGate(b)) d.gates.Enter(b - code::kFirstGate + 1, x, y);
      d.grid.Set(x, y, b);
    }
  d.timeByte = static_cast<uint8_t>(byteAt(at));
  d.elements = BuildElementLayer(d.grid);
  d.record = record;
  return d;
}

// What a record's cells are drawn from.
// Stretches without a mark are widened by the blocked pass alone; a mark sends its stretch
// through the cell-by-cell reading again, so a record with marks everywhere would hide a fault
// of the blocked pass.
enum class Cells { Empty, AnyByte, Gates, Marks, OneGateAtEachEnd, Unmarked, RareMarks };

std::vector<uint8_t> MakeRecord(int columns, int rows, Cells kind, std::mt19937& random) {
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> gate(code::kFirstGate, code::kLastGate);
  std::vector<uint8_t> record = {static_cast<uint8_t>(columns), static_cast<uint8_t>(rows)};
  const size_t cells = static_cast<size_t>(columns) * rows;
  for (size_t i = 0; i < cells; ++i) {
    int b = 0;
    switch (kind) {
      case Cells::Empty:
      case Cells::OneGateAtEachEnd:
        break;
      case Cells::AnyByte:
        b = anyByte(random);
        break;
      case Cells::Gates:  // gates, some of them marked, among walls and floor
        b = percent(random) < 40 ? gate(random) : percent(random) < 50 ? 7 : 0;
        if (b != 0 && percent(random) < 10) b += code::kVisitMark;
        break;
      case Cells::Marks:
        b = percent(random) < 30 ? code::kVisitMark + anyByte(random) % 156 : anyByte(random) % 49;
        break;
      case Cells::Unmarked:  // every code below the marks, gates and walls among them
        b = anyByte(random) % code::kVisitMark;
        break;
      case Cells::RareMarks:  // a mark in about one cell of three hundred
        b = anyByte(random) % 49;
        if (percent(random) == 0 && percent(random) < 33) b += code::kVisitMark;
        break;
    }
    record.push_back(static_cast<uint8_t>(b));
  }
  if (kind == Cells::OneGateAtEachEnd && cells > 0) {
    record[kRecordHeader] = code::kFirstGate;                   // a lone gate of one colour
    record[kRecordHeader + cells - 1] = code::kLastGate + 100;  // a marked one of another
  }
  record.push_back(static_cast<uint8_t>(anyByte(random)));
  record.push_back(static_cast<uint8_t>(columns));
  record.push_back(static_cast<uint8_t>(rows));
  return record;
}

TEST(LevelRecordDecode, AgreesWithReadingCellByCell) {
  struct Shape {
    int columns, rows;
  };
  // Sizes around the steps of sixteen and thirty-two cells and the stretch of sixty-four (a
  // stretch whole, and one with a part left over), single rows and columns, the largest levels,
  // and sizes of zero, which a damaged file may hold.
  const std::vector<Shape> shapes = {{0, 0},   {0, 7},     {7, 0},     {1, 1},    {3, 3},
                                     {15, 1},  {16, 1},    {17, 1},    {1, 33},   {5, 7},
                                     {31, 3},  {64, 1},    {97, 1},    {8, 16},   {33, 33},
                                     {180, 1}, {179, 180}, {180, 180}, {255, 255}};
  std::mt19937 random(20261221);
  // The same grids serve every case of a pass, as a level's do from level to level, so that what
  // an earlier, larger level left in them shows if a cell is missed. Each pass has its own, so
  // that one pass does not fill in what the other missed.
  struct Target {
    Grid grid, elements;
    GateTable gates;
  };
  Target targets[2];
  for (const Shape shape : shapes)
    for (const Cells kind : {Cells::Empty, Cells::AnyByte, Cells::Gates, Cells::Marks,
                             Cells::OneGateAtEachEnd, Cells::Unmarked, Cells::RareMarks})
      for (int cut = 0; cut < 3; ++cut) {
        std::vector<uint8_t> record = MakeRecord(shape.columns, shape.rows, kind, random);
        // Whole; without its trailing sizes; cut short inside the cells or the header.
        if (cut == 1) record.erase(record.end() - 2, record.end());
        if (cut == 2)
          record.erase(record.begin() + std::uniform_int_distribution<int>(
                                            0, static_cast<int>(record.size()) - 4)(random),
                       record.end());
        SCOPED_TRACE(testing::Message() << shape.columns << " x " << shape.rows << " kind "
                                        << static_cast<int>(kind) << " cut " << cut);
        const Decoded expected = ReadCellByCell(record);
        for (const auto& [pass, withElements] :
             {std::pair{CellPass::Fastest, false}, std::pair{CellPass::Fastest, true},
              std::pair{CellPass::Plain, false}, std::pair{CellPass::Plain, true}}) {
          SCOPED_TRACE(testing::Message() << (pass == CellPass::Plain ? "plain" : "fastest")
                                          << " pass" << (withElements ? " with elements" : ""));
          auto& [grid, elements, gates] = targets[pass == CellPass::Plain ? 1 : 0];
          std::vector<uint8_t> bytes = record;
          uint8_t timeByte = 0;
          const bool marked = DecodeLevelRecord(bytes, grid, gates, timeByte,
                                                withElements ? &elements : nullptr, pass);
          EXPECT_EQ(marked, expected.marked);
          EXPECT_EQ(bytes, expected.record);
          EXPECT_EQ(grid, expected.grid);
          EXPECT_EQ(gates, expected.gates);
          EXPECT_EQ(timeByte, expected.timeByte);
          if (withElements) {
            EXPECT_EQ(elements, expected.elements);
          }
        }
      }
}

}  // namespace
}  // namespace merro
