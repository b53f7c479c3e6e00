// `zot export`: a game as level text that `zot build` turns back into the same bytes, the
// password asked as Edit asks it, and the cells the text cannot show.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "game/game_file.h"
#include "game/pass_code.h"
#include "support/program_fixture.h"
#include "support/temp_dir.h"
#include "support/zot_runner.h"

namespace merro {
namespace {

// Runs zot export on whole games and checks its exit status, its text and its error output. The
// helpers work on the password in the file header in opposite directions: one reads it out of an
// existing game, the other writes a test game with a chosen password. Every test starts from such
// a game; the first also sends the exported text through zot build and compares the resulting
// files. All files the tests make go into the fixture's temporary directory.
class ZotExport : public ::testing::Test {
 protected:
  ToolResult Run(const std::string& args) { return RunZot(args, dir.File("stderr.txt")); }
  // The password of a game, read from its header the way Edit unscrambles it.
  static std::string PasswordOf(const std::string& path) {
    FileTable files;
    EXPECT_FALSE(files.OpenForReading(kGameHandle, path));
    std::string header(8, '\0');
    // The password takes the eight bytes from offset 1. The last argument of ScramblePassword
    // picks the direction: false here to unscramble, true in Game to scramble.
    files.Read(kGameHandle, 1, std::span<uint8_t>(reinterpret_cast<uint8_t*>(header.data()), 8));
    return ScramblePassword(files, CountLevels(files, kGameHandle), header, false);
  }
  // A game of the records under `password`, scrambled as a save does.
  std::string Game(const std::vector<std::vector<uint8_t>>& records, const std::string& password) {
    const std::string path = dir.Write("game.zot", GameBytes(records));
    FileTable files;
    EXPECT_FALSE(files.Open(kGameHandle, path));
    // ScramblePassword takes the open game and its level count, so the records have to be in the
    // file before the header can be made. The scrambled password then replaces the header bytes
    // from offset 1.
    const std::string scrambled =
        ScramblePassword(files, CountLevels(files, kGameHandle), password, true);
    EXPECT_FALSE(
        files.Write(kGameHandle, 1, std::vector<uint8_t>(scrambled.begin(), scrambled.end())));
    return path;
  }

  TempDir dir;
};

TEST_F(ZotExport, DefaultGameComesBackByteForByte) {
  const std::string game = std::string(MERRO_BIN_DIR) + "/Game.zot";
  const std::string password = PasswordOf(game);
  const ToolResult exported = Run("export " + game + " --password '" + password + "'");
  ASSERT_EQ(exported.status, 0) << exported.err;
  // The default game ships with its side file: the names, notes and solutions come back too.
  EXPECT_NE(exported.out.find("level Side by side\nnote Click a block, then click in its row or "
                              "column: it slides until something stops it. Two blocks of one "
                              "colour that come to rest side by side vanish.\ntime 0\nsolution "
                              "1,1 3,1\nmap\n#######\n#1...1#\n#######\nend\n"),
            std::string::npos)
      << exported.out.substr(0, 400);
  const std::string text = dir.WriteText("game.txt", exported.out);
  // The password has to be the one read from the original, since the header is part of the bytes
  // compared below.
  const ToolResult built =
      Run("build " + text + " " + dir.File("again.zot") + " --password '" + password + "'");
  ASSERT_EQ(built.status, 0) << built.err;
  std::ifstream original(game, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(original), {}};
  EXPECT_EQ(dir.Read("again.zot"), bytes);
  // The side file is compared as well, because names, notes and solutions could get lost while the
  // game itself still matches.
  std::ifstream notes(std::string(MERRO_BIN_DIR) + "/Game.notes", std::ios::binary);
  const std::vector<uint8_t> notesBytes{std::istreambuf_iterator<char>(notes), {}};
  EXPECT_EQ(dir.Read("again.notes"), notesBytes);
}

TEST_F(ZotExport, EveryLevelWithItsTimeAndMapMarksTakenOff) {
  const std::string game = Game({LevelRecord({{7, 7, 7, 7}, {6, 110, 39, 8}, {7, 7, 7, 7}}, 255),
                                 LevelRecord({{7, 7, 7}, {7, 18, 7}, {7, 18, 7}, {7, 7, 7}}, 16)},
                                "Pa55word");
  const ToolResult result = Run("export " + game + " --password Pa55word");
  ASSERT_EQ(result.status, 0) << result.err;
  // The row 6, 110, 39, 8 must come out as %>w@, and the time byte as the plain number 255, not as
  // minutes. This game has no side file, so the level number stands alone and there are no note or
  // solution lines.
  EXPECT_NE(result.out.find("level 1\ntime 255\nmap\n####\n%>w@\n####\nend\n\n"
                            "level 2\ntime 16\nmap\n###\n#F#\n#F#\n###\nend\n"),
            std::string::npos)
      << result.out;
}

TEST_F(ZotExport, WrongPasswordIsRefusedAsEditRefusesIt) {
  const std::string game = Game({LevelRecord({{7, 7, 7}, {7, 1, 7}, {7, 7, 7}})}, "Pa55word");
  // One wrong letter case, one character short, one too many, and empty. The third begins with the
  // whole right password, so comparing only its first eight characters would let it in.
  for (const std::string wrong : {"pa55word", "Pa55wor", "Pa55word1", "''"}) {
    const ToolResult result = Run("export " + game + " --password " + wrong);
    EXPECT_EQ(result.status, 2) << wrong;
    EXPECT_EQ(result.out, "") << wrong;
    EXPECT_NE(result.err.find("Incorrect pass word"), std::string::npos) << wrong;
  }
  EXPECT_EQ(Run("export " + game).status, 2);
  // Eleven bytes cannot hold even a 3 by 3 level, whose size, cells and time byte alone take
  // twelve. The export must end with the same status as for a wrong password.
  const std::string damaged = dir.Write("damaged.zot", {0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 7});
  EXPECT_EQ(Run("export " + damaged + " --password Pa55word").status, 2);
}

TEST_F(ZotExport, CellTheTextCannotShowIsRefusedWithItsPlace) {
  // The first level could be exported, so the empty output below shows that nothing is printed
  // before every level has been checked.
  const std::string game = Game({LevelRecord({{7, 7, 7}, {7, 1, 7}, {7, 7, 7}}),
                                 LevelRecord({{7, 7, 7, 7}, {7, 0, 45, 7}, {7, 7, 7, 7}})},
                                "Pa55word");
  const ToolResult result = Run("export " + game + " --password Pa55word");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");  // not half a game
  // Levels count from 1 but columns and rows from 0: the 45 is the third cell of the second row,
  // hence column 2, row 1.
  EXPECT_NE(result.err.find("level 2, column 2, row 1"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("45"), std::string::npos);
}

}  // namespace
}  // namespace merro
