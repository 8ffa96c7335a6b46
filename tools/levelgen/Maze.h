// The fixed part of a stage as the solver sees it: the floor cells the worker can reach, numbered
// 0..n-1 in row-major order, their neighbours, the goals, the dead cells and the push distances.
// A box alone on the floor splits the rest of the room into at most four parts, its sides; where
// the worker stands decides which way it can push, so push distances are kept per side.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "BoxSet.h"

namespace levelgen {

// Directions in move-notation order u, d, l, r; the opposite of d is d ^ 1.
constexpr int kDirCount = 4;
constexpr int kDx[kDirCount] = {0, 0, -1, 1};
constexpr int kDy[kDirCount] = {-1, 1, 0, 0};
constexpr char kWalkLetter[kDirCount] = {'u', 'd', 'l', 'r'};
constexpr char kPushLetter[kDirCount] = {'U', 'D', 'L', 'R'};
constexpr uint8_t kUnreachable = 255;

struct Position {
  BoxSet boxes;
  int worker = -1;
};

class Maze {
 public:
  // Reads map rows (the stage file's "map"). Fails with a message when the rows have no single
  // worker, when the worker's room is open to a missing cell or the map's edge, or when it is too
  // big.
  static std::optional<Maze> Parse(const std::vector<std::string>& rows, std::string* error);

  int CellCount() const { return static_cast<int>(cellX_.size()); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int X(int cell) const { return cellX_[cell]; }
  int Y(int cell) const { return cellY_[cell]; }
  // Floor cell at (x, y), or -1 for a wall or a cell outside the room.
  int CellAt(int x, int y) const;
  // Neighbour of cell in direction dir, or -1 when that is a wall.
  int Next(int cell, int dir) const { return next_[cell][dir]; }
  const BoxSet& Goals() const { return goals_; }
  const Position& Start() const { return start_; }
  // A box on a dead cell can never reach any goal, whatever the other boxes do and wherever the
  // worker stands.
  bool IsDead(int cell) const { return dead_[cell]; }
  // The side of a box on `box` that the worker on `worker` is on, with no other box on the floor:
  // the lowest direction whose neighbour of the box the worker can walk to.
  int Side(int box, int worker) const { return side_[box * CellCount() + worker]; }
  // Fewest pushes that bring a box from cell to the goal goalIndex on an otherwise empty floor,
  // the worker starting on the given side; kUnreachable when it cannot.
  uint8_t PushDistance(int goalIndex, int cell, int side) const {
    return pushDistance_[goalIndex][cell * kDirCount + side];
  }
  const std::vector<int>& GoalCells() const { return goalCells_; }
  // Boxes and goals anywhere in the rows, inside the room or not.
  int TotalBoxes() const { return totalBoxes_; }
  int TotalGoals() const { return totalGoals_; }

  // Walk distances from `from` over floor cells that hold no box.
  void WalkDistances(const BoxSet& boxes, int from, std::array<uint8_t, 128>& dist) const;
  // Shortest walk from `from` to `to` avoiding boxes, as lower-case letters; empty if none or
  // equal.
  std::string WalkPath(const BoxSet& boxes, int from, int to) const;
  // Writes the position into map rows of this maze's size: every floor cell gets its map
  // character ("$", "*", "@", "+", "." or " "); walls and cells outside the room are left alone.
  void DrawPosition(const Position& pos, std::vector<std::string>& rows) const;

 private:
  void ComputeSides();
  void ComputePushDistances();

  int width_ = 0;
  int height_ = 0;
  std::vector<int> cellIndex_;  // width_ * height_, -1 off the floor
  std::vector<int> cellX_;
  std::vector<int> cellY_;
  std::vector<std::array<int, kDirCount>> next_;
  std::vector<bool> dead_;
  std::vector<int> goalCells_;
  std::vector<uint8_t> side_;                       // box * n + worker
  std::vector<std::vector<uint8_t>> pushDistance_;  // per goal: cell * 4 + side
  BoxSet goals_;
  Position start_;
  int totalBoxes_ = 0;
  int totalGoals_ = 0;
};

}  // namespace levelgen
