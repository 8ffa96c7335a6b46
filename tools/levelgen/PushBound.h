// The lower bound on the pushes a position still needs: every box matched to its own goal at
// the least total push distance, the other boxes ignored. It drops by at most one per push.
#pragma once

#include <vector>

#include "Matching.h"
#include "Maze.h"

namespace levelgen {

class PushBound {
 public:
  explicit PushBound(const Maze& maze);
  // kNoMatch when the boxes cannot all reach distinct goals.
  int operator()(const BoxSet& boxes);

 private:
  int Compute(const BoxSet& boxes);

  // Positions that differ only in the worker's cell share their boxes, so a small cache of the
  // last box sets seen answers most questions without a matching.
  struct CacheEntry {
    BoxSet boxes;
    int bound = -1;
  };
  static constexpr size_t kCacheSize = 1 << 14;

  const Maze& maze_;
  int size_;
  std::vector<int> cost_;
  std::vector<CacheEntry> cache_;
};

}  // namespace levelgen
