#include "Maze.h"

#include <gtest/gtest.h>

namespace levelgen {
namespace {

struct BadMap {
  const char* name;
  std::vector<std::string> rows;
  const char* error;
};

TEST(MazeTest, RejectsMapsThatAreNotOneClosedRoom) {
  const BadMap cases[] = {
      {"no worker", {"#####", "#$. #", "#####"}, "expected one worker, found 0"},
      {"two workers", {"#####", "#@$.@#", "######"}, "expected one worker, found 2"},
      {"gap in the wall", {"#####", "#@$. ", "#####"}, "the worker's room is not closed by walls"},
      // The row below is short: the cell under the worker does not exist.
      {"short row", {"#####", "#@$.#", "#", "#####"}, "the worker's room is not closed by walls"},
  };
  for (const BadMap& c : cases) {
    std::string error;
    EXPECT_FALSE(Maze::Parse(c.rows, &error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

TEST(MazeTest, NumbersTheRoomAndFindsDeadCells) {
  std::string error;
  auto maze = Maze::Parse({"######", "#@ $.#", "#    #", "######"}, &error);
  ASSERT_TRUE(maze) << error;
  EXPECT_EQ(maze->CellCount(), 8);
  EXPECT_EQ(maze->Start().worker, maze->CellAt(1, 1));
  EXPECT_TRUE(maze->Start().boxes.Has(maze->CellAt(3, 1)));
  EXPECT_TRUE(maze->Goals().Has(maze->CellAt(4, 1)));
  // Corners off the goal are dead; a box along the top wall can still slide onto the goal.
  EXPECT_TRUE(maze->IsDead(maze->CellAt(1, 1)));
  EXPECT_TRUE(maze->IsDead(maze->CellAt(1, 2)));
  EXPECT_TRUE(maze->IsDead(maze->CellAt(3, 2)));  // bottom wall, goal not in that row
  EXPECT_FALSE(maze->IsDead(maze->CellAt(2, 1)));
  EXPECT_FALSE(maze->IsDead(maze->CellAt(4, 1)));
  EXPECT_EQ(maze->PushDistance(0, maze->CellAt(2, 1), maze->Side(maze->CellAt(2, 1), 0)), 2);
  EXPECT_EQ(maze->WalkPath(maze->Start().boxes, maze->CellAt(1, 1), maze->CellAt(4, 2)), "drrr");
}

TEST(MazeTest, PushDistancesDependOnTheWorkersSide) {
  std::string error;
  // A corridor: the box only goes left, and only with the worker on its right.
  auto maze = Maze::Parse({"#######", "#. $ @#", "#######"}, &error);
  ASSERT_TRUE(maze) << error;
  int box = maze->CellAt(3, 1), left = maze->CellAt(2, 1), right = maze->CellAt(4, 1);
  EXPECT_NE(maze->Side(box, left), maze->Side(box, right));
  EXPECT_EQ(maze->Side(box, right), maze->Side(box, maze->CellAt(5, 1)));
  EXPECT_EQ(maze->PushDistance(0, box, maze->Side(box, right)), 2);
  EXPECT_EQ(maze->PushDistance(0, box, maze->Side(box, left)), kUnreachable);
  EXPECT_FALSE(maze->IsDead(box));
  EXPECT_TRUE(maze->IsDead(maze->CellAt(5, 1)));
}

}  // namespace
}  // namespace levelgen
