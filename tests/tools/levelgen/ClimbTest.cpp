/*
 * Tests SolvedMaze on small layouts, then Climb, which alters a layout and returns it with its
 * maze and a far start. FindFarStart supplies the start each climb sets out from. The result is
 * then judged independently: the layout must still make a valid maze, and the solver must bear out
 * the push count.
 */
#include "Climb.h"

#include <gtest/gtest.h>

#include "Solver.h"

namespace levelgen {
namespace {

TEST(ClimbTest, SolvedMazeTakesOnlyOneClosedRoom) {
  struct Case {
    const char* name;
    std::vector<std::string> layout;
    bool valid;
  };
  // '~' marks a cell outside the walls; in the second case it touches the floor of its row, so the
  // room is open.
  const Case cases[] = {
      {"closed room", {"~#####", "##   #", "# .. #", "######"}, true},
      {"open to the outside", {"~#####", "~    #", "# .. #", "######"}, false},
      {"two rooms", {"#######", "# .#  #", "#  # .#", "#######"}, false},
      {"no floor to stand on", {"####", "#..#", "####"}, false},
  };
  for (const Case& c : cases) {
    auto maze = SolvedMaze(c.layout);
    EXPECT_EQ(maze.has_value(), c.valid) << c.name;
    if (maze) {
      EXPECT_EQ(maze->Goals().Count(), 2) << c.name;
    }
  }
}

TEST(ClimbTest, NeverComesBackNearerAndKeepsTheRoomInItsRows) {
  const std::vector<std::string> layout = {
      "#########", "#       #", "# # ##  #", "#   ..  #", "# ## .# #", "#       #", "#########",
  };
  auto maze = SolvedMaze(layout);
  ASSERT_TRUE(maze);
  PullLimits pull;
  pull.maxStates = 20000;
  int changed = 0;
  for (uint64_t seed : {1u, 2u, 3u}) {
    Rng rng(seed);
    auto far = FindFarStart(*maze, rng, pull);
    ASSERT_TRUE(far);
    ClimbLimits limits{40, 0, 1000};
    Climbed climbed = Climb({layout, *maze, *far}, rng, pull, limits);
    EXPECT_GE(climbed.far.leastPushes, far->leastPushes) << seed;
    // A climb that returned its input would pass the other checks, so changed layouts are counted
    // and at least one is demanded after the loop.
    changed += climbed.layout != layout;
    ASSERT_LE(climbed.layout.size(), layout.size()) << seed;
    EXPECT_LE(climbed.layout[0].size(), layout[0].size()) << seed;
    auto again = SolvedMaze(climbed.layout);
    ASSERT_TRUE(again) << seed;
    EXPECT_EQ(again->Goals().Count(), 3) << seed;

    // The start it found needs at least the pushes it claims.
    std::vector<std::string> rows = climbed.layout;
    for (std::string& row : rows)
      for (char& c : row)
        if (c == '~') c = ' ';
    climbed.maze.DrawPosition(climbed.far.start, rows);
    std::string error;
    auto start = Maze::Parse(rows, &error);
    ASSERT_TRUE(start) << error;
    SolveResult r = Solve(*start);
    ASSERT_EQ(r.status, SolveStatus::kSolved) << seed;
    // Not equality: Solve minimises moves first and pushes second, so its solution may use more
    // pushes than the least possible.
    EXPECT_GE(r.pushes, climbed.far.leastPushes) << seed;
  }
  EXPECT_GT(changed, 0) << "no change was ever kept";
}

}  // namespace
}  // namespace levelgen
