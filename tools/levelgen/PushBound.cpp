/*
 * Fills a cost matrix from the maze's push distances and solves it as an assignment, remembering
 * results by box set. Calls write to the shared cache and matrix, so threads need an instance
 * each.
 */
#include "PushBound.h"

#include <algorithm>

namespace levelgen {

PushBound::PushBound(const Maze& maze)
    : maze_(maze),
      size_(static_cast<int>(maze.GoalCells().size())),
      cost_(size_ * size_, 0),
      cache_(kCacheSize) {}

int PushBound::operator()(const BoxSet& boxes) {
  // One slot per hash value: the full box set is compared because different sets can share a slot,
  // and a miss overwrites it.
  CacheEntry& entry = cache_[boxes.Hash(0) & (kCacheSize - 1)];
  if (entry.bound >= 0 && entry.boxes == boxes) return entry.bound;
  entry.boxes = boxes;
  entry.bound = Compute(boxes);
  return entry.bound;
}

int PushBound::Compute(const BoxSet& boxes) {
  int count = boxes.Count();
  // With more boxes than goals, some box has no goal of its own.
  if (count > size_) return kNoMatch;
  int row = 0;
  boxes.ForEach([&](int cell) {
    for (int g = 0; g < size_; ++g) {
      uint8_t d = maze_.PushDistance(g, cell);
      cost_[row * size_ + g] = d == kUnreachable ? kNoMatch : d;
    }
    ++row;
  });
  // Goals left over take free dummy boxes.
  std::fill(cost_.begin() + count * size_, cost_.end(), 0);
  return MinCostMatching(cost_, size_);
}

}  // namespace levelgen
