/*
 * Plays random moves on one board, keeps a fingerprint of each position reached, then undoes the
 * moves one by one and compares against those fingerprints from the newest to the oldest. Along
 * the way the board's count of boxes on goals is checked against a fresh count.
 */
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace {

const std::vector<std::string> kWarehouse = {
    "  ########  ",  //
    "  #  .   #  ",  //
    "###$##$# ###",  //
    "#   .  $ . #",  //
    "# $ @ .  # #",  //
    "### ### $ ##",  //
    "  #  *  #   ",  //
    "  ########  ",
};

std::string RandomMove(std::mt19937& random) {
  const int kind = std::uniform_int_distribution<int>(0, 9)(random);
  if (kind < 8) return std::string(1, "udlrUDLR"[kind]);
  // Offsets are drawn without looking at the board, so many moves are refused. The reach of 5 or 3
  // keeps offset plus 50 within 45 .. 55, two digits.
  const int reach = kind == 8 ? 5 : 3;
  std::uniform_int_distribution<int> offset(-reach, reach);
  char move[32];
  std::snprintf(move, sizeof move, "%c%02d%02d", kind == 8 ? 't' : 'b', offset(random) + 50,
                offset(random) + 50);
  return move;
}

int CountBoxesOnGoals(const Board& board) {
  int count = 0;
  for (int tag : board.GetBoxes()) count += board.IsGoal(GetTagCell(tag)) ? 1 : 0;
  return count;
}

}  // namespace

// Every undo must give back exactly the position before its move, and undoing the whole
// history must give back the start.
TEST(BoardRoundTrip, RandomPlayUndoesToTheStart) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    Board board = MakeBoard(kWarehouse);
    std::vector<std::string> positions = {Fingerprint(board)};
    for (int attempt = 0; attempt < 1500; ++attempt) {
      if (!board.ApplyMove(RandomMove(random))) continue;
      ASSERT_EQ(board.GetBoxesOnGoal(), CountBoxesOnGoals(board));
      positions.push_back(Fingerprint(board));
    }
    // Guards against a run in which nearly all moves were refused and the undo loop had little to
    // check.
    ASSERT_GT(positions.size(), 100u);
    // The last fingerprint is the current position, which no undo returns to. After three moves P0
    // .. P3 are stored; without P3 the undos must yield P2, P1, P0 and leave the list empty.
    positions.pop_back();
    while (board.UndoMove()) {
      ASSERT_FALSE(positions.empty());
      ASSERT_EQ(Fingerprint(board), positions.back());
      positions.pop_back();
    }
    EXPECT_TRUE(positions.empty());
    EXPECT_EQ(board.GetMoveHistory(), "");
  }
}
