// The solver: shortest solutions of hand-made levels, proofs that none exists, its limits, its
// cancelling from another thread, the hint from a position in the middle of a level, and
// `zot solve`.
#include "engine/solver/solver.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/solver/headless_engine.h"
#include "game/level_text.h"
#include "support/engine_fixture.h"
#include "support/level_map.h"
#include "support/program_fixture.h"
#include "support/temp_dir.h"

namespace merro {
namespace {

SolverPosition StartOf(const Map& map) {
  const Grid layout = GridOf(map);
  return LevelStartPosition(layout, GatesOf(layout));
}

Solution SolveChecked(const Map& map, SolverLimits limits = {}) {
  limits.checkKeys = true;
  const Solution solution = Solve(StartOf(map), limits);
  EXPECT_FALSE(solution.keyMismatch);
  return solution;
}

const Map kOneMove = {
    "#######",
    "#1...1#",
    "#######",
};
// Corners of a room: no single move brings them side by side.
const Map kTwoMoves = {
    "#######", "#1....#", "#.....#", "#....1#", "#######",
};
// Three rooms that cannot reach each other: one move, then two and two.
const Map kFiveMoves = {
    "###################", "#1...1#2....#3....#", "#.....#.....#.....#",
    "#.....#....2#....3#", "###################",
};
// The blue block must turn green, open the green lock and take the gate to the green block.
const Map kGateLockChanger = {
    "##########", "#2.P.A.F.#", "##########", "#F......1#", "##########",
};
// Every colour once: nothing can ever vanish, in a room big enough to take a while.
const Map kWideOpen = {
    "##############", "#1...........#", "#............#", "#.....2......#", "#............#",
    "#...3........#", "#............#", "#.........4..#", "#............#", "#..5.........#",
    "#............#", "#...........1#", "##############",
};
// The block's only way right leads into a ring of arrows.
const Map kRing = {
    "#######",
    "##.>v.#",
    "#1.^<.#",
    "#######",
};

// An engine of the test's own, as the game runs it, to replay what the solver found.
class SolverTest : public EngineTest {
 public:
  void LoadMap(const Map& map) { Load(RowsOf(map), 0, /*zotOnStart=*/true); }
  void Replay(const std::vector<merro::Click>& clicks) {
    for (const merro::Click& click : clicks) Click(click.column, click.row);
  }
};

TEST(DirectionClick, IsTheFarthestCellWithoutABlockOrNothing) {
  // No wall at the edge: the farthest cell may be inside the line, behind a block or before one.
  const Grid grid = GridOf({
      "1.1.",
      ".11.",
      "1...",
  });
  struct Case {
    int column, row, direction;
    std::optional<Click> click;
  };
  const Case cases[] = {
      {0, 0, kRight, Click{3, 0}},  // past the block at (2, 0)
      {0, 0, kDown, Click{0, 1}},   // before the block at the edge
      {1, 1, kRight, Click{3, 1}},
      {2, 1, kLeft, Click{0, 1}},  // past a block next to it
      {2, 1, kUp, std::nullopt},   // every cell that way holds a block
      {2, 0, kUp, std::nullopt},   // at the edge
      {1, 1, kDown, Click{1, 2}},
      {-1, 2, kRight, Click{3, 2}},  // from outside, along a row of the grid
      {4, 0, kRight, std::nullopt},
      {0, 0, 4, std::nullopt},  // no such direction
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row) + " direction " +
                 std::to_string(c.direction));
    const auto click = DirectionClick(grid, {c.column, c.row, c.direction});
    ASSERT_EQ(click.has_value(), c.click.has_value());
    if (click) {
      EXPECT_EQ(click->column, c.click->column);
      EXPECT_EQ(click->row, c.click->row);
    }
  }
}

