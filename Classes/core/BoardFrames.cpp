/*
 * Derives frame names from a cell's coordinates, the map's wall characters and the board's floor
 * and goal state, without changing the board.
 */
#include "core/BoardFrames.h"

#include <cstdio>

std::string GetFloorFrameName(Cell cell) {
  char name[32];
  std::snprintf(name, sizeof name, "tile/tile%02d.webp", (cell.x + cell.y) % 2);
  return name;
}

int GetWallMask(const Board& board, Cell cell) {
  struct Neighbour {
    Cell offset;
    int bit;
  };
  static constexpr Neighbour kNeighbours[] = {
      {{1, 0}, 1},   // right
      {{0, 1}, 2},   // below
      {{-1, 0}, 4},  // left
      {{0, -1}, 8},  // above
  };
  int mask = 0;
  for (const Neighbour& neighbour : kNeighbours) {
    const Cell next = cell + neighbour.offset;
    // A wall with neighbours to the right and below gets 1 + 2 = 3, so land03; all four give 15,
    // which still fits two digits.
    if (board.CheckAreaOut(next) && board.GetMapChar(next) == '#') mask += neighbour.bit;
  }
  return mask;
}

std::string GetWallFrameName(const Board& board, Cell cell) {
  char name[32];
  std::snprintf(name, sizeof name, "tile/%s/land%02d.webp", board.HasFloor(cell) ? "in" : "out",
                GetWallMask(board, cell));
  return name;
}

const char* GetBoxFrameName(const Board& board, Cell cell) {
  return board.IsGoal(cell) ? "ingame_box_goal.webp" : "ingame_box_normal.webp";
}
