/*
 * Plays moves on small boards and checks the position, the history and the reported events after
 * applying, undoing and restarting. A table covers which moves are applied or refused; the tests
 * after it follow single moves through ApplyMove and UndoMove. Positions are tags, row times 100
 * plus column. Teleports and bombs carry a row offset and then a column offset from the worker,
 * each with 50 added.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace {

// One row of the table. The history covers the setup moves too and shows moves as the board
// records them, which can differ from what was asked.
struct MoveCase {
  const char* name;
  std::vector<std::string> rows;
  std::string setup;  // moves applied first, each must succeed
  std::string move;
  bool applied;
  std::string history;  // moveHistory afterwards
};

// The worker starts at (1, 1), tag 101, with two free cells to its right before the wall at column
// 4.
const std::vector<std::string> kCorridor = {"#####", "#@  #", "#####"};

// The case of a letter asks for nothing: the board records a capital if a box was pushed and a
// small letter if not. In "t5052" the row offset is 50 - 50 = 0 and the column offset 52 - 50 = 2,
// so the worker goes from 101 to 103; "b4950" aims one row up, at the wall (1, 0). A teleport
// needs no floor tile at its target, a walk does. An uncontrolled worker stops a pushed box but
// not the walking worker.
const MoveCase kMoveCases[] = {
    {"walk onto a plain cell", kCorridor, "", "r", true, "r"},
    {"walk into a wall", {"###", "#@#", "###"}, "", "u", false, ""},
    {"push asked where no box is", kCorridor, "", "R", true, "r"},
    {"walk asked before a box", {"#####", "#@$ #", "#####"}, "", "r", true, "R"},
    {"only the first move counts", kCorridor, "", "rr", true, "r"},
    {"push against a box", {"######", "#@$$ #", "######"}, "", "r", false, ""},
    {"push against a wall", {"####", "#@$#", "####"}, "", "R", false, ""},
    {"push past a short row's end", {"@$", "   "}, "", "r", false, ""},
    {"walk past a short row's end", {"  ", "@", "  "}, "", "r", false, ""},
    {"walk round a short row", {"  ", "@", "  "}, "u", "r", true, "ur"},
    {"walk onto a cell without a tile", {"#####", "#@#  ", "#####"}, "t5052", "r", false, "t5052"},
    {"letter outside the table", kCorridor, "", "x", false, ""},
    {"empty move", kCorridor, "", "", false, ""},
    {"cut-off item move", kCorridor, "", "t50", false, ""},
    {"item move with a letter in its digits", kCorridor, "", "t50a1", false, ""},
    {"teleport two cells", kCorridor, "", "t5052", true, "t5052"},
    {"teleport without a floor test", {"#####", "#@#  ", "#####"}, "", "t5053", true, "t5053"},
    {"teleport onto a wall", kCorridor, "", "t5150", false, ""},
    {"teleport onto a box", {"#@ $ #"}, "", "t5052", false, ""},
    {"teleport off the map", kCorridor, "", "t5090", false, ""},
    {"teleport in place", kCorridor, "", "t5050", true, "t5050"},
    {"bomb where no wall stands", {"     ", "#@  #"}, "", "b4950", false, ""},
    {"bomb the wall above", kCorridor, "", "b4950", true, "b4950"},
    {"bomb off the map", kCorridor, "", "b4050", false, ""},
    {"walk onto a bombed wall", kCorridor, "b4950", "u", true, "b4950u"},
    {"push onto a worker that is not controlled",
     {"######", "#@$@ #", "######"},
     "",
     "l",
     false,
     ""},
    {"walk onto a worker that is not controlled",
     {"#####", "#@ @#", "#####"},
     "l",
     "l",
     true,
     "ll"},
    {"map without a worker", {"#####", "#  $#", "#####"}, "", "r", false, ""},
};

}  // namespace

TEST(BoardMove, AppliesOrRefusesAsTheRulesSay) {
  for (const MoveCase& c : kMoveCases) {
    SCOPED_TRACE(c.name);
    Board board = MakeBoard(c.rows);
    for (const std::string& move : SplitMoves(c.setup)) ASSERT_TRUE(board.ApplyMove(move));
    const std::string before = Fingerprint(board);
    EXPECT_EQ(board.ApplyMove(c.move), c.applied);
    EXPECT_EQ(board.GetMoveHistory(), c.history);
    // A refused move must leave no trace, so the whole position is compared, not just the worker
    // and the history.
    if (!c.applied) {
      EXPECT_EQ(Fingerprint(board), before);
    }
  }
}

TEST(BoardMove, PushMovesBoxThenWorker) {
  Board board = MakeBoard({"######", "#@$. #", "######"});
  BoardChange change;
  ASSERT_TRUE(board.ApplyMove("r", &change));
  EXPECT_EQ(change.kind, MoveKind::kPush);
  EXPECT_FALSE(change.undo);
  // The box comes first in the list, from 102 to 103, and the worker then takes the cell it left,
  // from 101 to 102. Code that replays the events can rely on this order.
  ASSERT_EQ(change.eventCount, 2);
  EXPECT_EQ(change.events[0].type, BoardEventType::kBoxMoved);
  EXPECT_EQ(change.events[0].boxIndex, 0);
  EXPECT_EQ(change.events[0].fromTag, 102);
  EXPECT_EQ(change.events[0].tag, 103);
  EXPECT_EQ(change.events[1].type, BoardEventType::kWorkerMoved);
  EXPECT_EQ(change.events[1].fromTag, 101);
  EXPECT_EQ(change.events[1].tag, 102);
  EXPECT_EQ(board.GetBoxes(), std::vector<int>{103});
  EXPECT_EQ(board.GetWorkerTag(), 102);

  // The same change object is used again, so the undo has to replace the old events instead of
  // adding to them. The box is listed first here too: the list is not simply the forward one
  // reversed.
  ASSERT_TRUE(board.UndoMove(&change));
  EXPECT_TRUE(change.undo);
  ASSERT_EQ(change.eventCount, 2);
  EXPECT_EQ(change.events[0].type, BoardEventType::kBoxMoved);
  EXPECT_EQ(change.events[0].fromTag, 103);
  EXPECT_EQ(change.events[0].tag, 102);
  EXPECT_EQ(change.events[1].fromTag, 102);
  EXPECT_EQ(change.events[1].tag, 101);
  EXPECT_EQ(board.GetMoveHistory(), "");
}

TEST(BoardMove, BoxesOnGoalFollowThePushes) {
  struct Case {
    const char* name;
    std::string row;
    int start;
    int afterPush;
  };
  // The four pairs of start and target cell cover each way a push can change the count: up, down,
  // or not at all because both or neither are goals.
  const Case cases[] = {
      {"plain to goal", "#@$. #", 0, 1},
      {"goal to plain", "#@*  #", 1, 0},
      {"goal to goal", "#@*. #", 1, 1},
      {"plain to plain", "#@$  #", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board board = MakeBoard({c.row});
    EXPECT_EQ(board.GetBoxCount(), 1);
    EXPECT_EQ(board.GetBoxesOnGoal(), c.start);
    EXPECT_EQ(board.GetStartBoxesOnGoal(), c.start);
    ASSERT_TRUE(board.ApplyMove("R"));
    EXPECT_EQ(board.GetBoxesOnGoal(), c.afterPush);
    // With one box on the board, it is clear exactly when the count is 1.
    EXPECT_EQ(board.CheckGameClear(), c.afterPush == 1);
    ASSERT_TRUE(board.UndoMove());
    EXPECT_EQ(board.GetBoxesOnGoal(), c.start);
  }
}

TEST(BoardMove, ClearNeedsEveryBoxNotEveryGoal) {
  // A board is clear when the boxes on goals equal the boxes there are, so 0 of 0 passes. The
  // second board has one box on a goal and two goals left over; the third has one of two boxes
  // placed.
  EXPECT_TRUE(MakeBoard({"#@ #"}).CheckGameClear());    // no boxes at all
  EXPECT_TRUE(MakeBoard({"#@*..#"}).CheckGameClear());  // spare goals
  EXPECT_FALSE(MakeBoard({"#@*$.#"}).CheckGameClear());
}

TEST(BoardMove, BombOnAWallWithATileKeepsTheTileOnUndo) {
  Board board = MakeBoard({"######", "#@#  #", "######"});
  ASSERT_TRUE(board.HasFloor({2, 1}));  // the wall touches the region
  BoardChange change;
  ASSERT_TRUE(board.ApplyMove("b5051", &change));
  EXPECT_EQ(change.kind, MoveKind::kBomb);
  ASSERT_EQ(change.eventCount, 1);
  EXPECT_EQ(change.events[0].type, BoardEventType::kWallRemoved);
  EXPECT_EQ(change.events[0].tag, 102);
  // Only cells whose tile the bomb itself laid are listed as bombed. This wall had a tile from the
  // fill, so nothing is listed, and the undo knows by that to leave the tile in place.
  EXPECT_TRUE(board.GetBombedCells().empty());
  EXPECT_EQ(board.GetWorkerTag(), 101);  // the worker does not move

  // The bombed cell is floor now, but the region behind it never got tiles.
  EXPECT_TRUE(board.ApplyMove("r"));
  EXPECT_FALSE(board.ApplyMove("r"));
  // The refused step left no history entry, so this takes back the walk onto the bombed cell; the
  // next undo reaches the bomb.
  ASSERT_TRUE(board.UndoMove());

  ASSERT_TRUE(board.UndoMove(&change));
  EXPECT_TRUE(change.undo);
  ASSERT_EQ(change.eventCount, 1);
  EXPECT_EQ(change.events[0].type, BoardEventType::kWallAdded);
  EXPECT_TRUE(board.HasWall({2, 1}));
  EXPECT_TRUE(board.HasFloor({2, 1}));
}

TEST(BoardMove, BombOnAWallWithoutATileAddsOneAndUndoRemovesIt) {
  // (5, 1) is a wall beyond the worker's region: no tile.
  Board board = MakeBoard({"#######", "#@#  ##", "#######"});
  const std::string start = Fingerprint(board);
  ASSERT_FALSE(board.HasFloor({5, 1}));
  BoardChange change;
  // The target is column 1 + 4 = 5 of the worker's row, tag 105. Having no tile, it needs a second
  // event that adds one, or the worker could not walk there.
  ASSERT_TRUE(board.ApplyMove("b5054", &change));
  ASSERT_EQ(change.eventCount, 2);
  EXPECT_EQ(change.events[0].type, BoardEventType::kWallRemoved);
  EXPECT_EQ(change.events[1].type, BoardEventType::kTileAdded);
  EXPECT_EQ(change.events[1].tag, 105);
  EXPECT_EQ(board.GetBombedCells(), std::vector<int>{105});
  EXPECT_TRUE(board.HasFloor({5, 1}));
  EXPECT_FALSE(board.HasFloor({4, 1}));  // the fill stops at the bombed "#"

  ASSERT_TRUE(board.UndoMove(&change));
  // The events run backwards here: applying removed the wall and then added the tile, undoing
  // removes the tile and then puts the wall back.
  ASSERT_EQ(change.eventCount, 2);
  EXPECT_EQ(change.events[0].type, BoardEventType::kTileRemoved);
  EXPECT_EQ(change.events[1].type, BoardEventType::kWallAdded);
  EXPECT_EQ(Fingerprint(board), start);
}

TEST(BoardMove, TeleportUndoReturnsToAFarCell) {
  Board board = MakeBoard({"#######", "#@    #", "#     #", "#######"});
  BoardChange change;
  ASSERT_TRUE(board.ApplyMove("t5154", &change));
  EXPECT_EQ(change.kind, MoveKind::kTeleport);
  // The offsets are +1 row and +4 columns: 101 + 100 + 4 = 205. The undo subtracts the same
  // offsets in one step, whatever the distance.
  EXPECT_EQ(board.GetWorkerTag(), 205);
  ASSERT_TRUE(board.UndoMove(&change));
  EXPECT_EQ(change.kind, MoveKind::kTeleport);
  ASSERT_EQ(change.eventCount, 1);
  EXPECT_EQ(change.events[0].fromTag, 205);
  EXPECT_EQ(change.events[0].tag, 101);
  EXPECT_EQ(board.GetMoveHistory(), "");
}

TEST(BoardMove, UndoRefusals) {
  Board board = MakeBoard(kCorridor);
  EXPECT_FALSE(board.UndoMove());  // empty history

  // A worker that is not controlled blocks the way back like any sprite.
  Board crowded = MakeBoard({"######", "#@ @ #", "######"});
  ASSERT_TRUE(crowded.ApplyMove("l"));
  ASSERT_TRUE(crowded.ApplyMove("l"));  // onto the other worker's cell
  // The controlled worker started at 103, the later of the two, and has gone to 102, to 101 and
  // back to 102. Undoing this last step would put it on 101, where the other worker stands.
  // Walking there was allowed, going back there is not, and the refused undo must keep the history
  // entry.
  ASSERT_TRUE(crowded.ApplyMove("r"));
  const std::string before = Fingerprint(crowded);
  EXPECT_FALSE(crowded.UndoMove());
  EXPECT_EQ(Fingerprint(crowded), before);
}

TEST(BoardMove, LastWorkerInRowMajorOrderIsControlled) {
  Board board = MakeBoard({"#####", "#@  #", "# + #", "#####"});
  // "+" is a worker on a goal and counts like "@". Reading row by row, 202 comes after 101 and
  // takes control; the earlier worker stays on the board as an obstacle.
  EXPECT_EQ(board.GetWorkerTag(), 202);
  EXPECT_EQ(board.GetOtherWorkers(), std::vector<int>{101});
  EXPECT_TRUE(board.HasBlock({1, 1}));
  // The floor fill starts from the controlled worker too.
  EXPECT_EQ(board.GetFloorTags().front(), 202);
}

TEST(BoardMove, RestartGoesBackToTheStart) {
  Board board = MakeBoard({"#######", "#@$. ##", "#######"});
  const std::string start = Fingerprint(board);
  ASSERT_TRUE(board.ApplyMove("R"));
  // The push left the worker at 102, so the bomb hits 102 + 4 = 106. With the teleport after it, a
  // moved box, a removed wall, an added tile and a displaced worker all have to be reset at once.
  ASSERT_TRUE(board.ApplyMove("b5054"));  // a wall without a tile
  ASSERT_TRUE(board.ApplyMove("t5052"));
  ASSERT_EQ(board.GetBombedCells(), std::vector<int>{106});
  board.Restart();
  EXPECT_EQ(Fingerprint(board), start);
}
