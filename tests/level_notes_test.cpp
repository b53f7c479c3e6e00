// The side file of level names and notes: made by zot build, read back by zot export byte for
// byte, matched to the game level by level, and shown on the level card.
#include "game/level_notes.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/level_card_notes.h"
#include "level_run_fixture.h"
#include "support/zot_runner.h"

namespace merro {
namespace {

namespace fs = std::filesystem;

// Level text as zot export writes it, so that the round trip is exact.
std::string LevelText(const std::string& gamePath) {
  return "# The game " + gamePath +
         ", exported by zot export; zot build makes it again.\n\n"
         "level Side by side\n"
         "note Two blocks of one colour that meet vanish. Ünïcödé, tabs\tand  two blanks stay.\n"
         "time 0\n"
         "solution 1,1 3,1\n"
         "map\n#######\n#1...1#\n#######\nend\n\n"
         "level 2\n"
         "time 8\n"
         "map\n#######\n#2.1..#\n#1...2#\n#######\nend\n\n";
}

class LevelNotesTool : public ::testing::Test {
 protected:
  ToolResult Zot(const std::string& args) { return RunZot(args, dir.File("stderr.txt")); }
  std::string Text(const std::string& name) const {
    const auto bytes = dir.Read(name);
    return {bytes.begin(), bytes.end()};
  }
  TempDir dir;
};

TEST_F(LevelNotesTool, BuildWritesTheSideFileAndExportReadsItBackByteForByte) {
  const std::string game = dir.File("game.zot");
  const std::string source = dir.WriteText("levels.txt", LevelText(game));
  ASSERT_EQ(Zot("build " + source + " " + game + " --password abcdefgh").status, 0);
  const std::string notes = Text("game.notes");
  // The first level has a name, a note, a solution and the solver's par; the second only the
  // number the export gave it for a name, no note, no solution.
  EXPECT_NE(notes.find("name Side by side\n"), std::string::npos) << notes;
  EXPECT_NE(notes.find("par 1\n"), std::string::npos) << notes;
  EXPECT_NE(notes.find("solution 1,1 3,1\n"), std::string::npos) << notes;

  const ToolResult exported = Zot("export " + game + " --password abcdefgh");
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.out, LevelText(game));

  // Building the export again gives the same game and the same side file.
  const std::string again = dir.File("again.zot");
  const std::string copy = dir.WriteText("again.txt", exported.out);
  ASSERT_EQ(Zot("build " + copy + " " + again + " --password abcdefgh").status, 0);
  EXPECT_EQ(dir.Read("again.zot"), dir.Read("game.zot"));
  EXPECT_EQ(Text("again.notes"), notes);

