#include "Solver.h"

#include <gtest/gtest.h>

#include <map>
#include <queue>

#include "Candidate.h"
#include "GroupMoves.h"
#include "PullSearch.h"
#include "RoomBuilder.h"
#include "TextFile.h"
#include "core/Board.h"
#include "core/MapFile.h"
#include "core/MoveNotation.h"

namespace levelgen {
namespace {

const std::string kRoot = TEVALON_SOURCE_DIR;

// Reference: Dijkstra over single steps with cost (moves, pushes), no pruning at all.
std::pair<int, int> BruteForce(const Maze& maze) {
  using Key = std::pair<std::pair<uint64_t, uint64_t>, int>;
  using Cost = std::pair<int, int>;
  std::map<Key, Cost> best;
  // std::greater puts the smallest cost on top. The pair compares moves first, so pushes only
  // decide between routes of equal length.
  std::priority_queue<std::pair<Cost, Key>, std::vector<std::pair<Cost, Key>>, std::greater<>> open;
  auto key = [](const BoxSet& b, int w) { return Key{{b.lo, b.hi}, w}; };
  open.push({{0, 0}, key(maze.Start().boxes, maze.Start().worker)});
  best[open.top().second] = {0, 0};
  while (!open.empty()) {
    auto [cost, k] = open.top();
    open.pop();
    // A state is queued again when a cheaper way to it turns up; its older, dearer entry is
    // dropped here.
    if (best[k] < cost) continue;
    BoxSet boxes{k.first.first, k.first.second};
    // The goal test waits until a state is popped. By then no cheaper state is left in the queue,
    // so the first hit is the optimum.
    if (boxes.SubsetOf(maze.Goals())) return cost;
    for (int d = 0; d < kDirCount; ++d) {
      int next = maze.Next(k.second, d);
      if (next < 0) continue;
      BoxSet nb = boxes;
      Cost nc{cost.first + 1, cost.second};
      if (boxes.Has(next)) {
        int beyond = maze.Next(next, d);
        if (beyond < 0 || boxes.Has(beyond)) continue;
        nb.Remove(next);
        nb.Add(beyond);
        ++nc.second;
      }
      Key nk = key(nb, next);
      auto it = best.find(nk);
      // Equal costs are dropped too, so a state is queued again only for a real gain and the
      // search ends.
      if (it != best.end() && it->second <= nc) continue;
      best[nk] = nc;
      open.push({nc, nk});
    }
  }
  return {-1, -1};
}

std::string Draw(const Maze& maze, const std::vector<std::string>& room, const Position& pos) {
  std::vector<std::string> rows = room;
  maze.DrawPosition(pos, rows);
  std::string text;
  // The last row gets a newline as well, which the caller relies on when it splits the text back
  // into rows.
  for (const std::string& r : rows) text += r + "\n";
  return text;
}

// Small random stages from the generator's own pieces, each solved both ways.
TEST(SolverTest, MatchesExhaustiveSearchOnSmallStages) {
  int compared = 0;
  for (uint64_t seed = 1; compared < 40 && seed < 400; ++seed) {
    Rng rng(seed);
    RoomShape shape{3, 5, 2, 10, 6};
    std::vector<std::string> room = BuildRoom(rng, shape);
    if (room.empty()) continue;
    // Goals on the first floor cells, the worker on the last; the pull search scrambles the boxes.
    int boxes = 1 + static_cast<int>(seed % 3), placed = 0;
    std::pair<int, int> last{-1, -1};
    for (int y = 0; y < static_cast<int>(room.size()); ++y)
      for (int x = 0; x < static_cast<int>(room[y].size()); ++x) {
        if (room[y][x] == '~')
          room[y][x] = ' ';
        else if (room[y][x] == ' ' && placed < boxes)
          room[y][x] = '.', ++placed;
        else if (room[y][x] == ' ')
          last = {x, y};
      }
    if (last.first < 0) continue;
    room[last.second][last.first] = '@';
    std::string error;
    auto solved = Maze::Parse(room, &error);
    ASSERT_TRUE(solved) << error;
    PullLimits exhaustive;
    exhaustive.maxStates = 2000;
    auto far = FindFarStart(*solved, rng, exhaustive);
    if (!far) continue;
    room[last.second][last.first] = ' ';
    std::string text = Draw(*solved, room, far->start);
    std::vector<std::string> rows;
    for (size_t p = 0, q; (q = text.find('\n', p)) != std::string::npos; p = q + 1)
      rows.push_back(text.substr(p, q - p));
    auto maze = Maze::Parse(rows, &error);
    ASSERT_TRUE(maze) << error;

    const std::pair<int, int> best = BruteForce(*maze);
    // With every box in one group the table's figure is the optimum itself.
    GroupMoves groups(*maze, maze->Start().boxes.Count());
    int cells[GroupMoves::kMaxGroup], count = 0;
    maze->Start().boxes.ForEach([&](int c) { cells[count++] = c; });
    EXPECT_EQ(groups(cells, maze->Start().worker), best.first) << text;
    // Single-box groups leave the search most to do.
    SolveLimits single;
    single.groupBytes = 0;
    SolveResult alone = Solve(*maze, single);
    EXPECT_EQ(std::make_pair(alone.moves, alone.pushes), best) << text;

    SolveResult r = Solve(*maze);
    ASSERT_EQ(r.status, SolveStatus::kSolved) << text;
    EXPECT_EQ(std::make_pair(r.moves, r.pushes), best) << text;
    EXPECT_GE(r.pushes, far->pulls) << text;

    // The solution is legal for the game's own rules and clears the board.
    Board board;
    ASSERT_TRUE(board.Load(MapFileData{rows, r.solution}));
    for (const std::string& move : SplitMoves(r.solution))
      ASSERT_TRUE(board.ApplyMove(move)) << text;
    EXPECT_TRUE(board.CheckGameClear()) << text;
    EXPECT_EQ(board.GetMoveHistory(), r.solution);
    EXPECT_EQ(GetMoveCount(r.solution), r.moves);
    ++compared;
  }
  EXPECT_EQ(compared, 40);
}

TEST(SolverTest, ReportsNoSolution) {
  const std::vector<std::vector<std::string>> cases = {
      // The lower box starts in a corner, off the goals.
      {"######", "#@ ..#", "# $  #", "#$   #", "######"},
      // Either box alone could reach a goal, but the worker cannot push two in a row.
      {"#######", "#@$$..#", "#######"},
  };
  for (const auto& rows : cases) {
    std::string error;
    auto maze = Maze::Parse(rows, &error);
    ASSERT_TRUE(maze) << error;
    EXPECT_EQ(Solve(*maze).status, SolveStatus::kNoSolution) << rows[1];
  }
}

// The limit covers the whole proof (the benchmark proves this stage in full), and a limit too
// small leaves the stage unproven, not wrongly solved.
TEST(SolverTest, StaysWithinTheMemoryLimit) {
  auto bytes = ReadTextFile(kRoot + "/tests/tools/levelgen/hard-proofs/859.json");
  ASSERT_TRUE(bytes);
  std::string error;
  auto data = ParseMapFile(*bytes, &error);
  ASSERT_TRUE(data) << error;
  auto maze = Maze::Parse(data->rows, &error);
  ASSERT_TRUE(maze) << error;
  for (size_t limit : {size_t{64} << 10, size_t{1} << 20, size_t{8} << 20}) {
    SolveLimits tight;
    tight.memoryBytes = limit;
    SolveResult r = Solve(*maze, tight);
    EXPECT_EQ(r.status, SolveStatus::kLimitReached) << limit;
    EXPECT_LE(r.peakBytes, limit);
  }
}

TEST(SolverTest, CountsBoxChangesAndTurns) {
  // Each step is a box and a direction. The first box counts as a change, so boxes 0, 0, 1 give 2.
  // Below, box 0 goes in direction 3 and later in 1, which is a turn although box 1 moves in
  // between.
  const std::vector<PushStep> straight = {{0, 3}, {0, 3}, {1, 3}};
  const std::vector<PushStep> turning = {{0, 3}, {1, 1}, {0, 1}};
  EXPECT_EQ(CountBoxChanges(straight), 2);
  EXPECT_FALSE(HasBoxTurn(straight));
  EXPECT_EQ(CountBoxChanges(turning), 3);
  EXPECT_TRUE(HasBoxTurn(turning));
}

}  // namespace
}  // namespace levelgen
