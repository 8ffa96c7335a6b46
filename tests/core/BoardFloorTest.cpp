/*
 * Checks what a board derives from its rows at loading: the floor tiles filled in from the worker,
 * its size, which cells exist and where they are drawn. Cells appear as tags, row times 100 plus
 * column, so column 1 of row 2 is 201. The last test covers a board before its first load and the
 * boards that Load refuses.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "state/MetaInfo.h"

TEST(BoardFloor, FillVisitsBelowLeftRightAboveDepthFirst) {
  const Board board = MakeBoard({"   ", " @ ", "   "});
  // From 101 the fill goes down to 201, left to 200, up through 100 to 0, right along row 0 to 2,
  // then down through 102 to 202. Breadth first would give 201, 100, 102, 1 right after 101.
  EXPECT_EQ(board.GetFloorTags(), (std::vector<int>{101, 201, 200, 100, 0, 1, 2, 102, 202}));
}

TEST(BoardFloor, WallsStopTheFillButGetTilesThemselves) {
  const Board board = MakeBoard({" ##### ", " #@ $# ", " ##### "});
  EXPECT_TRUE(board.HasFloor({2, 1}));
  EXPECT_TRUE(board.HasFloor({4, 1}));   // under the box
  EXPECT_TRUE(board.HasFloor({1, 1}));   // boundary wall
  EXPECT_TRUE(board.HasFloor({2, 0}));   // wall above
  EXPECT_FALSE(board.HasFloor({1, 0}));  // corner wall, touching the region only diagonally
  EXPECT_FALSE(board.HasFloor({0, 1}));  // outside the outer walls
  EXPECT_FALSE(board.HasFloor({6, 1}));
}

TEST(BoardFloor, NoWorkerMeansNoFloorAndNoMoves) {
  Board board = MakeBoard({"#####", "# $.#", "#####"});
  EXPECT_EQ(board.GetWorkerTag(), -1);
  EXPECT_TRUE(board.GetFloorTags().empty());
  for (const char* move : {"r", "l", "t5051", "b5050"}) EXPECT_FALSE(board.ApplyMove(move));
  EXPECT_FALSE(board.UndoMove());
}

TEST(BoardFloor, UnequalRowsEndWhereTheyEnd) {
  const Board board = MakeBoard({"#####", "#@#", "#   #", "#####"});
  EXPECT_EQ(board.GetWidth(), 5);
  EXPECT_EQ(board.GetHeight(), 4);
  struct Case {
    Cell cell;
    bool exists;
  };
  // CheckAreaOut is true for a cell that exists. Row 1 has three cells, so (3, 1) does not exist
  // although the width, set by the longest row, is 5.
  const Case cases[] = {
      {{2, 1}, true}, {{3, 1}, false},  {{4, 1}, false}, {{4, 2}, true},
      {{0, 0}, true}, {{-1, 0}, false}, {{0, 4}, false}, {{5, 0}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(board.CheckAreaOut(c.cell), c.exists) << c.cell.x << "," << c.cell.y;
  }
}

TEST(BoardFloor, BlockPosPutsRowZeroOnTop) {
  const Board board = MakeBoard({"###", "#@#", "###"});
  const float tile = MetaInfo::GetInstance()->tileSize;
  // Heights count up from the bottom row: of 3 rows, row 0 lies at 3 - 1 - 0 = 2 tiles and row 2
  // at 0.
  const BoardPoint top = board.GetBlockPos({2, 0});
  EXPECT_FLOAT_EQ(top.x, 2 * tile);
  EXPECT_FLOAT_EQ(top.y, 2 * tile);
  EXPECT_FLOAT_EQ(board.GetBlockPos({0, 2}).y, 0.0f);
}

TEST(BoardFloor, LoadRefusesBoardsWhoseTagsWouldCollide) {
  Board board;
  // A board never loaded is empty and answers every question safely.
  EXPECT_FALSE(board.CheckAreaOut({0, 0}));
  EXPECT_FALSE(board.HasBlock({0, 0}));
  EXPECT_EQ(board.GetBoxIndex({0, 0}), -1);
  EXPECT_FALSE(board.ApplyMove("r"));
  EXPECT_TRUE(DrawBoard(board).empty());

  ASSERT_TRUE(board.Load(MapFileData{{"#@ $.#"}, "R"}));
  ASSERT_TRUE(board.ApplyMove("r"));
  const std::string before = Fingerprint(board);
  // With 100 cells in a row, (99, 0) would still be 99, but one more column would share tag 100
  // with (0, 1); the limit is 99 each way.
  EXPECT_FALSE(board.Load(MapFileData{{std::string(100, ' ')}, ""}));
  EXPECT_FALSE(board.Load(MapFileData{std::vector<std::string>(100, "@"), ""}));
  EXPECT_EQ(Fingerprint(board), before);  // a refused load keeps the board it had
  EXPECT_TRUE(board.Load(MapFileData{std::vector<std::string>(99, std::string(99, '@')), ""}));
}
