#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "core/MapFile.h"
#include "core/StarRating.h"

// Replays the reference solution of every shipped stage through the core: each move must be
// legal, the last must clear the board, and undoing all of them must give the start back.
TEST(StageFiles, EverySolutionClearsItsStageAndUndoesToTheStart) {
  int stages = 0;
  for (int number = 1;; ++number) {
    const std::string path = std::string(TEVALON_SOURCE_DIR) + "/assets/mapData/mapData" +
                             std::to_string(number) + ".json";
    std::ifstream file(path, std::ios::binary);
    if (!file) break;
    SCOPED_TRACE(path);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    std::string error;
    const auto data = ParseMapFile(bytes.str(), &error);
    ASSERT_NE(data, nullptr) << error;
    Board board;
    ASSERT_TRUE(board.Load(*data));
    const std::string start = Fingerprint(board);
    const std::string& solution = board.GetSolution();
    for (const std::string& move : SplitMoves(solution)) ASSERT_TRUE(board.ApplyMove(move)) << move;
    EXPECT_EQ(board.GetMoveHistory(), solution);  // solutions are written case-correct
    EXPECT_TRUE(board.CheckGameClear());
    EXPECT_EQ(board.GetBoxesOnGoal(), board.GetBoxCount());
    EXPECT_EQ(GetStarCount(solution, solution), 3);
    while (board.UndoMove()) {
    }
    EXPECT_EQ(Fingerprint(board), start);
    ++stages;
  }
  if (stages == 0) GTEST_SKIP() << "no stage files in assets/mapData yet";
}
