// Edge cases of the game file: what the size-chain scan does and does not look at, the
// 14-byte rule of the opening, the largest records, and codes loaded as they are.
#include <gtest/gtest.h>

#include "game/game_file.h"
#include "game/open_game.h"
#include "support/program_fixture.h"

namespace merro {
namespace {

class GameFileEdgeTest : public ProgramTest {
 protected:
  int CountOf(const std::vector<uint8_t>& bytes) {
    const std::string path = dir.Write("g.zot", bytes);
    FileTable files;
    EXPECT_FALSE(files.Open(kGameHandle, path));
    return CountLevels(files, kGameHandle);
  }
};

TEST_F(GameFileEdgeTest, ScanReadsOnlyTheLeadingSizes) {
  auto record = LevelRecord({{7, 7, 7}, {7, 1, 7}, {7, 7, 7}});
  // Wrong trailing copies and any cell bytes pass the scan.
  record[record.size() - 2] = 99;
  record[record.size() - 1] = 0;
  record[2] = 250;
  EXPECT_EQ(CountOf(GameBytes({record, record})), 2);

  // The largest sizes a byte can hold, far beyond the editor's 180.
  std::vector<uint8_t> huge(RecordSize(255, 255), 7);
  huge[0] = huge[1] = 255;
  EXPECT_EQ(CountOf(GameBytes({huge})), 1);
  huge.pop_back();
  EXPECT_EQ(CountOf(GameBytes({huge})), -1);
}

TEST_F(GameFileEdgeTest, ScanNeedsTwoSizeBytesBeforeTheEnd) {
  const auto one = GameBytes({LevelRecord({{7, 7, 7}, {7, 7, 7}, {7, 7, 7}})});
  // One or two bytes left over are never a record, not even an empty one.
  for (const std::vector<uint8_t>& tail : {std::vector<uint8_t>{0}, std::vector<uint8_t>{0, 0}}) {
    auto bytes = one;
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    EXPECT_EQ(CountOf(bytes), -1) << tail.size();
  }
  // A record of no cells is five bytes, and the scan takes it.
  auto bytes = one;
  bytes.insert(bytes.end(), {0, 0, 0, 0, 0});
  EXPECT_EQ(CountOf(bytes), 2);
}

TEST_F(GameFileEdgeTest, ScanRefusesMoreRecordsThanALevelNumberHolds) {
  const std::vector<uint8_t> empty = {0, 0, 0, 0, 0};
  std::vector<std::vector<uint8_t>> records(kMaxLevelCount, empty);
  EXPECT_EQ(CountOf(GameBytes(records)), kMaxLevelCount);
  records.push_back(empty);
  EXPECT_EQ(CountOf(GameBytes(records)), -1);
}

TEST_F(GameFileEdgeTest, OpeningRefusesAScanValidFileOfThirteenBytes) {
  // Header and one record of no cells: the scan accepts it, the length rule does not.
  const std::vector<uint8_t> thirteen = GameBytes({{0, 0, 0, 0, 0}});
  ASSERT_EQ(thirteen.size(), 13u);
  EXPECT_EQ(CountOf(thirteen), 1);
  ui.openFiles.push_back(dir.Write("thirteen.zot", thirteen));
  OpenGame(p());
  EXPECT_EQ(ui.MessageTexts(),
            std::vector<std::string>{"Warning. Could not open the file. It is either damaged or "
                                     "is not a standard ZOT file."});
  EXPECT_FALSE(p().game.GameOpen);

  // Fourteen bytes: one record of one cell is a game.
  ui.openFiles.push_back(dir.Write("fourteen.zot", GameBytes({{1, 1, 0, 0, 1, 1}})));
  OpenGame(p());
  EXPECT_TRUE(p().game.GameOpen);
  EXPECT_EQ(p().game.LevelCount, 1);
}

TEST_F(GameFileEdgeTest, LoadKeepsUnknownCodesAndSetsTheCurrentLevel) {
  // 60 is no cell code; 160 is 60 with a visit mark; 148 is the last frame with one.
  const std::string path = dir.Write(
      "g.zot", GameBytes({LevelRecord({{7, 7, 7}, {7, 1, 7}, {7, 7, 7}}, 3),
                          LevelRecord({{7, 7, 7, 7}, {60, 160, 148, 100}, {7, 7, 7, 7}}, 255)}));
  ASSERT_FALSE(p().files.Open(kGameHandle, path));
  const int64_t second = NextRecordPos(p().files, kGameHandle, kFirstLevelPos);
  p().game.TimeByte = LoadLevel(p().files, second, p().level);
  const Grid& grid = p().level.grid;
  ASSERT_EQ(grid.Width(), 4);
  ASSERT_EQ(grid.Height(), 3);
  EXPECT_EQ(grid.At(0, 1), 60);
  EXPECT_EQ(grid.At(1, 1), 60);
  EXPECT_EQ(grid.At(2, 1), 48);
  EXPECT_EQ(grid.At(3, 1), 0);
  EXPECT_EQ(p().game.TimeByte, 255);
  // The marks are gone from the file, and only the marked bytes changed.
  const std::vector<uint8_t> row = {60, 60, 48, 0};
  for (int x = 0; x < 4; ++x)
    EXPECT_EQ(p().files.Get(kGameHandle, second + 2 + 4 + x), row[x]) << x;
  EXPECT_EQ(CountLevels(p().files, kGameHandle), 2);

  p().game.TimeByte = LoadLevel(p().files, kFirstLevelPos, p().level);
  EXPECT_EQ(p().game.TimeByte, 3);
  EXPECT_EQ(grid.At(1, 1), 1);
}

}  // namespace
}  // namespace merro
