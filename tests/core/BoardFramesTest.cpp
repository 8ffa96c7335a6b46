/*
 * Checks how image names are picked for floor, walls and boxes. Floor goes by whether column plus
 * row is even, a wall by a mask of its wall neighbours and by whether its cell has a floor tile,
 * and a box by whether it stands on a goal at that moment.
 */
#include "core/BoardFrames.h"

#include <gtest/gtest.h>

#include "BoardFixture.h"

TEST(BoardFrames, FloorTilesMakeACheckerboard) {
  EXPECT_EQ(GetFloorFrameName({0, 0}), "tile/tile00.webp");
  EXPECT_EQ(GetFloorFrameName({1, 0}), "tile/tile01.webp");
  EXPECT_EQ(GetFloorFrameName({1, 1}), "tile/tile00.webp");
  EXPECT_EQ(GetFloorFrameName({4, 7}), "tile/tile01.webp");
}

TEST(BoardFrames, WallMaskCountsWallNeighboursOfTheMap) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    Cell wall;
    int mask;
  };
  // The mask adds 1 for a wall on the right, 2 below, 4 on the left and 8 above; the T-junction
  // has right, left and above, 1 + 4 + 8 = 13. A cell past the end of a short row adds nothing.
  const Case cases[] = {
      {"free-standing", {"@  ", " # ", "   "}, {1, 1}, 0},
      {"middle of a horizontal run", {"###", "@  "}, {1, 0}, 5},
      {"T-junction open below", {" # ", "###", "@  "}, {1, 1}, 13},
      {"a short row has no right neighbour", {"@ ##", "##", "####"}, {1, 1}, 6},
      {"cross", {"@#  ", "###", " #"}, {1, 1}, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Board board = MakeBoard(c.rows);
    EXPECT_EQ(GetWallMask(board, c.wall), c.mask);
  }
}

TEST(BoardFrames, WallSideDependsOnItsTile) {
  const Board board = MakeBoard({"#####", "#@ ##", "#####"});
  EXPECT_EQ(GetWallFrameName(board, {3, 1}), "tile/in/land11.webp");   // borders the region
  EXPECT_EQ(GetWallFrameName(board, {4, 1}), "tile/out/land14.webp");  // one cell further out
}

TEST(BoardFrames, WallKeepsItsMaskWhenANeighbourIsBombed) {
  Board board = MakeBoard({"#####", "#@ ##", "#####"});
  ASSERT_TRUE(board.ApplyMove("b5052"));
  // The bomb removed (3, 1), the left neighbour. Counting the walls still standing would give 8 +
  // 2 = 10; the mask stays 14 because it comes from the map as loaded.
  EXPECT_EQ(GetWallFrameName(board, {4, 1}), "tile/out/land14.webp");
}

TEST(BoardFrames, BoxFrameFollowsTheGoals) {
  Board board = MakeBoard({"#@$.  #"});
  EXPECT_STREQ(GetBoxFrameName(board, GetTagCell(board.GetBoxes()[0])), "ingame_box_normal.webp");
  ASSERT_TRUE(board.ApplyMove("r"));
  EXPECT_STREQ(GetBoxFrameName(board, GetTagCell(board.GetBoxes()[0])), "ingame_box_goal.webp");
  ASSERT_TRUE(board.ApplyMove("r"));
  EXPECT_STREQ(GetBoxFrameName(board, GetTagCell(board.GetBoxes()[0])), "ingame_box_normal.webp");
}
