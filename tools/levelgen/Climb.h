// Reworks a room and its goals one small change at a time, keeping each change that leaves the
// farthest start at least as far, so a room that came out almost hard enough gets there.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Maze.h"
#include "PullSearch.h"
#include "Rng.h"

namespace levelgen {

// The solved position of a layout: rows of '#' (wall), ' ' (floor), '.' (goal) and '~'
// (outside). Nothing when its floor is not one closed room.
std::optional<Maze> SolvedMaze(const std::vector<std::string>& layout);

struct ClimbLimits {
  int steps = 0;         // changes tried
  int fromPushes = 0;    // rooms whose start needs fewer pushes are not worth the steps
  int targetPushes = 0;  // stop once a start needs this many pushes
};

struct Climbed {
  std::vector<std::string> layout;
  Maze maze;  // SolvedMaze(layout)
  PullResult far;
};

// Starts from `from` (its maze and farthest start); every layout tried stays inside the rows it
// has, so the room never grows.
Climbed Climb(Climbed from, Rng& rng, const PullLimits& pull, const ClimbLimits& limits);

}  // namespace levelgen
