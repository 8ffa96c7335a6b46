// Random room outlines: a union of overlapping rectangles with wall pieces set inside, cleared of
// dead ends, so rooms range from plain halls to L, T and ring shapes with pillars.
#pragma once

#include <string>
#include <vector>

#include "Rng.h"

namespace levelgen {

struct RoomShape {
  int minInner = 4;  // inner width and height range (the map adds a wall on each side)
  int maxInner = 6;
  int rects = 2;             // rectangles in the union
  int obstaclePercent = 10;  // wall pieces per 100 floor cells
  int minFloor = 10;
};

// Returns rows of '#' (wall), ' ' (floor) and '~' (outside), or empty when the attempt failed.
std::vector<std::string> BuildRoom(Rng& rng, const RoomShape& shape);

// Walls that touch no cell of the room, not even diagonally, become outside, and rows and columns
// all outside go. Any character but '#' and '~' counts as the room's, so goals drawn in stay.
std::vector<std::string> TidyRoom(std::vector<std::string> rows);

}  // namespace levelgen
