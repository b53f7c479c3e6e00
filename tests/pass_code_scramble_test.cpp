// The game password's scrambler: an exact inverse for the same file, blind to the header, and
// broken by a change of the levels or of the level count.
#include <gtest/gtest.h>

#include <random>

#include "game/game_file.h"
#include "game/pass_code.h"
#include "support/program_fixture.h"
#include "support/temp_dir.h"

namespace merro {
namespace {

// Each test writes its bytes to g.zot and scrambles through a file table, as the scrambler reads
// the levels from the open file.
class PasswordScrambler : public ::testing::Test {
 protected:
  // Opens `bytes` on handle 1 of a fresh file table.
  FileTable& Open(const std::vector<uint8_t>& bytes) {
    // The new table replaces the last one, so a reference from an earlier Open must not be used
    // after this.
    files = std::make_unique<FileTable>();
    const std::string path = dir.Write("g.zot", bytes);
    // Open returns an error, so false means success.
    EXPECT_FALSE(files->Open(kGameHandle, path));
    return *files;
  }

  // A game of random levels whose cells use every code a level can hold.
  std::vector<uint8_t> RandomGame(std::mt19937& random, int& levels) {
    // The count goes back to the caller, which must pass it to ScramblePassword along with the
    // file.
    levels = std::uniform_int_distribution<int>(1, 6)(random);
    std::vector<std::vector<uint8_t>> records;
    for (int i = 0; i < levels; ++i) {
      const int width = std::uniform_int_distribution<int>(3, 40)(random);
      const int height = std::uniform_int_distribution<int>(3, 40)(random);
      std::vector<std::vector<int>> rows(height, std::vector<int>(width));
      for (auto& row : rows)
        for (int& cell : row) cell = std::uniform_int_distribution<int>(0, 39)(random);
      records.push_back(LevelRecord(rows, std::uniform_int_distribution<int>(0, 255)(random)));
    }
    return GameBytes(records);
  }

  static std::string RandomPassword(std::mt19937& random) {
    // All 256 byte values can occur, zero included, so the length must come from the string and
    // not from a terminator.
    std::string password(8, '\0');
    for (char& c : password)
      c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
    return password;
  }

  TempDir dir;
  std::unique_ptr<FileTable> files;
};

TEST_F(PasswordScrambler, UnscramblingInvertsScramblingForManyFiles) {
  // The fixed seed gives the same files and passwords in each run, so a failing round can be
  // repeated.
  std::mt19937 random(20261221);
  int changed = 0;
  for (int round = 0; round < 300; ++round) {
    int levels = 0;
    const auto bytes = RandomGame(random, levels);
    FileTable& table = Open(bytes);
    const std::string password = RandomPassword(random);
    const std::string scrambled = ScramblePassword(table, levels, password, true);
    // The result must keep the 8 bytes of the password, the space the header has for it.
    ASSERT_EQ(scrambled.size(), 8u);
    changed += scrambled != password;
    // The last argument gives the direction: true scrambles, false turns it back.
    EXPECT_EQ(ScramblePassword(table, levels, scrambled, false), password) << "round " << round;
    EXPECT_EQ(dir.Read("g.zot"), bytes);  // the file is only read
  }
  // Every round must have changed its password; a scrambler that returned its input would pass the
  // inverse check alone.
  EXPECT_EQ(changed, 300);
}

TEST_F(PasswordScrambler, IgnoresTheHeaderAndVisitMarks) {
  const std::vector<std::vector<int>> rows = {
      {7, 7, 7, 7}, {7, 9, 1, 7}, {7, 2, 0, 7}, {7, 7, 7, 7}};
  auto bytes = GameBytes({LevelRecord(rows, 8)});
  const std::string scrambled = ScramblePassword(Open(bytes), 1, "password", true);

  auto withHeader = bytes;
  // The scrambled password is stored in the first 8 bytes of the very file it depends on. If those
  // bytes had an effect, writing it there would make it unreadable.
  for (int i = 0; i < 8; ++i) withHeader[i] = static_cast<uint8_t>(scrambled[i]);
  EXPECT_EQ(ScramblePassword(Open(withHeader), 1, scrambled, false), "password");

  auto marked = bytes;
  // Byte 15: 8 of header, 2 at the start of the record, the 4 cells of row 0 and 1 cell of row 1.
  // The 9 there becomes 109 and must still count as 9.
  marked[8 + 2 + 4 + 1] += 100;  // the arrow at (1, 1) carries a visit mark
  EXPECT_EQ(ScramblePassword(Open(marked), 1, scrambled, false), "password");
}

TEST_F(PasswordScrambler, AChangedLevelOrLevelCountNoLongerYieldsThePassword) {
  const std::vector<std::vector<int>> rows = {
      {7, 7, 7, 7, 7}, {7, 1, 0, 18, 7}, {7, 0, 3, 0, 7}, {7, 7, 7, 7, 7}};
  const auto bytes = GameBytes({LevelRecord(rows, 4), LevelRecord(rows, 4)});
  const std::string scrambled = ScramblePassword(Open(bytes), 2, "Merro123", true);
  // The unchanged file must give the password back first, or the inequalities below would prove
  // nothing.
  ASSERT_EQ(ScramblePassword(Open(bytes), 2, scrambled, false), "Merro123");

  // The same bytes with a count of 3 instead of 2: the count itself has an effect.
  EXPECT_NE(ScramblePassword(Open(bytes), 3, scrambled, false), "Merro123");

  // The first record takes 25 bytes, 20 cells and 5 more, so this is byte 41.
  const size_t cellOfSecondLevel = 8 + 25 + 2 + 5 + 1;  // (1, 1) of level 2: a green block
  ASSERT_EQ(bytes[cellOfSecondLevel], 1);
  for (uint8_t replacement : {2, 0, 36}) {
    // A fresh copy each time, so that the file differs from the scrambled one in a single byte.
    auto changed = bytes;
    changed[cellOfSecondLevel] = replacement;
    EXPECT_NE(ScramblePassword(Open(changed), 2, scrambled, false), "Merro123") << int{replacement};
  }

  // The count passed stays 2, so the difference must come from the file, which grows from 58 to 83
  // bytes.
  auto longer = GameBytes({LevelRecord(rows, 4), LevelRecord(rows, 4), LevelRecord(rows, 4)});
  EXPECT_NE(ScramblePassword(Open(longer), 2, scrambled, false), "Merro123");
}

// With a count of 0 and nothing behind the header there is no level to read, and the way back must
// still work.
TEST_F(PasswordScrambler, AFileWithoutLevelsStillScramblesBothWays) {
  const std::vector<uint8_t> header(8, 0);
  FileTable& table = Open(header);
  const std::string scrambled = ScramblePassword(table, 0, "abcdefgh", true);
  EXPECT_EQ(ScramblePassword(table, 0, scrambled, false), "abcdefgh");
}

}  // namespace
}  // namespace merro
