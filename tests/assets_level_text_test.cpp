// The text form of levels and `zot build`, which compiles it into a game file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "game/game_file.h"
#include "game/level_text.h"
#include "game/pass_code.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace merro {
namespace {

levels::ParseResult Parse(const std::string& text) {
  std::istringstream in(text);
  return levels::ParseLevels(in);
}

constexpr char kTwoLevels[] =
    "# a comment\n"
    "level First\n"
    "note one\n"
    "note two\n"
    "time 8\n"
    "solution 1,1 3,1\n"
    "solution 2,1\n"
    "map\n"
    "%#@#%\n"
    "#1.1#\n"
    "#####\n"
    "end\n"
    "\n"
    "level Second\n"
    "map\n"
    "######\n"
    "#F..F#\n"
    "#^>v<#\n"
    "######\n"
    "end\n";

TEST(LevelText, ReadsLevelsWithTheirNotesTimesAndSolutions) {
  const auto result = Parse(kTwoLevels);
  ASSERT_EQ(result.error, "");
  ASSERT_EQ(result.levels.size(), 2u);
  const auto& first = result.levels[0];
  EXPECT_EQ(first.name, "First");
  EXPECT_EQ(first.note, "one two");
  EXPECT_EQ(first.timeByte, 8);
  ASSERT_EQ(first.solution.size(), 3u);
  EXPECT_EQ(first.solution[1].column, 3);
  EXPECT_EQ(first.solution[2].row, 1);
  EXPECT_EQ(first.grid.Width(), 5);
  EXPECT_EQ(first.grid.At(0, 0), 6);
  EXPECT_EQ(first.grid.At(2, 0), 8);
  EXPECT_EQ(first.grid.At(1, 1), 1);
  const auto& second = result.levels[1];
  EXPECT_EQ(second.timeByte, 0);
  EXPECT_TRUE(second.solution.empty());
  EXPECT_EQ(second.grid.At(1, 1), code::kFirstGate);
  EXPECT_EQ(second.grid.At(1, 2), code::kArrowUp);
  EXPECT_EQ(second.grid.At(4, 2), code::kArrowLeft);
}

TEST(LevelText, LegendGivesEveryPlaceableCodeOneCharacter) {
  const std::set<char> distinct(levels::kLegend.begin(), levels::kLegend.end());
  EXPECT_EQ(distinct.size(), levels::kLegend.size());
  for (int c = 0; c <= code::kWallMaker; ++c) EXPECT_EQ(levels::CodeOf(levels::kLegend[c]), c) << c;
  EXPECT_EQ(levels::CodeOf(' '), std::nullopt);
}

TEST(LevelText, RefusesBrokenLevelsNamingTheLine) {
  const struct {
    const char* text;
    const char* error;
  } kCases[] = {
      {"level A\nmap\n###\n#1.\n###\nend\n", "line 1: A: the border cell 2,1 is no wall"},
      {"level A\nmap\n####\n#F.#\n####\nend\n", "line 1: A: colour 1 has a single gate"},
      {"level A\nmap\n###\n#.##\n###\nend\n", "line 4: rows of a map have one length"},
      {"level A\nmap\n###\n#Z#\n###\nend\n", "line 4: unknown cell 'Z'"},
      {"level A\ntime 256\n", "line 2: time is 0 to 255 quarter minutes"},
      {"level A\ntime -1\n", "line 2: time is 0 to 255 quarter minutes"},
      {"level A\nsolution 1;2\n", "line 2: solution clicks are COLUMN,ROW"},
      {"level A\nsolution 9,1\nmap\n###\n#.#\n###\nend\n", "line 1: A: a solution click"},
      {"level A\nmap\n##\n##\nend\n", "line 1: A: a level has 3 to 180 columns and rows"},
      {"level A\nmap\n###\n", "line 3: map without 'end'"},
      {"level A\nlevel B\n", "line 2: level without a map"},
      {"time 4\n", "line 1: expected 'level NAME'"},
      {"level A\ncolour red\n", "line 2: unknown key 'colour'"},
      {"# nothing\n", "line 1: no level"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const auto result = Parse(c.text);
    EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << result.error;
  }
}

TEST(LevelText, AControlCharacterInAMessageIsShownEscapedNotCuttingItShort) {
  constexpr char kWithNul[] = "level A\nmap\n###\n#\0#\n###\nend\n";
  const auto result = Parse(std::string(kWithNul, sizeof kWithNul - 1));
  EXPECT_EQ(result.error, "line 4: unknown cell '\\x00'");
  EXPECT_EQ(Parse("level \x1b[2J\nlevel B\n").error, "line 2: level without a map");
  EXPECT_EQ(Parse("level A\nco\x07lour red\n").error, "line 2: unknown key 'co\\x07lour'");
}

TEST(LevelText, ReaderGivesOneLevelAtATimeAndStopsAtTheFirstError) {
  std::istringstream in(std::string(kTwoLevels) + "level Third\nmap\n###\n#Z#\n###\nend\n" +
                        kTwoLevels);
  levels::LevelReader reader(in);
  auto first = reader.Next();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name, "First");
  EXPECT_EQ(reader.Levels(), 1);
  // Only the first level has been read from the text so far.
  EXPECT_LT(in.tellg(), static_cast<std::streamoff>(std::string(kTwoLevels).find("level Second")));
  auto second = reader.Next();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->grid.Width(), 6);
  EXPECT_EQ(reader.Error(), "");
  EXPECT_FALSE(reader.Next());
  EXPECT_EQ(reader.Error(), "line 24: unknown cell 'Z'");
  EXPECT_FALSE(reader.Next()) << "a level after the error";
  EXPECT_EQ(reader.Levels(), 2);
}

