// The hint's playback on a board alone: what it plays, where it stops, and how far it goes.
#include <gtest/gtest.h>

#include "core/Board.h"
#include "scene/HintPlayer.h"

namespace {

// The test room of the scene suites: worker at (3,4), boxes at (3,3) and (6,6).
const std::vector<std::string> kRoom = {"##########", "#        #", "#  .     #", "#  $     #",
                                        "#  @     #", "#        #", "#     $. #", "##########"};
constexpr const char* kRoomSolution = "UddrrdR";

// Moves apply at once, with no sprites to follow them.
class BoardOnly : public PlaybackTarget {
 public:
  explicit BoardOnly(std::string solution, const std::vector<std::string>& rows = kRoom) {
    EXPECT_TRUE(board.Load(MapFileData{rows, std::move(solution)}));
  }
  const Board& GetBoard() const override { return board; }
  bool PlayerAction(const std::string& move, bool) override { return board.ApplyMove(move); }
  bool PlayerUndo(bool) override { return board.UndoMove(); }
  void SetBlock() override {
    ++resets;
    board.SetBlock();
  }

  Board board;
  int resets = 0;
};

}  // namespace

TEST(HintPlayer, FastForwardDropsTheOwnMovesOnceAndPlaysTheWholeSolution) {
  BoardOnly target(kRoomSolution);
  ASSERT_TRUE(target.PlayerAction("r", true));
  HintPlayer hint;
  hint.Start(kRoomSolution, 1);
  EXPECT_TRUE(hint.FastForward(target));
  EXPECT_EQ(target.board.GetMoveHistory(), kRoomSolution);
  EXPECT_EQ(hint.GetReplayStep(), 7);
  EXPECT_EQ(target.resets, 1);
}

// A solution the board refuses, or records in other letters, ends the fast-forward where it
// strays instead of hanging the game.
TEST(HintPlayer, ADamagedSolutionStopsTheFastForward) {
  struct Case {
    const char* solution;
    const char* history;  // where it stops
    int resets;
  };
  const std::vector<std::string> line = {"#####", "#@$.#", "#   #", "#####"};
  for (const Case& c : {Case{"dlR", "d", 0}, Case{"rr", "R", 1}}) {
    SCOPED_TRACE(c.solution);
    BoardOnly target(c.solution, line);
    HintPlayer hint;
    hint.Start(c.solution, 0);
    hint.FastForward(target);
    EXPECT_EQ(target.board.GetMoveHistory(), c.history);
    EXPECT_EQ(target.resets, c.resets);
  }
}

TEST(HintPlayer, BringsTheBoardToTheReplayStepEitherWay) {
  BoardOnly target(kRoomSolution);
  HintPlayer hint;
  hint.SetPlaybackMoves(kRoomSolution);
  hint.SetReplayStep(5);
  hint.BringBoardToReplayStep(target);
  EXPECT_EQ(target.board.GetMoveHistory(), "Uddrr");
  hint.SetReplayStep(2);
  hint.BringBoardToReplayStep(target);
  EXPECT_EQ(target.board.GetMoveHistory(), "Ud");
  EXPECT_EQ(target.resets, 0);

  // Moves that are not the playback's are taken back to the start first.
  ASSERT_TRUE(target.PlayerAction("l", true));
  hint.SetReplayStep(4);
  hint.BringBoardToReplayStep(target);
  EXPECT_EQ(target.board.GetMoveHistory(), "Uddr");
  EXPECT_EQ(target.resets, 1);
}

// Steps count moves, not letters: a teleport is one.
TEST(HintPlayer, SeekingKeepsTheStepWithinThePlaybackMoves) {
  HintPlayer hint;
  hint.SetPlaybackMoves("rt4853R");
  for (auto [seek, step] : {std::pair{-1, 0}, {2, 2}, {3, 3}, {5, 3}}) {
    hint.SeekReplayStep(seek);
    EXPECT_EQ(hint.GetReplayStep(), step) << seek;
  }
}

TEST(HintPlayer, AutoplayStartsOverFromOwnMovesAndWaitsAtTheEnd) {
  BoardOnly target(kRoomSolution);
  ASSERT_TRUE(target.PlayerAction("r", true));
  HintPlayer hint;
  hint.Start(kRoomSolution, 1);
  EXPECT_TRUE(hint.AutoplayStep(target));
  EXPECT_EQ(target.board.GetMoveHistory(), "");
  EXPECT_EQ(hint.GetReplayStep(), 0);
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(hint.AutoplayStep(target));
  EXPECT_EQ(target.board.GetMoveHistory(), kRoomSolution);
  EXPECT_EQ(hint.GetReplayStep(), 7);
  EXPECT_FALSE(hint.AutoplayStep(target));
  EXPECT_EQ(hint.GetReplayStep(), 7);
}
