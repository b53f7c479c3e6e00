// The default game "Game.zot": built from its level text, walled, teaching one element at a
// time, and every level solved by the solution written beside it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/level_grid.h"
#include "game/game_file.h"
#include "game/level_text.h"
#include "platform/files.h"

namespace merro {
namespace {

// Checks the built game file against the level text it was made from, then against the rules its
// levels must keep. Before each test the fixture opens the game, copies its records into grids and
// parses the text; the tests work on those copies and go back to the file only for the level count
// and the header bytes. The last test also runs the zot program on the written solutions, so it
// needs that program built beside the game.
const std::string kGame = std::string(MERRO_BIN_DIR) + "/Game.zot";
const std::string kLevels = std::string(MERRO_SOURCE_DIR) + "/assets/levels/game.txt";

struct Record {
  Grid grid;
  int timeByte = 0;
};

// The records of the built game, read straight from its bytes.
std::vector<Record> ReadRecords(const FileTable& files) {
  std::vector<Record> records;
  const int count = CountLevels(files, kGameHandle);
  int64_t pos = kFirstLevelPos;
  for (int i = 0; i < count; ++i) {
    // A record is its width, its height, the cells row by row, then the time byte. For a 7 by 3
    // level the cells lie at pos + 2 to pos + 22 and the time byte at pos + 23.
    const int w = files.Get(kGameHandle, pos), h = files.Get(kGameHandle, pos + 1);
    Record record{Grid(w, h), 0};
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c)
        record.grid.Set(c, r, files.Get(kGameHandle, pos + 2 + r * w + c));
    record.timeByte = files.Get(kGameHandle, pos + 2 + w * h);
    records.push_back(record);
    pos = NextRecordPos(files, kGameHandle, pos);
  }
  return records;
}

class DefaultGame : public ::testing::Test {
 protected:
  void SetUp() override {
    // An empty result means the file opened. A failed ASSERT in SetUp keeps the test body from
    // running on records that were never read.
    ASSERT_EQ(files.OpenForReading(kGameHandle, kGame), std::nullopt);
    records = ReadRecords(files);
    parsed = levels::ParseLevelFile(kLevels);
    ASSERT_EQ(parsed.error, "");
  }
  FileTable files;
  std::vector<Record> records;
  levels::ParseResult parsed;
};

TEST_F(DefaultGame, HoldsAtLeastFifteenLevelsExactlyAsWritten) {
  ASSERT_GE(CountLevels(files, kGameHandle), 15);
  // Must stop the test on a mismatch, because the loop uses one index for both lists.
  ASSERT_EQ(records.size(), parsed.levels.size());
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(parsed.levels[i].name);
    EXPECT_EQ(records[i].grid, parsed.levels[i].grid);
    EXPECT_EQ(records[i].timeByte, parsed.levels[i].timeByte);
  }
  EXPECT_NE(files.Get(kGameHandle, 1) | files.Get(kGameHandle, 2), 0) << "password header";
}

TEST_F(DefaultGame, EveryLevelIsWalledRoundWithNoLoneGate) {
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    const Grid& g = records[i].grid;
    std::array<int, kColours> gates{};
    for (int r = 0; r < g.Height(); ++r)
      for (int c = 0; c < g.Width(); ++c) {
        const int v = g.At(c, r);
        if (c == 0 || r == 0 || c == g.Width() - 1 || r == g.Height() - 1) {
          EXPECT_TRUE(IsWall(v)) << "border " << c << "," << r;
        }
        EXPECT_LE(v, code::kWallMaker) << c << "," << r;
        if (IsGate(v)) ++gates[v - code::kFirstGate];
      }
    // A colour may have no gate at all or two and more; only a count of exactly 1 fails.
    for (int k = 0; k < kColours; ++k) EXPECT_NE(gates[k], 1) << "colour " << k + 1;
  }
}

TEST_F(DefaultGame, NoBlocksOfOneColourStartSideBySide) {
  // Such a pair would vanish before the player sees it.
  for (size_t i = 0; i < records.size(); ++i) {
    const Grid& g = records[i].grid;
    for (int r = 1; r < g.Height() - 1; ++r)
      for (int c = 1; c < g.Width() - 1; ++c)
        if (IsBlock(g.At(c, r))) {
          // Looking right and down is enough: each touching pair is met once, from its left or
          // upper cell. The loops leave out the border, which the wall test covers, so c + 1 and r
          // + 1 stay inside the grid.
          EXPECT_TRUE(g.At(c + 1, r) != g.At(c, r) && g.At(c, r + 1) != g.At(c, r))
              << "level " << i + 1 << " at " << c << "," << r;
        }
  }
}

