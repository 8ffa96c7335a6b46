// Freeze deadlocks: a box that can move along neither axis, because a wall, a pair of dead cells
// or another frozen box blocks it, stays where it is for good; off a goal that loses the stage.
#pragma once

#include "Maze.h"

namespace levelgen {

// True when the box just pushed to `cell` is part of a frozen group that holds a box off a goal.
bool IsFreezeDeadlock(const Maze& maze, const BoxSet& boxes, int cell);

}  // namespace levelgen