class ZotBuild : public ::testing::Test {
 protected:
  // Runs `zot build` and returns its exit status; its messages go to `err`.
  int Build(const std::string& levelsPath, const std::string& output, const std::string& password) {
    const std::string command = std::string(MERRO_BIN_DIR) + "/zot build '" + levelsPath + "' '" +
                                output + "' --password '" + password + "' 2>" +
                                dir.File("err.txt") + " >/dev/null";
    const int status = std::system(command.c_str());
    const auto bytes = dir.Read("err.txt");
    err.assign(bytes.begin(), bytes.end());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  TempDir dir;
  std::string err;
};

TEST_F(ZotBuild, WritesEveryLevelAndAPasswordThatUnscrambles) {
  const std::string source = dir.WriteText("levels.txt", kTwoLevels);
  const std::string game = dir.File("game.zot");
  ASSERT_EQ(Build(source, game, "Pa55word"), 0) << err;
  FileTable files;
  ASSERT_EQ(files.Open(kGameHandle, game), std::nullopt);
  ASSERT_EQ(CountLevels(files, kGameHandle), 2);
  EXPECT_EQ(files.Length(kGameHandle), 8 + RecordSize(5, 3) + RecordSize(6, 4));
  EXPECT_EQ(files.Get(kGameHandle, kFirstLevelPos + 2 + 5 * 3), 8) << "time byte";
  std::string header;
  for (int i = 1; i <= kPasswordLength; ++i) header += static_cast<char>(files.Get(kGameHandle, i));
  EXPECT_EQ(ScramblePassword(files, 2, header, false), "Pa55word");
  EXPECT_FALSE(FileExists(game + ".part"));
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_EQ(entry.path().string().find(game + "."), std::string::npos) << entry.path();
}

TEST_F(ZotBuild, RefusesBadInputAndKeepsTheOldGame) {
  const std::string good = dir.WriteText("good.txt", kTwoLevels);
  const std::string bad = dir.WriteText("bad.txt", "level Open\nmap\n###\n#1.\n###\nend\n");
  const std::string game = dir.File("game.zot");
  ASSERT_EQ(Build(good, game, "Pa55word"), 0) << err;
  const auto before = dir.Read("game.zot");

  EXPECT_EQ(Build(bad, game, "Pa55word"), 2);
  EXPECT_NE(err.find("no wall"), std::string::npos) << err;
  EXPECT_EQ(Build(good, game, "short"), 2);
  EXPECT_NE(err.find("8 characters"), std::string::npos) << err;
  EXPECT_EQ(Build(dir.File("missing.txt"), game, "Pa55word"), 2);
  EXPECT_NE(err.find(dir.File("missing.txt") + ": No such file or directory"), std::string::npos)
      << err;

  EXPECT_EQ(dir.Read("game.zot"), before);
  EXPECT_FALSE(FileExists(game + ".part"));
}

}  // namespace
}  // namespace merro
