/*
 * Makes one stage attempt from a seed, running the checks in order so that the first one failed
 * gives the verdict. A room is built and given goals, a far start is found by pulling from the
 * solved position, and Climb may rework the layout. The position is then drawn as text, and
 * ProveStage solves that text afresh, so the recorded figures come from the drawing that is kept.
 * The solver runs only after the checks that need no solution.
 */
#include "Candidate.h"

#include <algorithm>
#include <cstdlib>

#include "Climb.h"
#include "Maze.h"
#include "PullSearch.h"
#include "Rng.h"
#include "Solver.h"

namespace levelgen {

namespace {

// Room rows with the position drawn in; outside cells become spaces and trailing ones go.
std::vector<std::string> DrawStage(const std::vector<std::string>& room, const Maze& maze,
                                   const Position& pos) {
  std::vector<std::string> rows = room;
  for (std::string& row : rows) std::replace(row.begin(), row.end(), '~', ' ');
  maze.DrawPosition(pos, rows);
  // For a row of spaces only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // row is emptied.
  for (std::string& row : rows) row.erase(row.find_last_not_of(' ') + 1);
  return rows;
}

// Goals either scattered over the room or gathered in one storage area.
std::vector<std::pair<int, int>> PickGoals(Rng& rng, const std::vector<std::pair<int, int>>& floor,
                                           int count, bool gathered) {
  std::vector<std::pair<int, int>> pool = floor;
  if (gathered) {
    // The pool must hold at least one cell here, or the range of the draw would be 0 to -1.
    std::pair<int, int> centre = pool[rng.Uniform(0, static_cast<int>(pool.size()) - 1)];
    auto far = [&](const std::pair<int, int>& p) {
      return std::abs(p.first - centre.first) + std::abs(p.second - centre.second);
    };
    // Many cells share a distance. A stable sort keeps those in floor order, so the same draws
    // lead to the same goals.
    std::stable_sort(pool.begin(), pool.end(), [&](auto& a, auto& b) { return far(a) < far(b); });
    // Half as many cells again as goals leaves some variety in the area: 4 goals are drawn from
    // the 6 nearest cells.
    pool.resize(std::min<size_t>(pool.size(), count + count / 2));
  }
  std::vector<std::pair<int, int>> goals;
  // Drawn cells leave the pool, so no two goals coincide. A pool that runs out gives fewer goals
  // than asked for.
  while (static_cast<int>(goals.size()) < count && !pool.empty()) {
    int i = rng.Uniform(0, static_cast<int>(pool.size()) - 1);
    goals.push_back(pool[i]);
    pool.erase(pool.begin() + i);
  }
  return goals;
}

}  // namespace

// Writes to *stage only once the solver has succeeded, so a failure leaves it as it was. The seed
// and the stage number are left for the callers to fill in.
bool ProveStage(const std::vector<std::string>& rows, size_t memoryBytes, Stage* stage) {
  std::string error;
  auto maze = Maze::Parse(rows, &error);
  if (!maze) return false;
  SolveLimits limits;
  limits.memoryBytes = memoryBytes;
  SolveResult r = Solve(*maze, limits);
  if (r.status != SolveStatus::kSolved) return false;
  stage->rows = rows;
  stage->solution = r.solution;
  stage->figures.height = static_cast<int>(rows.size());
  stage->figures.width = 0;
  // Rows may differ in length because trailing spaces are cut, so the width is that of the
  // longest.
  for (const std::string& row : rows)
    stage->figures.width = std::max(stage->figures.width, static_cast<int>(row.size()));
  stage->figures.boxes = maze->TotalBoxes();
  stage->figures.moves = r.moves;
  stage->figures.pushes = r.pushes;
  stage->figures.boxChanges = CountBoxChanges(r.steps);
  stage->hasTurn = HasBoxTurn(r.steps);
  stage->figures.expanded = r.expanded;
  stage->figures.proven = true;
  stage->proofSeconds = r.seconds;
  stage->proofBytes = r.peakBytes;
  return true;
}

const char* VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::kAccepted:
      return "accepted";
    case Verdict::kNoRoom:
      return "no usable room";
    case Verdict::kNoStart:
      return "no box movable";
    case Verdict::kUnproven:
      return "not proven within the memory limit";
    case Verdict::kOutOfRange:
      return "solution length outside the plan";
    case Verdict::kNoTurn:
      return "no box pushed two ways";
    case Verdict::kTooNear:
      return "start too near the goals";
  }
  return "?";
}

// One Rng feeds the room, the goals, the search and the climb in turn. Adding, removing or
// reordering a draw therefore changes what existing seeds produce.
Candidate MakeCandidate(const StagePlan& plan, uint64_t seed) {
  Rng rng(seed);
  std::vector<std::string> room = BuildRoom(rng, plan.shape);
  if (room.empty() || static_cast<int>(room.size()) > kMaxSide ||
      static_cast<int>(room[0].size()) > kMaxSide)
    return {Verdict::kNoRoom, {}};

  std::vector<std::pair<int, int>> floor;
  for (int y = 0; y < static_cast<int>(room.size()); ++y)
    for (int x = 0; x < static_cast<int>(room[y].size()); ++x)
      if (room[y][x] == ' ') floor.push_back({x, y});
  int boxes = rng.Uniform(plan.minBoxes, plan.maxBoxes);
  // At least three floor cells per box: 5 boxes need 15 cells. Climb holds its changes to the same
  // ratio.
  if (static_cast<int>(floor.size()) < boxes * 3) return {Verdict::kNoRoom, {}};

  std::vector<std::string> layout = room;
  for (auto [x, y] : PickGoals(rng, floor, boxes, rng.Chance(40))) layout[y][x] = '.';
  auto maze = SolvedMaze(layout);
  if (!maze) return {Verdict::kNoRoom, {}};
  auto found = FindFarStart(*maze, rng, plan.pull);
  if (!found) return {Verdict::kNoStart, {}};
  Climbed climbed = Climb({layout, *maze, *found}, rng, plan.pull, plan.climb);
  const PullResult* far = &climbed.far;
  // Layout and maze are replaced together, because the start found by the climb refers to cells of
  // the climbed maze. Drawing it over the earlier room would mix two layouts.
  room = climbed.layout;
  maze = climbed.maze;

  // Tested before the proof, which saves a solver run on a start already known to be too near.
  if (far->leastPushes < plan.minPushes) return {Verdict::kTooNear, {}};
  Stage stage;
  if (!ProveStage(DrawStage(room, *maze, far->start), plan.proofBytes, &stage))
    return {Verdict::kUnproven, {}};
  stage.figures.seed = seed;
  // Both bounds are allowed values. The move count comes from the solution, so this can't be
  // tested earlier.
  if (stage.figures.moves < plan.minMoves || stage.figures.moves > plan.maxMoves)
    return {Verdict::kOutOfRange, {}};
  if (plan.needsTurn && !stage.hasTurn) return {Verdict::kNoTurn, {}};
  return {Verdict::kAccepted, stage};
}

}  // namespace levelgen
