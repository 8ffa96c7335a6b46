/*
 * Draws small rooms, parses each into a Maze and asks IsFreezeDeadlock about one box in it. The
 * boxes passed are the ones drawn, so each drawing shows the room after the push.
 */
#include "Deadlock.h"

#include <gtest/gtest.h>

namespace levelgen {
namespace {

struct FreezeCase {
  const char* name;
  std::vector<std::string> rows;
  // Column and row in rows, both from 0: 3, 1 in the first case is the right box of the pair.
  int x, y;  // the box just pushed
  bool deadlock;
};

// A stuck group is a deadlock only if some box in it is off a goal: "**" on the wall passes, "*$"
// does not.
TEST(DeadlockTest, FindsFrozenGroupsOffGoals) {
  const FreezeCase cases[] = {
      {"two boxes side by side on a wall",
       {"#######", "# $$  #", "#    .#", "#@   .#", "#######"},
       3,
       1,
       true},
      {"the same pair on goals",
       {"#######", "# **  #", "#     #", "#@    #", "#######"},
       3,
       1,
       false},
      {"one of the pair on a goal",
       {"#######", "# *$  #", "#    .#", "#@    #", "#######"},
       3,
       1,
       true},
      {"square of four",
       {"#######", "#     #", "# $$ .#", "# $$..#", "#@   .#", "#######"},
       3,
       3,
       true},
      {"a box free to slide along the wall",
       {"#######", "# $  .#", "#     #", "#@    #", "#######"},
       2,
       1,
       false},
      {"stacked in the open", {"#######", "#  $  #", "#  $ .#", "#@   .#", "#######"}, 3, 2, false},
  };
  for (const FreezeCase& c : cases) {
    std::string error;
    auto maze = Maze::Parse(c.rows, &error);
    ASSERT_TRUE(maze) << c.name << ": " << error;
    EXPECT_EQ(IsFreezeDeadlock(*maze, maze->Start().boxes, maze->CellAt(c.x, c.y)), c.deadlock)
        << c.name;
  }
}

}  // namespace
}  // namespace levelgen
