// The lower bound on the pushes a position still needs: every box matched to its own goal at
// the least total push distance, each box alone on the floor with the worker on its side of it.
// It drops by at most one per push: a step of the worker never changes its side of a box it
// does not push, and one push brings one box at most one push nearer.
#pragma once

#include <vector>

#include "Matching.h"
#include "Maze.h"

namespace levelgen {

class PushBound {
 public:
  explicit PushBound(const Maze& maze);
  // kNoMatch when the boxes cannot all reach distinct goals.
  int operator()(const BoxSet& boxes, int worker);

 private:
  // The worker's side of every box, two bits a box in cell order.
  struct Sides {
    uint64_t lo = 0;
    uint64_t hi = 0;
    bool operator==(const Sides& o) const { return lo == o.lo && hi == o.hi; }
  };
  int Compute(const BoxSet& boxes, int worker);

  // Positions that differ only in the worker's cell mostly share their boxes and sides, so a
  // small cache of the last ones seen answers most questions without a matching.
  struct CacheEntry {
    BoxSet boxes;
    Sides sides;
    int bound = -1;
  };
  static constexpr size_t kCacheSize = 1 << 14;

  const Maze& maze_;
  int size_;
  std::vector<int> cost_;
  std::vector<CacheEntry> cache_;
};

}  // namespace levelgen