// The element families a player learns; the pass arrows come as a pair.
int FamilyOf(int code) {
  // A whole family is represented by one of its codes, so two locks of different colours count as
  // one element.
  if (IsOneWayArrow(code)) return code::kArrowUp;
  if (IsLock(code)) return code::kFirstLock;
  if (IsGate(code)) return code::kFirstGate;
  if (IsPasser(code)) return code::kFirstPasser;
  if (IsChanger(code)) return code::kFirstChanger;
  // Comes before the range test, which returns a code as its own family and could split the pair.
  if (code == code::kHorizontalPass) return code::kVerticalPass;
  if (code >= code::kVerticalPass && code <= code::kWallMaker) return code;
  return 0;  // floor, blocks and walls
}

TEST_F(DefaultGame, IntroducesEachElementAloneBeforeCombiningIt) {
  std::set<int> known;
  for (size_t i = 0; i < records.size(); ++i) {
    std::set<int> fresh;
    for (int v : records[i].grid.Cells())
      if (int f = FamilyOf(v); f != 0 && !known.contains(f)) fresh.insert(f);
    // Families are compared with those of earlier levels only, as known grows after the scan. With
    // locks known, a level of three locks and two gates gives one fresh family and passes.
    EXPECT_LE(fresh.size(), 1u) << "level " << i + 1 << " brings in more than one new element";
    known.insert(fresh.begin(), fresh.end());
  }
  const std::set<int> all = {code::kArrowUp,     code::kFirstLock,    code::kFirstGate,
                             code::kFirstPasser, code::kFirstChanger, code::kVerticalPass,
                             code::kBackArrow,   code::kTimeBonus,    code::kTimePenalty,
                             code::kBlockEater,  code::kWallMaker};
  // Equality works both ways: an element that no level uses fails, and so does a family missing
  // from the list.
  EXPECT_EQ(known, all);
}

TEST_F(DefaultGame, HasTimedAndLargeLevelsAndOpensWithItsSmallest) {
  int timed = 0, large = 0;
  for (const Record& r : records) {
    timed += r.timeByte > 0 ? 1 : 0;
    // Both sides must reach their minimum; 30 by 15 does not count, whatever its area.
    large += r.grid.Width() >= 25 && r.grid.Height() >= 16 ? 1 : 0;
  }
  EXPECT_GE(timed, 2);
  EXPECT_GE(large, 2);
  // The game opens with its smallest level.
  const Grid& first = records.front().grid;
  for (const Record& r : records)
    EXPECT_LE(first.Width() * first.Height(), r.grid.Width() * r.grid.Height());
}

struct PlayRun {
  // Stays -1 when the program could not be started or did not exit by itself.
  int status = -1;
  std::string out;
};

PlayRun Play(int level, const std::vector<Click>& clicks) {
  std::string command =
      std::string(MERRO_BIN_DIR) + "/zot play " + kGame + " --level " + std::to_string(level);
  for (const auto& click : clicks)
    command += " " + std::to_string(click.column) + "," + std::to_string(click.row);
  PlayRun run;
  // Error output is merged into the same pipe, so a failed expectation can print what the program
  // complained about.
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST_F(DefaultGame, EverySolutionSolvesItsLevelAndNeedsItsLastClick) {
  for (size_t i = 0; i < parsed.levels.size(); ++i) {
    const auto& level = parsed.levels[i];
    SCOPED_TRACE(level.name);
    // The shortened copy below ends at end() - 1, which needs at least one click.
    ASSERT_FALSE(level.solution.empty());
    const PlayRun solved = Play(static_cast<int>(i + 1), level.solution);
    EXPECT_EQ(solved.status, 0) << solved.out;
    // The line breaks on both sides make this match a whole line of output.
    EXPECT_NE(solved.out.find("\nresult solved\n"), std::string::npos) << solved.out;
    // For the solution 1,1 3,1 this leaves 1,1. If that still solved the level, the last click
    // would be superfluous.
    const std::vector<Click> shorter(level.solution.begin(), level.solution.end() - 1);
    const PlayRun unsolved = Play(static_cast<int>(i + 1), shorter);
    EXPECT_NE(unsolved.out.find("\nresult unsolved\n"), std::string::npos) << unsolved.out;
  }
}

}  // namespace
}  // namespace merro
