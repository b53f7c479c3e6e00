// The text form of levels and `zot build`, which compiles it into a game file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "game/game_builder.h"
#include "game/game_file.h"
#include "game/level_text.h"
#include "game/notes_builder.h"
#include "game/pass_code.h"
#include "platform/files.h"
#include "support/file_faults.h"
#include "support/temp_dir.h"

namespace merro {
namespace {

// Checks the level text parser within the test process and the zot program as a child process.
// Parser tests pass strings through Parse, or use LevelReader directly where it matters how far
// the text has been read, and compare cells, clicks and messages. Build tests write texts into a
// temporary directory, run the program on them and check its exit status, its messages and the
// bytes of its files. Lines count from 1 but cells from 0, column first, so an edit to a shared
// text can shift numbers expected in several tests.
levels::ParseResult Parse(const std::string& text) {
  std::istringstream in(text);
  return levels::ParseLevels(in);
}

// Outside a map '#' starts a comment, inside one it is a wall. The twenty lines and the sizes 5 x
// 3 and 6 x 4 are counted on by the reader and build tests below.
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
  // Clicks of several solution lines are joined in order: two from the first line, then 2,1 from
  // the second.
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
  // Column before row: 4,2 is the '<' in the third row of the map.
  EXPECT_EQ(second.grid.At(4, 2), code::kArrowLeft);
}

TEST(LevelText, LegendGivesEveryPlaceableCodeOneCharacter) {
  const std::set<char> distinct(levels::kLegend.begin(), levels::kLegend.end());
  EXPECT_EQ(distinct.size(), levels::kLegend.size());
  // A character's place in the legend is its code, so looking it up must give back the index.
  for (int c = 0; c <= code::kWallMaker; ++c) EXPECT_EQ(levels::CodeOf(levels::kLegend[c]), c) << c;
  EXPECT_EQ(levels::CodeOf(' '), std::nullopt);
}

TEST(LevelText, RefusesBrokenLevelsNamingTheLine) {
  // Faults of a level as a whole, such as an open border or a lone gate, are reported with the
  // line of its 'level' key and its name; faults of a single line carry that line's number. In the
  // first case 2,1 is the '.' that ends the second row.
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
    // Searching backwards from position 0 can match only at the start, so the table may give just
    // the beginning of a message.
    EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << result.error;
  }
}

TEST(LevelText, AControlCharacterInAMessageIsShownEscapedNotCuttingItShort) {
  // The length is passed explicitly because a string made from the pointer alone would end at the
  // NUL; the 1 taken off is the literal's own terminator.
  constexpr char kWithNul[] = "level A\nmap\n###\n#\0#\n###\nend\n";
  const auto result = Parse(std::string(kWithNul, sizeof kWithNul - 1));
  EXPECT_EQ(result.error, "line 4: unknown cell '\\x00'");
  EXPECT_EQ(Parse("level \x1b[2J\nlevel B\n").error, "line 2: level without a map");
  EXPECT_EQ(Parse("level A\nco\x07lour red\n").error, "line 2: unknown key 'co\\x07lour'");
}

