// Backward search from the solved position: the worker pulls boxes off the goals, breadth first
// over (boxes, worker's region), so the deepest layer holds the positions farthest from a solution
// in pushes. No box it places can be on a dead cell.
#pragma once

#include <cstddef>
#include <optional>

#include "Maze.h"
#include "Rng.h"

namespace levelgen {

struct PullResult {
  Position start;
  int pushes = 0;  // fewest pushes that solve `start`
  size_t states = 0;
};

// The maze's goals are the box cells of the solved position; its start is ignored. Returns a
// position of the deepest layer reached within maxStates (ties broken by rng), or nothing when no
// box can be moved at all.
std::optional<PullResult> FindFarStart(const Maze& maze, Rng& rng, size_t maxStates);

}  // namespace levelgen
