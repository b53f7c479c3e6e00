// The editor's author tools: mirroring and turning a level (a solution mirrored still solves
// the mirrored level), the names of all the elements in the readout and the Tool Box's tips,
// and the grid, shown only while the editor edits and kept in the settings file.
#include "editor/author_tools.h"

#include <gtest/gtest.h>

#include "editor/level_properties.h"
#include "editor/level_transform.h"
#include "engine/solver/headless_engine.h"
#include "engine/solver/solver.h"
#include "game/settings.h"
#include "platform/ini_file.h"
#include "support/edited_game_fixture.h"

namespace merro {
namespace {

// Two blue blocks beside a right arrow and a vertical pass arrow: the arrows take part.
const std::vector<std::vector<int>> kArrowLevel = {{7, 7, 7, 7, 7, 7, 7},  {7, 2, 0, 10, 0, 0, 7},
                                                   {7, 0, 6, 0, 33, 2, 7}, {7, 1, 0, 0, 11, 0, 7},
                                                   {7, 0, 0, 1, 0, 0, 7},  {7, 7, 7, 7, 7, 7, 7}};

// Gives the cell a click lands on in the mirrored grid: in a level 7 wide, column 1 becomes 5.
// Every other transform is taken as top to bottom, so a quarter turn must not be passed here.
Click Mirrored(Click click, const Grid& grid, LevelTransform transform) {
  if (transform == LevelTransform::MirrorLeftRight)
    return {grid.Width() - 1 - click.column, click.row};
  return {click.column, grid.Height() - 1 - click.row};
}

TEST(LevelTransform, ASolutionMirroredSolvesTheMirroredLevel) {
  const Grid level = GridOf(kArrowLevel);
  const Solution solution = Solve(LevelStartPosition(level, GatesOf(level)));
  ASSERT_EQ(solution.result, SolveResult::Solved);
  // A solution of several moves is wanted, so that the replay below tests more than a single step.
  ASSERT_GE(solution.moves.size(), 2u);
  for (LevelTransform transform :
       {LevelTransform::MirrorLeftRight, LevelTransform::MirrorTopBottom}) {
    const Grid mirrored = Transformed(level, transform);
    // A level equal to its own mirror image would make the rest of the test prove nothing.
    ASSERT_NE(mirrored, level);
    EXPECT_EQ(Transformed(mirrored, transform), level);
    // The gates are worked out anew from the mirrored grid, since their places have moved with it.
    HeadlessEngine engine(mirrored, GatesOf(mirrored));
    engine.StartLevel();
    // Clicks come in pairs, the second completing the move the first began, so the loop takes two
    // at a time. Each must be accepted, as a refused move would leave the rest of the solution on
    // the wrong position.
    for (size_t i = 0; i + 1 < solution.clicks.size(); i += 2)
      ASSERT_TRUE(engine.Play(Mirrored(solution.clicks[i], level, transform),
                              Mirrored(solution.clicks[i + 1], level, transform)));
    EXPECT_TRUE(engine.Solved());
  }
}

TEST(LevelTransform, ArrowsTurnWithTheLevelAndFourQuarterTurnsGiveItBack) {
  struct Case {
    LevelTransform transform;
    int from, to;
  };
  // Mirroring changes only arrows that point along the mirrored direction: right (10) becomes left
  // (12), while up (9) stays. A quarter turn steps through 9 to 12 and wraps from 12 back to 9. It
  // swaps a vertical pass arrow for a horizontal one and leaves the back arrow and the gate alone.
  const Case cases[] = {
      {LevelTransform::MirrorLeftRight, 10, 12}, {LevelTransform::MirrorLeftRight, 9, 9},
      {LevelTransform::MirrorLeftRight, 33, 33}, {LevelTransform::MirrorTopBottom, 9, 11},
      {LevelTransform::MirrorTopBottom, 12, 12}, {LevelTransform::QuarterTurn, 9, 10},
      {LevelTransform::QuarterTurn, 12, 9},      {LevelTransform::QuarterTurn, 33, 34},
      {LevelTransform::QuarterTurn, 35, 35},     {LevelTransform::QuarterTurn, 18, 18},
  };
  for (const Case& t : cases) EXPECT_EQ(TransformedCode(t.from, t.transform), t.to) << t.from;

  // A quarter turn clockwise: the top left of the inside goes to its top right.
  Grid square = NewLevelGrid({5, 5});
  square.Set(1, 1, 1);
  // The inside is columns and rows 1 to 3, and a cell at (x, y) goes to (4 - y, x). This up arrow
  // at (2, 1) therefore lands on (3, 2) as a right arrow, code 10.
  square.Set(2, 1, 9);
  square.Set(1, 0, 6);  // the border stays where it is
  const Grid turned = Transformed(square, LevelTransform::QuarterTurn);
  EXPECT_EQ(turned.At(3, 1), 1);
  EXPECT_EQ(turned.At(3, 2), 10);
  EXPECT_EQ(turned.At(1, 0), 6);
  Grid back = turned;
  // One turn is already done, so three more make the full circle.
  for (int i = 0; i < 3; ++i) back = Transformed(back, LevelTransform::QuarterTurn);
  EXPECT_EQ(back, square);
  EXPECT_FALSE(TransformFits(NewLevelGrid({6, 5}), LevelTransform::QuarterTurn));
}

using AuthorTools = EditedGameTest;

TEST_F(AuthorTools, MirrorAndTurnAreEditsOfOneStepAndATurnNeedsASquare) {
  EditGameOf({kArrowLevel, WalledLevel(5, 5)});
  const auto before = WorkingRecords();
  Press(EditorEvent::MirrorLeftRight);
  EXPECT_EQ(p().level.grid, Transformed(GridOf(kArrowLevel), LevelTransform::MirrorLeftRight));
  // Two bytes stand before the cells, so row 1, column 3 is at index 12 of the record. Column 3 is
  // the middle of seven: the arrow stays in its place and only its code changes from 10 to 12.
  EXPECT_EQ(WorkingRecords()[0][2 + 1 * 7 + 3], 12);  // the right arrow now points left
  EXPECT_TRUE(p().editor.unsavedChanges);
  // Clears the list so that the refused turn's message is the only one compared.
  ui.messages.clear();
  Press(EditorEvent::QuarterTurn);
  EXPECT_EQ(ui.MessageTexts(),
            std::vector<std::string>{"Only a square level can be turned. Mirror it, or give it as "
                                     "many rows as columns first."});
  // A single Undo must restore the records and leave nothing further to undo, which shows that the
  // refused turn added no step of its own.
  ASSERT_TRUE(p().RunCommand("Undo"));
  EXPECT_EQ(WorkingRecords(), before);
  EXPECT_FALSE(p().editor.window.Undo.Enabled());
}

TEST(ElementNames, EveryPlaceableCodeHasItsName) {
  // The position in this list is the cell code.
  const char* const expected[] = {"floor",
                                  "green block",
                                  "blue block",
                                  "yellow block",
                                  "violet block",
                                  "brown block",
                                  "steel wall",
                                  "brick wall",
                                  "grate wall",
                                  "up arrow",
                                  "right arrow",
                                  "down arrow",
                                  "left arrow",
                                  "green lock",
                                  "blue lock",
                                  "yellow lock",
                                  "violet lock",
                                  "brown lock",
                                  "green gate",
                                  "blue gate",
                                  "yellow gate",
                                  "violet gate",
                                  "brown gate",
                                  "green passer",
                                  "blue passer",
                                  "yellow passer",
                                  "violet passer",
                                  "brown passer",
                                  "green changer",
                                  "blue changer",
                                  "yellow changer",
                                  "violet changer",
                                  "brown changer",
                                  "vertical pass arrow",
                                  "horizontal pass arrow",
                                  "back arrow",
                                  "time bonus",
                                  "time penalty",
                                  "block eater",
                                  "wall maker"};
  for (int code = 0; code <= 39; ++code) EXPECT_EQ(ElementName(code), expected[code]) << code;
  EXPECT_EQ(ElementName(40), "");

  // The Tool Box's squares, column by column, and the erasing squares after the last.
  ToolBox tool;
  tool.Load(800);
  // The positions below are computed for 15 rows to a column, so another count would make every
  // one of them wrong.
  ASSERT_EQ(tool.rows, 15);
  // Code 16, for example, is the first square of the second column: x = 25 + 3, y = 0 + 20.
  for (int code = 1; code <= 39; ++code)
    EXPECT_EQ(PaletteTip(tool, 25 * ((code - 1) / 15) + 3, 25 * ((code - 1) % 15) + 20),
              expected[code]);
  // x = 60 is the third column and y = 355 its last row, the 45th square and so past the 39
  // elements.
  EXPECT_EQ(PaletteTip(tool, 60, 25 * 14 + 5), "erase (floor)");
}

TEST_F(AuthorTools, TheReadoutNamesTheCellUnderThePointerWhileEditing) {
  auto level = WalledLevel(14, 9);
  level[7][12] = 18;
  level[7][1] = 18;
  EditGameOf({level});
  // Pixel 303 falls in column 12, and 199 is the last pixel of row 7, so the readout must round
  // down.
  p().BoardMove(0, 0, 12 * 25 + 3, 7 * 25 + 24);
  EXPECT_EQ(p().editor.window.Cell.Caption(), "12, 7: green gate");
  p().BoardMove(0, 0, 0, 0);
  EXPECT_EQ(p().editor.window.Cell.Caption(), "0, 0: brick wall");
  // The 14 columns end at pixel 349; 350 is the first one outside.
  p().BoardMove(0, 0, 14 * 25, 10);
  EXPECT_EQ(p().editor.window.Cell.Caption(), "");
  // Plain integer division would turn -1 / 25 into 0 and name the corner cell, so negative
  // positions need care of their own.
  p().BoardMove(0, 0, -1, -1);
  EXPECT_EQ(p().editor.window.Cell.Caption(), "");

  // A stroke: the readout names what it painted, cell by cell.
  p().editor.tool.toolCode = 1;
  p().BoardMove(0, 0, 2 * 25 + 5, 3 * 25 + 5);
  p().BoardPress(1, 0, 2 * 25 + 5, 3 * 25 + 5);
  EXPECT_EQ(p().editor.window.Cell.Caption(), "2, 3: green block");
  // The first argument is now 1, the button held down, where the moves before passed 0; this is
  // what makes it part of the stroke.
  p().BoardMove(1, 0, 3 * 25 + 5, 3 * 25 + 5);
  EXPECT_EQ(p().editor.window.Cell.Caption(), "3, 3: green block");
  p().BoardRelease(1);

  // A test play shows no readout, not even what was named when it began.
  Press(EditorEvent::play);
  ASSERT_TRUE(p().run.LevelActive);
  EXPECT_EQ(p().editor.window.Cell.Caption(), "");
  p().BoardMove(0, 0, 12 * 25 + 3, 7 * 25 + 3);
  EXPECT_EQ(p().editor.window.Cell.Caption(), "");
  // Once the play is stopped, the same pointer position must name the same cell again.
  ASSERT_TRUE(p().RunCommand("stopp"));
  p().BoardMove(0, 0, 12 * 25 + 3, 7 * 25 + 3);
  EXPECT_EQ(p().editor.window.Cell.Caption(), "12, 7: green gate");
}

TEST_F(AuthorTools, TheGridShowsOnlyWhileEditingAndIsKeptInTheSettings) {
  EditGameOf({WalledLevel(9, 6), WalledLevel(4, 4)});
  EXPECT_EQ(board.gridColumns, 0);
  Control& grid = p().editor.window.Grid;
  // The check mark is set by hand, and the event after it tells the program of the change.
  grid.SetChecked(true);
  Press(EditorEvent::GridClicked);
  // The board receives the level's own number of columns and rows, so moving to another level must
  // hand over new ones.
  EXPECT_EQ(std::make_pair(board.gridColumns, board.gridRows), std::make_pair(9, 6));
  Press(EditorEvent::Nextt);
  EXPECT_EQ(std::make_pair(board.gridColumns, board.gridRows), std::make_pair(4, 4));
  Press(EditorEvent::play);
  ASSERT_TRUE(p().run.LevelActive);
  EXPECT_EQ(board.gridColumns, 0);
  ASSERT_TRUE(p().RunCommand("stopp"));
  EXPECT_EQ(board.gridColumns, 4);
  Press(EditorEvent::clos);
  ASSERT_FALSE(p().game.EditorOpen);
  // Closing the editor takes the grid off the board but not out of the settings: 1 is stored below
  // although no grid shows.
  EXPECT_EQ(board.gridColumns, 0);

  // The setting goes into the settings file under a key of its own, and comes back.
  IniDocument file = IniDocument::Load(dir.File("none.ini"));
  StoreSettings(SettingsOf(p()), file);
  // The fallback differs from the value expected here and in the next read, so a missing key can't
  // pass for a stored one.
  EXPECT_EQ(file.ReadInt(kSettingsSection, "Editor Grid", 0), 1);
  EXPECT_TRUE(ParseSettings(file).EditorGrid);
  p().game.editorGrid = false;
  // The document already holds the key as 1, so switching off must overwrite it with 0.
  StoreSettings(SettingsOf(p()), file);
  EXPECT_EQ(file.ReadInt(kSettingsSection, "Editor Grid", 1), 0);
  // A document without the key stays without it while the grid is off; reading gives back the
  // fallback 7.
  IniDocument fresh = IniDocument::Load(dir.File("none.ini"));
  StoreSettings(SettingsOf(p()), fresh);
  EXPECT_EQ(fresh.ReadInt(kSettingsSection, "Editor Grid", 7), 7);  // never switched on
}

}  // namespace
}  // namespace merro
