// Level properties: the size check, the resize rules, Apply Size on the working copy, the time
// box's commit with its rounding, the pass code display and Clear.
#include <gtest/gtest.h>

#include "editor/editor_messages.h"
#include "editor/level_properties.h"
#include "game/pass_code.h"
#include "support/editor_fixture.h"

namespace merro {
namespace {

// Checks the edits made to one level and the texts shown for it. CheckSize turns two typed texts
// into a size or shows the message below, and ResizedGrid builds the new cells in memory;
// ApplySize gives the same message and cells, but also rewrites the record in the working copy.
// CommitTime and ClearLevel change that copy too, while TimeText and PassCodeText are checked
// purely as number formatting. Where a file is involved, the game usually holds neighbouring
// levels, so comparing all its bytes also shows that the other records were left alone.
const ShownMessage kSizeMessage{"Columns or rows should be between 3 and 180 (Inclusive).",
                                Buttons::Ok, Icon::Information, "Invalid size"};

TEST(SizeCheck, AcceptsThreeToOneEightyAndRoundsFractionsAsTheCountRule) {
  struct Case {
    std::string x, y;
    // Empty means refused, and a refusal must come with the message.
    std::optional<LevelSize> size;
  };
  // The range is tested on the typed value before rounding: 2.99 would round to 3 (1.99 gives 2,
  // plus 1) but is refused. Spaces around the number and exponents are accepted, while trailing
  // letters refuse the whole text.
  const Case cases[] = {
      {"3", "180", LevelSize{3, 180}},
      {" 15 ", "10", LevelSize{15, 10}},
      {"4.5", "3.5", LevelSize{5, 3}},  // (value - 1) rounded half to even, plus 1
      {"5.5", "179.9", LevelSize{5, 180}},
      {"2", "10", std::nullopt},
      {"15", "181", std::nullopt},
      {"abc", "10", std::nullopt},
      {"", "10", std::nullopt},
      {"10", "2.99", std::nullopt},
      {"1e1", "10", LevelSize{10, 10}},
      {"-5", "10", std::nullopt},
      {"12x", "10", std::nullopt},
  };
  for (const Case& c : cases) {
    // A new ui for each case keeps one case's message from being counted in the next.
    ScriptedUi ui;
    EXPECT_EQ(CheckSize(ui, c.x, c.y), c.size) << c.x << " x " << c.y;
    if (c.size)
      EXPECT_TRUE(ui.messages.empty());
    else
      EXPECT_EQ(ui.messages, std::vector<ShownMessage>{kSizeMessage}) << c.x << " x " << c.y;
  }
}

TEST(Resize, NewRingOfBrickWallsOldRingNeverKeptInsideKeptFromTopLeft) {
  // A 20 x 20 level with steel walls on its ring and a numbered inside.
  Rows rows = Box(20, 20, 0, 6);
  // The sums run from 2 to 36, so no inside cell is 0 and an empty cell found later cannot be an
  // old one. The cell can also be worked out from its place: (9, 5) holds 14.
  for (int y = 1; y < 19; ++y)
    for (int x = 1; x < 19; ++x) rows[y][x] = (x + y) % 40;
  // One odd cell on the old ring, to show that it is replaced like the rest.
  rows[0][5] = 8;
  const Grid old = GridOf(rows);

  // Even an unchanged size goes through the whole rule, so the ring becomes 7 and the inside
  // stays.
  const Grid same = ResizedGrid(old, {20, 20});
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool ring = x == 0 || y == 0 || x == 19 || y == 19;
      EXPECT_EQ(same.At(x, y), ring ? 7 : old.At(x, y)) << x << "," << y;
    }

  const Grid small = ResizedGrid(old, {10, 10});
  EXPECT_EQ(small.Width(), 10);
  for (int y = 1; y < 9; ++y)
    for (int x = 1; x < 9; ++x) EXPECT_EQ(small.At(x, y), old.At(x, y));
  EXPECT_EQ(small.At(9, 5), 7);  // the old cell (9, 5) of the inside became ring

  // Growing again brings empty cells, not the lost ones.
  const Grid grown = ResizedGrid(small, {20, 20});
  EXPECT_EQ(grown.At(5, 5), old.At(5, 5));
  // This cell was ring in the 10 x 10 grid. It comes back as 0, neither the wall 7 nor the first
  // grid's 14.
  EXPECT_EQ(grown.At(9, 5), 0);
  EXPECT_EQ(grown.At(12, 14), 0);
  EXPECT_EQ(grown.At(19, 19), 7);

