// Small groups of boxes alone: for every set of a few box cells and every worker cell, the fewest
// moves that bring those boxes, alone on the floor, onto goals. The other boxes of a position only
// ever stand in the way, and each of their pushes is one step of the worker, so any solution of the
// whole position solves every group in as many moves: each group's figure bounds the moves of the
// position, and a group that cannot be solved alone loses it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Maze.h"

namespace levelgen {

class GroupMoves {
 public:
  static constexpr uint8_t kDead = 255;
  static constexpr int kMaxGroup = 6;

  // The table for groups of k boxes (1 to kMaxGroup).
  GroupMoves(const Maze& maze, int k);
  // What that table takes: a byte for every set of k live cells and every worker cell.
  static size_t TableBytes(const Maze& maze, int k);
  int GroupSize() const { return k_; }
  size_t Bytes() const { return bytes_; }
  // The most it held while it was made, the search's frontier included.
  size_t BuildBytes() const { return buildBytes_; }
  // Moves for the boxes on `cells` (GroupSize() of them, ascending) with the worker on `worker`,
  // capped at kDead - 1; kDead when they can no longer all reach goals.
  uint8_t operator()(const int* cells, int worker) const {
    return moves_[Index(cells) * n_ + static_cast<size_t>(worker)];
  }

 private:
  void Allocate(size_t bytes);
  // Rank of an ascending set of k_ live cells among all such sets.
  size_t Index(const int* cells) const {
    size_t index = 0;
    for (int i = 0; i < k_; ++i)
      index += choose_[static_cast<size_t>(live_[cells[i]]) * kMaxGroup + i];
    return index;
  }

  int k_;
  size_t n_;
  // Boxes never stand on dead cells, so sets range over the live ones: a table of five or six
  // boxes then fits where one over every cell would not.
  std::vector<int> live_;       // cell -> rank among live cells, -1 when dead
  std::vector<size_t> choose_;  // choose_[live rank * kMaxGroup + i]: rank choose i + 1
  struct Free {
    void operator()(uint8_t* p) const { std::free(p); }
  };
  size_t bytes_ = 0;
  std::unique_ptr<uint8_t[], Free> moves_;  // set rank * n + worker
  size_t buildBytes_ = 0;
};

}  // namespace levelgen