TEST(LevelText, EveryByteReadsAsItsCodeOrIsRefusedWhereverItStandsInALongRow) {
  // Rows of 40: the characters are looked up many at a time, the last of them in a step that
  // overlaps the one before; the byte stands early, in the middle and in that last step, twice
  // (so that a gate has its partner).
  for (int byte = 0; byte < 256; ++byte) {
    // A line feed would split the row in two instead of standing in it as a cell.
    if (byte == '\n') continue;
    const char c = static_cast<char>(byte);
    // Columns 0 and 39 stay walls, so the byte under test is never a border cell, nor the last
    // character before the line end.
    for (const int at : {1, 20, 38}) {
      SCOPED_TRACE(std::to_string(byte) + " at " + std::to_string(at));
      std::string row(40, '.');
      row.front() = row.back() = '#';
      row[static_cast<size_t>(at)] = c;
      const std::string wall(40, '#');
      const auto result =
          Parse("level A\nmap\n" + wall + "\n" + row + "\n" + row + "\n" + wall + "\nend\n");
      const std::optional<int> code = levels::CodeOf(c);
      if (!code) {
        // The longest form is four characters and a terminator: byte 0x1B is expected as \x1B,
        // while bytes from 0x80 up are expected unchanged.
        char shown[8];
        std::snprintf(shown, sizeof shown, byte >= 0x20 && byte != 0x7F ? "%c" : "\\x%02X", byte);
        EXPECT_EQ(result.error, std::string("line 4: unknown cell '") + shown + "'");
        continue;
      }
      ASSERT_EQ(result.error, "");
      ASSERT_EQ(result.levels.size(), 1u);
      EXPECT_EQ(result.levels[0].grid.At(at, 1), *code);
      EXPECT_EQ(result.levels[0].grid.At(at, 2), *code);
      // A neighbouring cell must still be empty, so that a lookup which spills over is noticed;
      // with the byte in column 1, column 2 is checked instead.
      EXPECT_EQ(result.levels[0].grid.At(at == 1 ? 2 : 1, 1), code::kEmpty);
    }
  }
  // Of two unknown characters in a row, the first is named.
  EXPECT_EQ(Parse("level A\nmap\n" + std::string(40, '#') + "\n#" + std::string(30, '.') +
                  "Z......?#\n" + std::string(40, '#') + "\nend\n")
                .error,
            "line 4: unknown cell 'Z'");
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

// Runs the built program through the shell, so what is checked is its exit status and printed
// messages as a user would get them.
class ZotBuild : public ::testing::Test {
 protected:
  // Runs `zot build` and returns its exit status; its messages go to `err`.
  int Build(const std::string& levelsPath, const std::string& output, const std::string& password) {
    // Paths and password stand in single quotes, so none of them may contain one.
    const std::string command = std::string(MERRO_BIN_DIR) + "/zot build '" + levelsPath + "' '" +
                                output + "' --password '" + password + "' 2>" +
                                dir.File("err.txt") + " >/dev/null";
    const int status = std::system(command.c_str());
    const auto bytes = dir.Read("err.txt");
    err.assign(bytes.begin(), bytes.end());
    // A shell ended by a signal has no exit status; -1 keeps that apart from the 0 and 2 the tests
    // expect.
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
  // The 8 password characters come first and the two level records follow with nothing between or
  // after them.
  EXPECT_EQ(files.Length(kGameHandle), 8 + RecordSize(5, 3) + RecordSize(6, 4));
  // Two bytes precede the 15 cells of the first record, and the time byte comes right after them.
  EXPECT_EQ(files.Get(kGameHandle, kFirstLevelPos + 2 + 5 * 3), 8) << "time byte";
  std::string header;
  // Positions in the game file count from 1, so the password is read from 1 to its length.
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

  // Three refusals in turn: an open border, a password that is too short and a missing text. Each
  // exits with 2 and must leave the game byte for byte as it was.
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

// A text of large levels with gates and elements, `count` of them, and small ones with blocks
// for the solver between them; a note line longer than the pieces the text is read in, line
// ends with a carriage return, and a last line without its line end.
std::string LargeText(int count) {
  std::string text;
  for (int l = 0; l < count; ++l) {
    text += "level Large " + std::to_string(l + 1) + "\r\nnote Wide.\ntime " +
            std::to_string(l % 256) + "\nmap\n";
    for (int r = 0; r < kMaxSide; ++r) {
      std::string row(kMaxSide, '.');
      for (int c = 0; c < kMaxSide; ++c) {
        const bool border = r == 0 || c == 0 || r == kMaxSide - 1 || c == kMaxSide - 1;
        // Spreads the values 0 to 40 over the cells, shifted by one from level to level; 40 is
        // turned into 0 on the next line.
        const int pick = (r * 31 + c * 17 + l) % 41;
        int cell = border ? code::kFirstWall + (r + c) % 3 : pick < 40 ? pick : 0;
        // Blocks and gates scattered this way would not come in matching sets, and a colour with a
        // single gate is refused.
        if (IsBlock(cell) || IsGate(cell)) cell = code::kEmpty;
        row[static_cast<size_t>(c)] = levels::kLegend[static_cast<size_t>(cell)];
      }
      // Puts one matching pair back, so that large levels have gates too.
      if (r == 7) row.replace(3, 2, "HH");
      text += row + (r % 5 == 0 ? "\r\n" : "\n");
    }
    text += "end\n";
    // For 40 large levels this holds at 4, 13, 22 and 31, which gives four small ones.
    if (l % 9 == 4)
      text += "level Small " + std::to_string(l) +
              "\nsolution 1,1 3,1\nmap\n#######\n#2.1..#\n#1...2#\n#######\nend\n";
    if (l == 2)
      text += "level Long\nnote " + std::string(100'000, 'n') + "\nmap\n###\n#.#\n###\nend\n";
  }
  return text + "level Last\nmap\n####\n#..#\n####\nend";
}

TEST_F(ZotBuild, ALargeTextGivesTheGameAndSideFileOfItsParsedLevels) {
  // Enough levels for several pieces of the game file and several batches of side file entries.
  const std::string text = LargeText(40);
  const std::string game = dir.File("game.zot");
  ASSERT_EQ(Build(dir.WriteText("levels.txt", text), game, "Pa55word"), 0) << err;

  const levels::ParseResult parsed = Parse(text);
  ASSERT_EQ(parsed.error, "");
  // 40 large and 4 small levels, then the one with the long note and the last one.
  ASSERT_EQ(parsed.levels.size(), 40u + 4u + 2u);
  std::vector<GameLevel> levels;
  // The expected files come from the library functions working on the whole parsed list, so the
  // program must reach the same bytes by its own route.
  for (const levels::LevelText& level : parsed.levels)
    levels.push_back({level.grid, static_cast<uint8_t>(level.timeByte)});
  const std::string expected = dir.File("expected.zot");
  ASSERT_EQ(BuildGameFile(levels, "Pa55word", expected), std::nullopt);
  // Takes the game's path but writes expected.notes beside it, the name the comparison below
  // relies on.
  ASSERT_EQ(BuildLevelNotes(parsed.levels, expected), std::nullopt);
  EXPECT_EQ(dir.Read("game.zot"), dir.Read("expected.zot"));
  EXPECT_EQ(dir.Read("game.notes"), dir.Read("expected.notes"));
}

TEST_F(ZotBuild, AWriteThatFailsEndsTheBuildEvenWhereTheTextBreaksLater) {
  const std::string good = dir.WriteText("good.txt", kTwoLevels);
  // More than a piece of the game is written before the broken level is reached.
  const std::string broken =
      dir.WriteText("broken.txt", LargeText(40) + "\nlevel Open\nmap\n###\n#1.\n###\nend\n");
  const std::string game = dir.File("game.zot");
  ASSERT_EQ(Build(good, game, "Pa55word"), 0) << err;
  const auto before = dir.Read("game.zot");
  {
    // At 180 x 180 one-byte cells a large level needs 32,400 bytes, so the ninth exceeds the
    // 262,144 allowed, long before the broken level at the end of the text.
    const ScopedFileSizeLimit limit(256 << 10);
    EXPECT_EQ(Build(broken, game, "Pa55word"), 2);
  }
  // The whole message is compared: the failed write is reported alone, with no word of the open
  // border.
  EXPECT_EQ(err, "zot: " + game + ": File too large\n");
  EXPECT_EQ(dir.Read("game.zot"), before);
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_EQ(entry.path().string().find(game + "."), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace merro