  // The smallest grid stretched to the largest width; with three rows, row 1 is all the inside
  // there is.
  const Grid wide = ResizedGrid(GridOf(Box(3, 3)), {180, 3});
  EXPECT_EQ(wide.Width(), 180);
  EXPECT_EQ(wide.At(90, 1), 0);
}

class ApplySizeTest : public EditorTest {};

TEST_F(ApplySizeTest, RebuildsTheWorkingCopyAroundTheResizedRecord) {
  Rows middle = Box(6, 5, 0, 8);
  middle[1][1] = 1;
  // Rows are indexed first, so this is the cell at x 4, y 3. In a grid 4 wide the inside ends at x
  // 2, so it has to go.
  middle[3][4] = 2;
  const auto first = LevelRecord(Box(3, 3)), last = LevelRecord(Box(4, 4), 9);
  // Opens at the second level, so there is a record on each side of the one that changes size.
  OpenWorkingCopy(GameBytes({first, LevelRecord(middle, 12), last}, "PASSWORD"),
                  kFirstLevelPos + static_cast<int64_t>(first.size()));
  const EditorPosition before = place;

  ASSERT_EQ(ApplySize(ui, copy, place, level, TimeByte, "4", "7"), EditOutcome::Done);
  Rows expected = Box(4, 7);
  expected[1][1] = 1;  // (4, 3) is cut off
  EXPECT_EQ(grid, GridOf(expected));
  EXPECT_EQ(WorkBytes(), GameBytes({first, LevelRecord(expected, 12), last}, "PASSWORD"));
  // The record still starts at the same place and keeps its number; the change in length moves
  // just the record behind it.
  EXPECT_EQ(place, before);
  EXPECT_FALSE(ScratchLeft());
  // The rebuilt file has to be open again under the game handle, or later edits would not reach
  // the working copy.
  EXPECT_EQ(files.PathOf(kGameHandle), copy.WorkingCopyPath);
  EXPECT_EQ(ui.busyDepth, 0);
  EXPECT_FALSE(ui.busyChanges.empty());

  // The size unchanged: the record is rewritten and its ring turns to brick.
  ASSERT_EQ(ApplySize(ui, copy, place, level, TimeByte, "4", "7"), EditOutcome::Done);
  EXPECT_EQ(WorkBytes(), GameBytes({first, LevelRecord(expected, 12), last}, "PASSWORD"));
}

TEST_F(ApplySizeTest, GatesFollowTheResizedGrid) {
  Rows rows = Box(8, 8);
  // A pair of the same gate. The inside of a 5 x 5 grid ends at 3, so (6, 6) is cut off and its
  // slot must become empty, while the first gate stays in slot 1.
  rows[1][1] = rows[6][6] = 18;
  OpenWorkingCopy(GameBytes({LevelRecord(rows)}));
  ASSERT_EQ(ApplySize(ui, copy, place, level, TimeByte, "5", "5"), EditOutcome::Done);
  EXPECT_EQ(gates.Slot(1, 1), (GatePlace{1, 1}));
  EXPECT_TRUE(gates.Slot(1, 2).Empty());
}

TEST_F(ApplySizeTest, InvalidSizeChangesNothing) {
  const auto bytes = GameBytes({LevelRecord(Box(5, 5))});
  OpenWorkingCopy(bytes);
  const Grid before = grid;
  // One above the limit; the grid in memory and the file must both stay as they were.
  EXPECT_EQ(ApplySize(ui, copy, place, level, TimeByte, "181", "5"), EditOutcome::Refused);
  EXPECT_EQ(ui.messages, std::vector<ShownMessage>{kSizeMessage});
  EXPECT_EQ(grid, before);
  EXPECT_EQ(WorkBytes(), bytes);
}

class TimeBoxTest : public EditorTest {};

TEST_F(TimeBoxTest, CommitRoundsToQuarterMinutesAndWritesTheTimeByte) {
  struct Case {
    std::string typed;
    std::string text;
    // The time in quarter minutes: 2.25 is 9, and 63.75 is 255, the most one byte holds.
    int timeByte;
    std::vector<std::string> messages;
  };
  const std::string range = editor_text::kTimeRange;
  // Unlike a size, a time is read from its leading number, so 5abc gives 5, and text without one
  // gives 0 with no message. Halves go up: 1.125 is 4.5 quarters and becomes 5, or 1.25. The range
  // is tested before rounding: 63.8 is 255.2 quarters, which would round to 255, but it is refused
  // and 0 is written.
  const Case cases[] = {
      {"4", "4", 16, {}},
      {"2.25", "2.25", 9, {}},
      {"63.75", "63.75", 255, {}},
      {"0", "0", 0, {}},
      {"", "0", 0, {}},
      {"abc", "0", 0, {}},
      {"5abc", "5", 20, {}},
      {" 0.50", "0.5", 2, {}},
      {"1.1", "1", 4, {"Time for this level will be rounded to 1"}},
      {"1.13", "1.25", 5, {"Time for this level will be rounded to 1.25"}},
      {"1.125", "1.25", 5, {"Time for this level will be rounded to 1.25"}},  // halves up
      {"0.1", "0", 0, {"Time for this level will be rounded to 0"}},
      {"64", "0", 0, {range}},
      {"-1", "0", 0, {range}},
      {"63.8", "0", 0, {range}},
  };
  OpenWorkingCopy(GameBytes({LevelRecord(Box(3, 3)), LevelRecord(Box(4, 3), 7)}));
  // A 3 x 3 record takes 14 bytes, so this is the second level. The first one's time must stay
  // unchanged.
  LoadAt(kFirstLevelPos + 14);
  for (const Case& c : cases) {
    ui.messages.clear();
    const TimeCommit result = CommitTime(ui, copy, place.LevelPos, c.typed, TimeByte);
    EXPECT_EQ(result.text, c.text) << c.typed;
    EXPECT_EQ(result.TimeByte, c.timeByte) << c.typed;
    EXPECT_EQ(ui.MessageTexts(), c.messages) << c.typed;
    // The cases share one file, so each comparison also shows that the value of the case before
    // was overwritten.
    EXPECT_EQ(WorkBytes(), GameBytes({LevelRecord(Box(3, 3)), LevelRecord(Box(4, 3), c.timeByte)}))
        << c.typed;
  }
  ui.messages.clear();
  CommitTime(ui, copy, place.LevelPos, "70", TimeByte);
  CommitTime(ui, copy, place.LevelPos, "1.1", TimeByte);
  EXPECT_EQ(ui.messages[0].icon, Icon::Exclamation);
  EXPECT_EQ(ui.messages[0].title, "Time limit");
  EXPECT_EQ(ui.messages[1].icon, Icon::Information);
  EXPECT_EQ(ui.messages[1].title, "Round");
}

// The byte divided by four, without trailing zeros: 2 gives 0.5 and 16 gives 4 with no decimal
// point.
TEST(TimeText, ShortestDecimalOfQuarterMinutes) {
  EXPECT_EQ(TimeText(16), "4");
  EXPECT_EQ(TimeText(9), "2.25");
  EXPECT_EQ(TimeText(2), "0.5");
  EXPECT_EQ(TimeText(255), "63.75");
  EXPECT_EQ(TimeText(0), "0");
}

TEST(PassCodeDisplay, SixtyFourBitForPositionsOfLargeGames) {
  EXPECT_EQ(PassCodeText(kFirstLevelPos, 1), std::to_string(PassCodeOf(kFirstLevelPos, 1)));
  // The last record of a game of 32600 levels of 180 x 180 lies about a gigabyte in.
  const int64_t last = kFirstLevelPos + int64_t{32599} * RecordSize(180, 180);
  EXPECT_EQ(PassCodeText(last, 32600),
            std::to_string(last * kPassCodePosFactor + int64_t{32600} * kPassCodeCountFactor));
  // Makes sure that the example really passes 32 bits. With a smaller product, the comparison
  // above would also hold for 32-bit arithmetic.
  EXPECT_GT(last * kPassCodePosFactor, int64_t{1} << 32);
}

class ClearTest : public EditorTest {};

TEST_F(ClearTest, EmptiesTheInsideKeepsTheRingAndWritesTheRecord) {
  Rows rows = Box(5, 4, 3, 6);
  // A ring cell unlike its neighbours. Clear must keep it, whereas a resize would turn it to
  // brick.
  rows[0][2] = 8;
  rows[1][1] = 18;
  rows[2][3] = 18;
  const auto other = LevelRecord(Box(3, 3));
  OpenWorkingCopy(GameBytes({LevelRecord(rows, 40), other}));
  ASSERT_EQ(ClearLevel(ui, copy, place.LevelPos, level, TimeByte), EditOutcome::Done);
  Rows expected = Box(5, 4, 0, 6);
  expected[0][2] = 8;
  EXPECT_EQ(grid, GridOf(expected));
  // The gate table has to follow the emptied grid, or it would still point at the two cells
  // cleared here.
  EXPECT_TRUE(gates.Slot(1, 1).Empty());
  EXPECT_EQ(WorkBytes(), GameBytes({LevelRecord(expected, 40), other}));
}

}  // namespace
}  // namespace merro
