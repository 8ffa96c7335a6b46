// Small groups of boxes alone: for every set of a few box cells and every worker cell, the fewest
// moves that bring those boxes, alone on the floor, onto goals. The other boxes of a position only
// ever stand in the way, and each of their pushes is one step of the worker, so any solution of the
// whole position solves every group in as many moves: each group's figure bounds the moves of the
// position, and a group that cannot be solved alone loses it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Maze.h"

namespace levelgen {

class GroupMoves {
 public:
  static constexpr uint8_t kDead = 255;
  static constexpr int kMaxGroup = 4;

  // Groups of as many boxes as the room's table fits in maxBytes, at most kMaxGroup and at most
  // `boxes`.
  GroupMoves(const Maze& maze, int boxes, size_t maxBytes);
  int GroupSize() const { return k_; }
  size_t Bytes() const { return moves_.size(); }
  // Moves for the boxes on `cells` (GroupSize() of them, ascending) with the worker on `worker`,
  // capped at kDead - 1; kDead when they can no longer all reach goals.
  uint8_t operator()(const int* cells, int worker) const {
    return moves_[Index(cells) * n_ + static_cast<size_t>(worker)];
  }

 private:
  // Rank of an ascending set of k_ cells among all such sets.
  size_t Index(const int* cells) const;

  int k_;
  size_t n_;
  std::vector<size_t> choose_;  // choose_[cell * kMaxGroup + i]: cell choose i + 1
  std::vector<uint8_t> moves_;  // set rank * n + worker
};

}  // namespace levelgen