  // Without its side file the export has numbers for names and nothing else.
  fs::remove(dir.File("game.notes"));
  const ToolResult bare = Zot("export " + game + " --password abcdefgh");
  EXPECT_EQ(bare.out.find("Side by side"), std::string::npos);
  EXPECT_NE(bare.out.find("level 1\ntime 0\nmap\n"), std::string::npos) << bare.out;
}

TEST(LevelNotes, AnEditedLevelLosesItsEntryAndTheOthersKeepTheirs) {
  TempDir dir;
  const std::string game =
      dir.Write("game.zot", GameBytes({LevelRecord(kOneMoveLevel), LevelRecord(kTwoLoneBlocks),
                                       LevelRecord(kOneMoveLevel, 4)}));
  FileTable files;
  ASSERT_FALSE(files.Open(kGameHandle, game));
  const std::vector<uint64_t> sums = LevelChecksums(files, kGameHandle);
  ASSERT_EQ(sums.size(), 3u);
  // The same cells under another time limit are another level.
  EXPECT_NE(sums[0], sums[2]);
  std::vector<LevelNote> notes;
  for (int level = 1; level <= 3; ++level)
    notes.push_back({level,
                     sums[static_cast<size_t>(level) - 1],
                     "L" + std::to_string(level),
                     "note " + std::to_string(level),
                     level,
                     {{1, 1}}});
  dir.WriteText("game.notes", WriteLevelNotes(notes));
  EXPECT_EQ(ReadLevelNotes(WriteLevelNotes(notes)), notes);

  // A visit mark left in the file is play, not an edit; a changed cell is an edit.
  const auto cellPos = [](int64_t record, int width, int column, int row) {
    return record + 2 + int64_t{row} * width + column;
  };
  ASSERT_FALSE(files.Put(kGameHandle, cellPos(kFirstLevelPos, 6, 2, 1), code::kVisitMark));
  ASSERT_FALSE(files.Put(kGameHandle, cellPos(kFirstLevelPos + RecordSize(6, 3), 5, 2, 1), 1));
  const auto matched = LoadLevelNotes(files, kGameHandle, game);
  ASSERT_EQ(matched.size(), 3u);
  ASSERT_TRUE(matched[0]);
  EXPECT_EQ(matched[0]->name, "L1");
  EXPECT_FALSE(matched[1]) << "the edited level";
  ASSERT_TRUE(matched[2]);
  EXPECT_EQ(matched[2]->note, "note 3");
}

TEST(LevelNotes, ChecksumsSummedSideBySideAreEachRecordsOwn) {
  // Records of several sizes, one with a visit mark, in groups of every length up to two
  // groups of four and one more: each sum as RecordChecksum gives it alone.
  const int sizes[][2] = {{3, 3},   {180, 180}, {7, 5},     {180, 179}, {3, 3},
                          {20, 12}, {5, 7},     {180, 180}, {4, 3}};
  std::vector<Grid> grids;
  std::vector<std::vector<uint8_t>> cells;
  for (size_t i = 0; i < std::size(sizes); ++i) {
    Grid grid(sizes[i][0], sizes[i][1]);
    for (int r = 0; r < grid.Height(); ++r)
      for (int c = 0; c < grid.Width(); ++c)
        grid.Set(c, r, static_cast<int>((r * 7 + c * 3 + i) % (code::kWallMaker + 1)));
    if (i == 3) grid.Set(5, 5, code::kArrowUp + code::kVisitMark);
    cells.emplace_back(grid.Cells().begin(), grid.Cells().end());
    grids.push_back(grid);
  }
  for (size_t count = 1; count <= grids.size(); ++count) {
    SCOPED_TRACE(count);
    std::vector<RecordBytes> records;
    for (size_t i = 0; i < count; ++i)
      records.push_back({grids[i].Width(), grids[i].Height(), cells[i], static_cast<uint8_t>(i)});
    const std::vector<uint64_t> sums = RecordChecksums(records);
    ASSERT_EQ(sums.size(), count);
    for (size_t i = 0; i < count; ++i)
      EXPECT_EQ(sums[i], RecordChecksum(grids[i], static_cast<uint8_t>(i))) << i;
  }
  EXPECT_TRUE(RecordChecksums({}).empty());
}

TEST(LevelNotes, DamagedSideFilesKeepWhatCameBeforeTheDamage) {
  const std::string good = WriteLevelNotes(
      {{1, 0x0123456789abcdefull, "One", "", std::nullopt, {}}, {2, 42, "Two", "x", 3, {}}});
  struct Case {
    std::string text;
    size_t entries;  // read; -1 (none at all) as SIZE_MAX
  };
  const Case cases[] = {
      {good, 2},
      {good.substr(0, good.size() - 1), 1},  // the last line cut short
      {"merrozot level notes 1\nlevel 1 xyz\nend\n", 0},
      {good + "level 3 0000000000000000\npar many\nend\n", 2},
      {"something else\n" + good, SIZE_MAX},
      {"", SIZE_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto notes = ReadLevelNotes(c.text);
    if (c.entries == SIZE_MAX) {
      EXPECT_FALSE(notes);
    } else {
      ASSERT_TRUE(notes);
      EXPECT_EQ(notes->size(), c.entries);
    }
  }
}

class LevelCardNotes : public LevelRunTest {
 protected:
  void OpenWithNotes(bool withNotes) {
    OpenForPlay({LevelRecord(kTwoLoneBlocks), LevelRecord(kTwoLoneBlocks, 8)});
    if (withNotes) {
      FileTable files;
      ASSERT_FALSE(files.OpenForReading(kGameHandle, gamePath));
      const auto sums = LevelChecksums(files, kGameHandle);
      dir.WriteText("game.notes",
                    WriteLevelNotes({{1,
                                      sums[0],
                                      "Side by side",
                                      "Click a block, then click in its row or column: it slides "
                                      "until something stops it. Two blocks of one colour that "
                                      "come to rest side by side vanish.",
                                      1,
                                      {}}}));
    }
    LoadPlayerProgress(p().progress, p().files, kGameHandle, gamePath);
  }
};

TEST_F(LevelCardNotes, TheCardShowsTheNameAndTheWrappedNoteAndGrowsToThem) {
  OpenWithNotes(false);
  StartLevel(p());
  const LevelCard plain = p().card;
  EXPECT_FALSE(plain.LabelName.Visible());
  EXPECT_FALSE(plain.LabelNote.Visible());
  EXPECT_EQ(plain.Label4.Top(), 53);

  OpenWithNotes(true);
  StartLevel(p());
  const LevelCard& card = p().card;
  ASSERT_TRUE(card.LabelName.Visible());
  EXPECT_EQ(card.LabelName.Caption(), "Side by side");
  EXPECT_EQ(card.LabelName.Top(), 53);
  ASSERT_TRUE(card.LabelNote.Visible());
  const std::string& note = card.LabelNote.Caption();
  EXPECT_NE(note.find('\n'), std::string::npos) << "wrapped: " << note;
  // Every line fits inside the card, and the controls below moved down by the notes' height.
  size_t start = 0;
  while (start <= note.size()) {
    const size_t end = std::min(note.find('\n', start), note.size());
    EXPECT_LE(ui.MeasureText(note.substr(start, end - start), card.noteFont).width,
              card.ClientWidth());
    start = end + 1;
  }
  const int grown = card.Label4.Top() - plain.Label4.Top();
  EXPECT_GE(grown, card.LabelNote.Height() + card.LabelName.Height());
  EXPECT_LE(card.LabelNote.Top() + card.LabelNote.Height(), card.Label4.Top());
  for (auto [now, before] : {std::pair{&card.label3, &plain.label3},
                             {&card.Label5, &plain.Label5},
                             {&card.Command1, &plain.Command1}})
    EXPECT_EQ(now->Top() - before->Top(), grown);
  EXPECT_EQ(card.form.Height() - plain.form.Height(), grown);
  EXPECT_GE(card.form.Width(), plain.form.Width());
  // Still centred on the screen, with its pass code.
  EXPECT_EQ(card.form.Left(), (ui.ScreenWidth() - card.form.Width()) / 2);
  EXPECT_EQ(card.label3.Caption(), plain.label3.Caption());

  // The second level has no entry: its card is the plain one.
  CloseLevelCard(p());
  p().run.LevelPos = kFirstLevelPos + RecordSize(5, 4);
  p().game.LevelNumber = 2;
  StartLevel(p());
  EXPECT_FALSE(p().card.LabelName.Visible());
  EXPECT_FALSE(p().card.LabelNote.Visible());
  EXPECT_EQ(p().card.Label4.Top(), 53);
}

TEST(WrapText, LinesStayWithinTheWidthAndALongWordStandsAlone) {
  ScriptedUi ui;
  const Font font{"Arial", 9.75, false, false};
  const int width = ui.MeasureText("abcdefghij", font).width;
  EXPECT_EQ(WrapText(ui, "ab cd ef gh ij kl", font, width),
            (std::vector<std::string>{"ab cd ef", "gh ij kl"}));
  EXPECT_EQ(WrapText(ui, "a  abcdefghijklmnop  b", font, width),
            (std::vector<std::string>{"a", "abcdefghijklmnop", "b"}));
  EXPECT_TRUE(WrapText(ui, "   ", font, width).empty());
}

TEST(WrapEvenly, KeepsTheLinesOfTheWidthAndLeavesNoWordAlone) {
  ScriptedUi ui;
  const Font font{"Arial", 9.75, false, false};
  const auto chars = [&](int n) { return ui.MeasureText(std::string(n, 'x'), font).width; };
  EXPECT_EQ(WrapText(ui, "ab cd ef gh ij", font, chars(12)),
            (std::vector<std::string>{"ab cd ef gh", "ij"}));
  EXPECT_EQ(WrapEvenly(ui, "ab cd ef gh ij", font, chars(12)),
            (std::vector<std::string>{"ab cd ef", "gh ij"}));
  EXPECT_EQ(WrapEvenly(ui, "ab cd ef gh ij", font, chars(14)),
            (std::vector<std::string>{"ab cd ef gh ij"}));
  EXPECT_EQ(WrapEvenly(ui, "a abcdefghijklmnop b", font, chars(10)),
            (std::vector<std::string>{"a", "abcdefghijklmnop", "b"}));
}

}  // namespace
}  // namespace merro
