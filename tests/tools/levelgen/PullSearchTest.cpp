#include "PullSearch.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Solver.h"

namespace levelgen {
namespace {

// A room with three goals; the worker's cell only tells the maze where the room is.
const std::vector<std::string> kSolvedRoom = {
    "#########", "#@      #", "# # ##  #", "#   ..  #", "# ## .# #", "#       #", "#########",
};

std::vector<std::string> Draw(const Maze& maze, const Position& pos) {
  std::vector<std::string> rows = kSolvedRoom;
  maze.DrawPosition(pos, rows);
  return rows;
}

TEST(PullSearchTest, StartsAreFarLiveAndSolvable) {
  std::string error;
  auto solved = Maze::Parse(kSolvedRoom, &error);
  ASSERT_TRUE(solved) << error;
  struct Case {
    const char* name;
    PullLimits limits;
  };
  const Case cases[] = {{"whole layers", {100000, 1 << 30}}, {"thinned layers", {3000, 20}}};
  for (const Case& c : cases) {
    Rng rng(7);
    auto far = FindFarStart(*solved, rng, c.limits);
    ASSERT_TRUE(far) << c.name;
    EXPECT_EQ(far->start.boxes.Count(), 3) << c.name;
    EXPECT_FALSE(far->start.boxes.SubsetOf(solved->Goals())) << c.name;
    far->start.boxes.ForEach([&](int cell) { EXPECT_FALSE(solved->IsDead(cell)) << c.name; });

    auto maze = Maze::Parse(Draw(*solved, far->start), &error);
    ASSERT_TRUE(maze) << error;
    SolveResult r = Solve(*maze);
    ASSERT_EQ(r.status, SolveStatus::kSolved) << c.name;
    EXPECT_GE(r.pushes, far->bound) << c.name;
    EXPECT_GE(r.pushes, far->leastPushes) << c.name;
    // With whole layers the depth is the push-optimal count, which no solution undercuts.
    if (c.limits.beamWidth > 1000) {
      EXPECT_EQ(far->leastPushes, std::max(far->pulls, far->bound)) << c.name;
    }
  }
}

}  // namespace
}  // namespace levelgen
