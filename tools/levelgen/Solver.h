// Move-optimal solver: A* over positions reached right after a push, each step costing the walk
// to the pushing cell plus the push. Fewest moves first, fewest pushes among those, so the first
// goal position taken from the queue is proven optimal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Maze.h"

namespace levelgen {

struct SolveLimits {
  // All a proof may hold at once: the group table, the positions, their hash table and the
  // queue. Past it the search gives up unproven.
  size_t memoryBytes = size_t{1536} << 20;
  size_t groupBytes = size_t{768} << 20;  // the largest group table (GroupMoves) worth making
};

// One push of a solution: which box (numbered by its start cell in row-major order) went where.
struct PushStep {
  int box = 0;
  int dir = 0;
};

enum class SolveStatus { kSolved, kNoSolution, kLimitReached };

struct SolveResult {
  SolveStatus status = SolveStatus::kNoSolution;
  std::string solution;  // walks and pushes in move notation
  int moves = 0;
  int pushes = 0;
  std::vector<PushStep> steps;
  uint64_t expanded = 0;   // over every round
  uint64_t generated = 0;  // in the last round
  int groupSize = 0;       // boxes per group in the last round
  size_t peakBytes = 0;
  double seconds = 0;
};

SolveResult Solve(const Maze& maze, const SolveLimits& limits = {});

// Times the pushed box differs from the box pushed before it (the first push counts as one).
int CountBoxChanges(const std::vector<PushStep>& steps);
// True when some box is pushed in two different directions.
bool HasBoxTurn(const std::vector<PushStep>& steps);

}  // namespace levelgen