TEST_F(SolverTest, FindsShortestSolutionsThatReplayToSolved) {
  const struct {
    const char* name;
    const Map& map;
    size_t moves;
  } kCases[] = {{"one", kOneMove, 1},
                {"two", kTwoMoves, 2},
                {"five", kFiveMoves, 5},
                {"gate lock changer", kGateLockChanger, 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const Solution solution = SolveChecked(c.map);
    ASSERT_EQ(solution.result, SolveResult::Solved);
    EXPECT_EQ(solution.moves.size(), c.moves);
    ASSERT_EQ(solution.clicks.size(), 2 * c.moves);
    EXPECT_GT(solution.positions, static_cast<int64_t>(c.moves));
    EXPECT_EQ(solution.depth, static_cast<int>(c.moves));

    LoadMap(c.map);
    host.solved = 0;
    Replay(std::vector<merro::Click>(solution.clicks.begin(), solution.clicks.end() - 1));
    EXPECT_EQ(host.solved, 0) << "solved before the last click";
    Replay({solution.clicks.back()});
    EXPECT_EQ(host.solved, 1);
    EXPECT_EQ(level.BlocksLeft, 0);
  }
}

TEST_F(SolverTest, NeedsTheGateTheLockAndTheChangerAlike) {
  const Solution solution = SolveChecked(kGateLockChanger);
  ASSERT_EQ(solution.result, SolveResult::Solved);
  EXPECT_EQ(solution.moves.front(), (SolverMove{1, 1, kRight}));
  // Without any one of them no solution is left.
  struct Change {
    int column, row;
    char replacement;
  };
  const std::vector<std::vector<Change>> kWithout = {
      {{3, 1, '.'}}, {{5, 1, '#'}}, {{7, 1, '#'}, {1, 3, '#'}}};
  for (const auto& changes : kWithout) {
    Map map = kGateLockChanger;
    for (const Change& change : changes) map[change.row][change.column] = change.replacement;
    SCOPED_TRACE(map[1] + " / " + map[3]);
    EXPECT_EQ(SolveChecked(map).result, SolveResult::Unsolvable);
  }
}

TEST_F(SolverTest, ProvesALevelUnsolvableBySeeingEveryPosition) {
  // Two greens in rooms of their own, with room to move about.
  const Map kApart = {
      "#########",
      "#1..#...#",
      "#...#..1#",
      "#########",
  };
  const Solution solution = SolveChecked(kApart);
  EXPECT_EQ(solution.result, SolveResult::Unsolvable);
  EXPECT_TRUE(solution.moves.empty());
  // Each green reaches the four corners of its room: 4 x 4 positions.
  EXPECT_EQ(solution.positions, 16);
  // A limit of exactly that many is no limit.
  SolverLimits limits;
  limits.maxPositions = 16;
  EXPECT_EQ(SolveChecked(kApart, limits).result, SolveResult::Unsolvable);
  limits.maxPositions = 15;
  EXPECT_EQ(SolveChecked(kApart, limits).result, SolveResult::Unknown);
}

TEST_F(SolverTest, StopsWithUnknownAtThePositionAndMemoryLimits) {
  SolverLimits limits;
  limits.maxPositions = 500;
  const Solution byPositions = Solve(StartOf(kWideOpen), limits);
  EXPECT_EQ(byPositions.result, SolveResult::Unknown);
  EXPECT_EQ(byPositions.positions, 500);
  EXPECT_TRUE(byPositions.moves.empty());

  limits.maxPositions = 1'000'000;
  limits.maxBytes = 64 * 1024;
  const Solution byMemory = Solve(StartOf(kWideOpen), limits);
  EXPECT_EQ(byMemory.result, SolveResult::Unknown);
  EXPECT_LE(byMemory.bytesUsed, limits.maxBytes);
  EXPECT_GT(byMemory.positions, 100);
  EXPECT_LT(byMemory.positions, 1'000'000);
}

TEST_F(SolverTest, CancelsFromAnotherThreadAndReportsProgressMeanwhile) {
  SolverProgress progress;
  Solution solution;
  const SolverPosition start = StartOf(kWideOpen);
  std::thread search([&] { solution = Solve(start, {}, &progress); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (progress.positions.load() < 2000 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const int64_t seen = progress.positions.load();
  const int depth = progress.depth.load();
  progress.cancel = true;
  search.join();
  EXPECT_GE(seen, 2000);
  EXPECT_GE(depth, 1);
  EXPECT_EQ(solution.result, SolveResult::Cancelled);
  EXPECT_GE(solution.positions, seen);
  EXPECT_EQ(progress.positions.load(), solution.positions);
  EXPECT_LT(solution.positions, 4'000'000) << "it ran to its limit instead";
}

TEST_F(SolverTest, LeavesOutMovesThatEndInTheStuckQuestion) {
  // The only moves: up and down do nothing, left does nothing, right circles in the ring.
  const Solution solution = SolveChecked(kRing);
  EXPECT_EQ(solution.result, SolveResult::Unsolvable);
  EXPECT_EQ(solution.positions, 1);
  EXPECT_EQ(solution.movesRun, 4);

  // The cut-off move leaves nothing behind: played again it is stuck again.
  const Grid layout = GridOf(kRing);
  HeadlessEngine headless(layout, GatesOf(layout));
  headless.StartLevel();
  const Grid grid = headless.level().grid, elements = headless.level().elements;
  for (int i = 0; i < 2; ++i) {
    headless.SetPosition(grid, elements, 1);
    EXPECT_FALSE(headless.Play({1, 2}, {6, 2})) << "time " << i + 1;
  }
  headless.SetPosition(grid, elements, 1);
  EXPECT_TRUE(headless.Play({1, 2}, {1, 0}));
  EXPECT_EQ(headless.level().grid, grid);
}

TEST_F(SolverTest, KeysGiveBackLocksToolsAndChangedColours) {
  // A green block runs over a time bonus, a time penalty, a wall maker and a changer to blue,
  // opening the blue lock only as blue; the eater takes the brown block.
  const Map kTools = {
      "############", "#1+~w.Q.B.2#", "#5.........#", "#x.........#", "############",
  };
  const Solution solution = SolveChecked(kTools);
  ASSERT_EQ(solution.result, SolveResult::Solved);
  EXPECT_EQ(solution.moves.size(), 2u);
}

TEST(SolverThreads, FindTheSameSolutionOnOneAndOnEightThreads) {
  // The default game's hardest levels, and a search cut off by its limit in an open room.
  const levels::ParseResult parsed =
      levels::ParseLevelFile(std::string(MERRO_SOURCE_DIR) + "/assets/levels/game.txt");
  ASSERT_GE(parsed.levels.size(), 3u);
  std::vector<std::pair<SolverPosition, int64_t>> cases;
  for (size_t i = parsed.levels.size() - 3; i < parsed.levels.size(); ++i)
    cases.emplace_back(LevelStartPosition(parsed.levels[i].grid, GatesOf(parsed.levels[i].grid)),
                       4'000'000);
  cases.emplace_back(StartOf(kWideOpen), 30'000);
  for (const auto& [start, maxPositions] : cases) {
    SolverLimits limits;
    limits.maxPositions = maxPositions;
    limits.checkKeys = true;
    limits.threads = 1;
    const Solution one = Solve(start, limits);
    limits.threads = 8;
    const Solution eight = Solve(start, limits);
    EXPECT_FALSE(one.keyMismatch || eight.keyMismatch);
    EXPECT_EQ(one.result, eight.result);
    EXPECT_EQ(one.moves, eight.moves);
    EXPECT_EQ(one.clicks, eight.clicks);
    EXPECT_EQ(one.positions, eight.positions);
    EXPECT_EQ(one.movesRun, eight.movesRun);
    EXPECT_GT(one.positions, 10'000);
  }
}

TEST_F(SolverTest, HintsTheFirstMoveOfAShortestSolutionFromTheMiddleOfALevel) {
  LoadMap(kFiveMoves);
  const Solution whole = Solve(StartOf(kFiveMoves));
  ASSERT_EQ(whole.result, SolveResult::Solved);
  // Two moves played: three are left, and the hint is one of them.
  Replay(std::vector<merro::Click>(whole.clicks.begin(), whole.clicks.begin() + 4));
  for (int left = 3; left >= 1; --left) {
    SCOPED_TRACE(left);
    const Hint hint = FindHint(CurrentPosition(level));
    ASSERT_EQ(hint.result, SolveResult::Solved);
    ASSERT_TRUE(hint.move && hint.toSelect && hint.toSend);
    EXPECT_EQ(hint.movesLeft, left);
    EXPECT_EQ(*hint.toSelect, (merro::Click{hint.move->column, hint.move->row}));
    EXPECT_TRUE(IsBlock(level.grid.At(hint.toSelect->column, hint.toSelect->row)));
    host.solved = 0;
    Replay({*hint.toSelect, *hint.toSend});
    EXPECT_EQ(host.solved, left == 1 ? 1 : 0);
  }

  // After a wrong move no solution is left, and the hint says so.
  const Map kEaterInTheWay = {
      "#########",
      "#1..x..1#",
      "#.......#",
      "#########",
  };
  LoadMap(kEaterInTheWay);
  EXPECT_EQ(FindHint(CurrentPosition(level)).movesLeft, 2);
  Move({1, 1}, {8, 1});  // into the eater
  ASSERT_EQ(level.BlocksLeft, 1);
  const Hint none = FindHint(CurrentPosition(level));
  EXPECT_EQ(none.result, SolveResult::Unsolvable);
  EXPECT_FALSE(none.move);
  EXPECT_FALSE(none.toSelect);
  EXPECT_GT(none.positions, 1);
}

struct ToolRun {
  int status = -1;
  std::string out;
};

ToolRun Zot(const std::string& args) {
  ToolRun run;
  FILE* pipe = ::popen((std::string(MERRO_BIN_DIR) + "/zot " + args + " 2>/dev/null").c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
    run.out.append(buffer.data(), n);
  const int raw = ::pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

TEST(ZotSolve, PrintsTheResultAndASolutionThatZotPlayReplays) {
  TempDir dir;
  const std::string game = dir.Write(
      "game.zot", GameBytes({LevelRecord(RowsOf(kOneMove)), LevelRecord(RowsOf(kTwoMoves), 4),
                             LevelRecord(RowsOf(kRing)), LevelRecord(RowsOf(kWideOpen))}));
  const ToolRun two = Zot("solve " + game + " --level 2");
  EXPECT_EQ(two.status, 0);
  const Solution expected = Solve(StartOf(kTwoMoves));
  std::string clicks;
  for (const merro::Click& c : expected.clicks)
    clicks += " " + std::to_string(c.column) + "," + std::to_string(c.row);
  EXPECT_EQ(two.out, "level 2\nresult solved\nmoves 2\npositions " +
                         std::to_string(expected.positions) + "\nsolution" + clicks + "\n");
  const ToolRun replay = Zot("play " + game + " --level 2" + clicks);
  EXPECT_EQ(replay.status, 0);
  EXPECT_NE(replay.out.find("\nresult solved\n"), std::string::npos) << replay.out;

  EXPECT_EQ(Zot("solve " + game).out.substr(0, 30), "level 1\nresult solved\nmoves 1\n");

  const ToolRun ring = Zot("solve " + game + " --level 3");
  EXPECT_EQ(ring.status, 3);
  EXPECT_EQ(ring.out, "level 3\nresult unsolvable\npositions 1\n");

  const ToolRun limited = Zot("solve " + game + " --level 4 --max-positions 40");
  EXPECT_EQ(limited.status, 4);
  EXPECT_EQ(limited.out, "level 4\nresult unknown\npositions 40\n");
}

TEST(ZotSolve, RefusesWhatCannotBePlayed) {
  TempDir dir;
  const std::string game = dir.Write("game.zot", GameBytes({LevelRecord(RowsOf(kOneMove))}));
  const std::string junk = dir.WriteText("junk.zot", "not a game");
  for (const std::string& args : std::vector<std::string>{
           std::string("solve"), "solve " + dir.File("missing.zot"), "solve " + junk,
           "solve " + game + " --level 2", "solve " + game + " --level 0",
           "solve " + game + " --max-positions x", "solve " + game + " --level"}) {
    SCOPED_TRACE(args);
    const ToolRun run = Zot(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace merro
