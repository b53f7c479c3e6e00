// The game file: the size-chain scan, loading records with their marks and gates, writing them.
#include "game/game_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support/temp_dir.h"

namespace merro {
namespace {

std::vector<uint8_t> Record(int columns, int rows, std::vector<uint8_t> cells,
                            uint8_t timeByte = 0) {
  std::vector<uint8_t> r = {static_cast<uint8_t>(columns), static_cast<uint8_t>(rows)};
  cells.resize(static_cast<size_t>(columns) * rows, 7);
  r.insert(r.end(), cells.begin(), cells.end());
  r.push_back(timeByte);
  r.push_back(static_cast<uint8_t>(columns));
  r.push_back(static_cast<uint8_t>(rows));
  return r;
}

std::vector<uint8_t> Game(const std::vector<std::vector<uint8_t>>& records) {
  std::vector<uint8_t> bytes(8, 0);
  for (const auto& r : records) bytes.insert(bytes.end(), r.begin(), r.end());
  return bytes;
}

class GameFileTest : public ::testing::Test {
 protected:
  int CountOf(const std::vector<uint8_t>& bytes) {
    const std::string path = dir.Write("g.zot", bytes);
    FileTable files;
    EXPECT_FALSE(files.Open(kGameHandle, path));
    return CountLevels(files, kGameHandle);
  }
  TempDir dir;
};

TEST_F(GameFileTest, ScanAcceptsOnlyWholeRecordChains) {
  const auto one = Game({Record(3, 3, {})});
  ASSERT_EQ(one.size(), 22u);
  EXPECT_EQ(CountOf(one), 1);

  auto shorter = one;
  shorter.pop_back();
  EXPECT_EQ(CountOf(shorter), -1);

  auto longer = one;
  longer.push_back(0);
  EXPECT_EQ(CountOf(longer), -1);

  EXPECT_EQ(CountOf(Game({Record(3, 3, {}), Record(5, 4, {}), Record(3, 3, {})})), 3);

  // Sizes that point past the end.
  auto past = one;
  past[8] = 200;
  EXPECT_EQ(CountOf(past), -1);

  EXPECT_EQ(CountOf(std::vector<uint8_t>(8, 0)), -1);
  EXPECT_EQ(CountOf({}), -1);
}

TEST_F(GameFileTest, LoadTakesMarksOffInGridAndFileAndFillsGates) {
  // 5 x 3: a marked arrow (109 = up arrow + mark) and three green gates (18).
  const auto bytes = Game({Record(5, 3, {7, 7, 7, 7, 7, 7, 18, 109, 18, 7, 7, 18, 7, 7, 7}, 16)});
  const std::string path = dir.Write("g.zot", bytes);
  FileTable files;
  ASSERT_FALSE(files.Open(kGameHandle, path));
  Level level;
  const uint8_t timeByte = LoadLevel(files, kFirstLevelPos, level);
  const Grid& grid = level.grid;
  const GateTable& gates = level.gates;
  EXPECT_EQ(grid.Width(), 5);
  EXPECT_EQ(grid.Height(), 3);
  EXPECT_EQ(grid.At(2, 1), code::kArrowUp);
  EXPECT_EQ(timeByte, 16);
  EXPECT_EQ(files.Get(kGameHandle, kFirstLevelPos + 2 + 1 * 5 + 2), code::kArrowUp);
  // First gate in row order in slot 1, the last one in slot 2; the middle one leads to the first.
  EXPECT_EQ(gates.Slot(1, 1), (GatePlace{1, 1}));
  EXPECT_EQ(gates.Slot(1, 2), (GatePlace{1, 2}));
  EXPECT_EQ(gates.Partner(1, 3, 1), (GatePlace{1, 1}));
  EXPECT_EQ(gates.Partner(1, 1, 1), (GatePlace{1, 2}));
  EXPECT_TRUE(gates.Slot(2, 1).Empty());
}

TEST_F(GameFileTest, WriteLevelRoundTripsAndRecordsChainBothWays) {
  const std::string path = dir.Write("g.zot", std::vector<uint8_t>(8, 0));
  FileTable files;
  ASSERT_FALSE(files.Open(kGameHandle, path));
  Grid a(3, 3);
  a.Set(1, 1, 2);
  Grid b(4, 5);
  b.Set(2, 3, 35);
  ASSERT_FALSE(WriteLevel(files, kGameHandle, kFirstLevelPos, a, 4));
  const int64_t second = NextRecordPos(files, kGameHandle, kFirstLevelPos);
  EXPECT_EQ(second, kFirstLevelPos + RecordSize(3, 3));
  ASSERT_FALSE(WriteLevel(files, kGameHandle, second, b, 0));
  EXPECT_EQ(CountLevels(files, kGameHandle), 2);
  EXPECT_EQ(PreviousRecordPos(files, kGameHandle, second), kFirstLevelPos);
  EXPECT_EQ(PreviousRecordPos(files, kGameHandle, kFirstLevelPos), kFirstLevelPos);

  Level loaded;
  LoadLevel(files, second, loaded);
  EXPECT_EQ(loaded.grid, b);
  EXPECT_EQ(LoadLevel(files, kFirstLevelPos, loaded), 4);
  EXPECT_EQ(loaded.grid, a);
}

// A level's loads follow each other in one Level, whose record from the load before is read
// into again: smaller, larger and equal records after each other, and a last record cut short
// by the end of the file, each load as a load into a fresh Level gives it.
TEST_F(GameFileTest, LoadsOneAfterAnotherGiveWhatAFreshLoadGives) {
  std::vector<uint8_t> bytes =
      Game({Record(3, 3, {7, 18, 7}, 1), Record(9, 7, {0, 1, 20, 109}, 2), Record(2, 1, {1, 18}, 3),
            Record(9, 7, {7, 0, 119}, 4), Record(6, 5, {2, 118, 22}, 5)});
  bytes.resize(bytes.size() - 12);  // the last record loses its end
  const std::string path = dir.Write("g.zot", bytes);
  FileTable files;
  ASSERT_FALSE(files.Open(kGameHandle, path));
  std::vector<int64_t> positions = {kFirstLevelPos};
  for (int i = 1; i < 5; ++i)
    positions.push_back(positions.back() +
                        RecordSize(bytes[positions.back() - 1], bytes[positions.back()]));
  Level reused;
  for (const int n : {1, 0, 3, 2, 4, 1, 1, 4, 0}) {
    SCOPED_TRACE(testing::Message() << "record " << n);
    Level fresh;
    const uint8_t freshTime = LoadLevel(files, positions[n], fresh, Level::ElementLayer::Built);
    EXPECT_EQ(LoadLevel(files, positions[n], reused, Level::ElementLayer::Built), freshTime);
    EXPECT_EQ(reused.record, fresh.record);
    EXPECT_EQ(reused.grid, fresh.grid);
    EXPECT_EQ(reused.elements, fresh.elements);
    EXPECT_EQ(reused.gates, fresh.gates);
  }
}

TEST_F(GameFileTest, PasswordHeaderIsReadThroughTheOpenHandle) {
  auto bytes = Game({Record(3, 3, {})});
  std::copy_n("Zq1!x;M.", 8, bytes.begin());
  const std::string path = dir.Write("g.zot", bytes);
  FileTable files;
  ASSERT_FALSE(files.Open(kGameHandle, path));
  EXPECT_EQ(ReadPasswordHeader(files), "Zq1!x;M.");
  EXPECT_EQ(files.PathOf(kGameHandle), path);
  EXPECT_EQ(dir.Read("g.zot"), bytes);

  // A game removed, or replaced by another file, meanwhile: the header is the open game's, and
  // nothing is made again under its name.
  ASSERT_FALSE(DeleteFile(path));
  EXPECT_EQ(ReadPasswordHeader(files), "Zq1!x;M.");
  EXPECT_FALSE(FileExists(path));
  dir.WriteText("g.zot", "OtherOne and more");
  EXPECT_EQ(ReadPasswordHeader(files), "Zq1!x;M.");

  // Without a game open, or one cut shorter than its header, the missing bytes are zeros.
  files.Close(kGameHandle);
  EXPECT_EQ(ReadPasswordHeader(files), std::string(8, '\0'));
  const std::string cut = dir.WriteText("cut.zot", "Zq1");
  ASSERT_FALSE(files.Open(kGameHandle, cut));
  EXPECT_EQ(ReadPasswordHeader(files), std::string("Zq1") + std::string(5, '\0'));
}

TEST(ReservedNames, WorkingCopyScratchAndLogTemporaries) {
  const std::string work = "/opt/mz/T~$emp0.zot";
  const std::string scratch = "/opt/mz/T~$emp2.zot";
  struct Case {
    const char* path;
    bool reserved;
  } cases[] = {
      {"/opt/mz/T~$emp0.zot", true},    {"/opt/mz/t~$EMP0.ZOT", true},
      {"/opt/mz/T~$emp2.zot", true},    {"/home/a/MyLogA1B2.TMP", true},
      {"/home/a/MyLogA1B2.tmp", true},  {"LogABCD.TmP", true},
      {"/home/a/mylogA1B2.tmp", false}, {"/home/a/MyLogA1B.tmp", false},
      {"/other/T~$emp0.zot", false},    {"/home/a/game.zot", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsReservedName(c.path, work, scratch), c.reserved) << c.path;
}

TEST(ReservedNames, OtherSpellingsOfTheWorkingCopy) {
  TempDir dir;
  const std::string work = dir.File("T~$emp0.zot");
  const std::string scratch = dir.File("T~$emp2.zot");
  std::filesystem::create_directory(dir.File("sub"));
  std::filesystem::create_directory_symlink(dir.Path(), dir.File("link"));
  const std::string relative =
      std::filesystem::relative(scratch, std::filesystem::current_path()).string();
  for (const std::string& path :
       {dir.Path() + "./T~$emp0.zot", dir.Path() + "sub/../T~$emp0.zot",
        dir.Path() + "/T~$EMP0.zot", dir.File("link/T~$emp0.zot"), relative}) {
    EXPECT_TRUE(IsReservedName(path, work, scratch)) << path;
  }
  EXPECT_FALSE(IsReservedName(dir.File("sub/T~$emp0.zot"), work, scratch));
}

}  // namespace
}  // namespace merro
