// Backward search from the solved position: the worker pulls boxes off the goals, breadth first
// over (boxes, worker's region), so the deepest layer holds positions far from a solution in
// pushes. Layers wider than the beam are thinned at random, which reaches deep positions with many
// boxes at a bounded cost. No box it places can be on a dead cell.
#pragma once

#include <cstddef>
#include <optional>

#include "Maze.h"
#include "Rng.h"

namespace levelgen {

struct PullLimits {
  size_t maxStates = 100000;   // positions kept in all layers
  size_t beamWidth = 1 << 30;  // positions kept per layer
};

struct PullResult {
  Position start;
  int pulls =
      0;  // depth of the layer: the fewest pushes that solve `start` when no layer was thinned
  int bound = 0;        // the push lower bound of `start`
  int leastPushes = 0;  // no solution of `start` has fewer pushes (the depth, if no layer thinned)
  size_t states = 0;
};

// The maze's goals are the box cells of the solved position; its start is ignored. Returns the
// farthest position found (ties broken by rng), or nothing when no box can be moved at all.
std::optional<PullResult> FindFarStart(const Maze& maze, Rng& rng, const PullLimits& limits);

}  // namespace levelgen
