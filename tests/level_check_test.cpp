// The Level Editor's Check: the single-gate check first, then the three reports of the solver on
// the level shown, the note on a timed level, and watching the solution played in a test play.
#include "editor/level_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/level_check_messages.h"
#include "game/hint_messages.h"
#include "game/level_run.h"
#include "game/level_text.h"
#include "support/level_editor_fixture.h"

namespace merro {
namespace {

using Map = std::vector<std::string>;

std::vector<std::vector<int>> RowsOf(const Map& map) {
  std::vector<std::vector<int>> rows;
  for (const std::string& line : map) {
    std::vector<int> row;
    for (char ch : line) row.push_back(levels::CodeOf(ch).value());
    rows.push_back(row);
  }
  return rows;
}

// Three rooms that cannot reach each other: one move, then two and two.
const Map kFiveMoves = {
    "###################", "#1...1#2....#3....#", "#.....#.....#.....#",
    "#.....#....2#....3#", "###################",
};
// Two greens in rooms of their own.
const Map kApart = {
    "#########",
    "#1..#...#",
    "#...#..1#",
    "#########",
};
const Map kNoBlocks = {
    "#####",
    "#...#",
    "#####",
};
// Every colour once in a wide room: nothing can ever vanish, and the search takes its time.
const Map kWideOpen = {
    "##############", "#1...........#", "#............#", "#.....2......#", "#............#",
    "#...3........#", "#............#", "#.........4..#", "#............#", "#..5.........#",
    "#............#", "#...........1#", "##############",
};
// A gate of one colour alone ('G' in the level text).
const Map kSingleGate = {
    "#######",
    "#1.G.1#",
    "#######",
};

class LevelCheckTest : public LevelEditorTest {
 protected:
  void EditLevel(const Map& map, int timeByte = 0) {
    OpenGameOf({LevelRecord(RowsOf(map), timeByte)});
    EditOpenGame();
    ASSERT_EQ(p().run.EditState, EditStateValue::Editing);
  }
  void Check() { Press(EditorEvent::Check); }
};

TEST_F(LevelCheckTest, ReportsSolvableNotSolvableAndNoAnswer) {
  const std::string watch = std::string("\r\r") + level_check_text::kWatchQuestion;
  const std::string clock = std::string("\r") + hint_text::kClockNote;
  const struct {
    const char* name;
    const Map& map;
    int timeByte;
    int64_t maxPositions;
    std::string text;
    Buttons buttons;
  } kCases[] = {
      {"five moves", kFiveMoves, 0, 4'000'000, "Solvable in 5 moves" + watch, Buttons::YesNo},
      {"timed", kFiveMoves, 3, 4'000'000, "Solvable in 5 moves" + clock + watch, Buttons::YesNo},
      {"no blocks", kNoBlocks, 0, 4'000'000, "Solvable in 0 moves", Buttons::Ok},
      {"apart", kApart, 0, 4'000'000, "Not solvable", Buttons::Ok},
      {"limits", kWideOpen, 0, 50, "No answer within the limits", Buttons::Ok},
      {"timed limits", kWideOpen, 2, 50, "No answer within the limits" + clock, Buttons::Ok},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EditLevel(c.map, c.timeByte);
    p().levelCheck.limits.maxPositions = c.maxPositions;
    const Grid before = p().level.grid;
    const std::vector<uint8_t> copy = WorkingCopy();
    ui.messages.clear();
    ui.modelessShown.clear();
    ui.busyChanges.clear();
    ui.answers = {Answer::No};
    Check();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, c.text);
    EXPECT_EQ(ui.messages[0].buttons, c.buttons);
    EXPECT_EQ(ui.messages[0].title, level_check_text::kCheck);
    // The search ran in the Searching dialog with the busy pointer; nothing of the level changed
    // and the editor goes on editing.
    EXPECT_EQ(ui.modelessShown, std::vector<std::string>{"Searching"});
    EXPECT_EQ(ui.busyChanges, (std::vector<bool>{true, false}));
    EXPECT_TRUE(p().hint.searching.closed);
    EXPECT_EQ(p().level.grid, before);
    EXPECT_EQ(WorkingCopy(), copy);
    EXPECT_EQ(p().run.EditState, EditStateValue::Editing);
    EXPECT_FALSE(p().run.LevelActive);
    EXPECT_TRUE(w().form.Enabled());
    EXPECT_EQ(p().engine.moveState(), MoveState::Idle);
    Press(EditorEvent::clos);
    ASSERT_FALSE(p().game.EditorOpen);
  }
}

TEST_F(LevelCheckTest, TheSingleGateCheckComesFirst) {
  EditLevel(kSingleGate);
  Check();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Single gates");
  EXPECT_NE(ui.messages[0].text.find(" Remove the single gates then try to check again."),
            std::string::npos);
  EXPECT_EQ(std::count(ui.modelessShown.begin(), ui.modelessShown.end(), "Searching"), 0)
      << "no search ran";
}

TEST_F(LevelCheckTest, WatchingPlaysTheSolutionToSolvedInATestPlay) {
  EditLevel(kFiveMoves);
  // What the board shows while the replay lets events through.
  int fewestBlocks = 99;
  bool playing = false;
  ui.onProcessEvents = [&] {
    if (!p().run.LevelActive) return;
    playing = true;
    fewestBlocks = std::min(fewestBlocks, p().level.BlocksLeft);
  };
  ui.answers = {Answer::Yes};
  Check();
  EXPECT_TRUE(playing) << "no test play";
  EXPECT_LE(fewestBlocks, 2);
  // Only solving ends a test play that nobody stops: back in the editor.
  EXPECT_EQ(p().run.EditState, EditStateValue::Editing);
  EXPECT_FALSE(p().run.LevelActive);
  EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(LevelCheckTest, AStopDuringTheReplayEndsIt) {
  EditLevel(kFiveMoves);
  bool stopped = false;
  int waitsAtStop = 0;
  ui.onProcessEvents = [&] {
    if (p().run.LevelActive && !stopped && p().level.BlocksLeft < 6) {
      StopLevel(p());
      stopped = true;
      waitsAtStop = ui.timedWaits;
    }
  };
  ui.answers = {Answer::Yes};
  Check();
  ASSERT_TRUE(stopped);
  EXPECT_GT(waitsAtStop, 0) << "the replay's pauses did not wait on the events";
  EXPECT_EQ(ui.timedWaits, waitsAtStop) << "a pause went on after the play ended";
  EXPECT_EQ(p().run.EditState, EditStateValue::Editing);
  EXPECT_FALSE(p().run.LevelActive);
  EXPECT_FALSE(p().level.carrier.visible);
}

TEST_F(LevelCheckTest, AHintInTheTestPlaySearchesTheEditedLevel) {
  EditLevel(kApart);
  // The author joins the two rooms, then test-plays the level and asks for a hint.
  p().editor.tool.toolCode = 0;
  p().BoardPress(1, 0, 4 * kCellPixels, 1 * kCellPixels);
  ASSERT_EQ(p().level.grid.At(4, 1), 0);
  Press(EditorEvent::play);
  CloseLevelCard(p());
  ASSERT_TRUE(p().run.LevelActive);
  ASSERT_TRUE(p().RunCommand("Hint"));
  EXPECT_TRUE(ui.MessageTexts().empty()) << "the level as stored, not as edited, was searched";
  EXPECT_TRUE(p().level.carrier.visible);
  EXPECT_TRUE(board.arrow);
}

TEST_F(LevelCheckTest, CancelEndsTheCheckWithoutAReport) {
  EditLevel(kWideOpen);
  bool editorEnabledDuringSearch = true;
  ui.onProcessEvents = [&] {
    editorEnabledDuringSearch = w().form.Enabled();
    p().hint.searching.PressCancel();
  };
  Check();
  EXPECT_FALSE(editorEnabledDuringSearch);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(w().form.Enabled());
  EXPECT_EQ(ui.busyDepth, 0);
  EXPECT_EQ(p().run.EditState, EditStateValue::Editing);
}

}  // namespace
}  // namespace merro
