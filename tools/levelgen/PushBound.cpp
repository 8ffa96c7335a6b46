/*
 * Bounds the pushes a position still needs by matching boxes to goals at their push distances, and
 * remembers results in a fixed-size cache. Calls overwrite the shared cache and cost matrix, so
 * two threads must not use one object at once.
 */
#include "PushBound.h"

#include <algorithm>

namespace levelgen {

PushBound::PushBound(const Maze& maze)
    : maze_(maze),
      size_(static_cast<int>(maze.GoalCells().size())),
      cost_(size_ * size_, 0),
      cache_(kCacheSize) {}

int PushBound::operator()(const BoxSet& boxes, int worker) {
  Sides sides;
  int k = 0;
  boxes.ForEach([&](int cell) {
    uint64_t side = static_cast<uint64_t>(maze_.Side(cell, worker));
    if (k < 32)
      sides.lo |= side << (2 * k);
    else if (k < 64)
      sides.hi |= side << (2 * (k - 32));
    ++k;
  });
  CacheEntry& entry = cache_[boxes.Hash(sides.lo ^ sides.hi * 31) & (kCacheSize - 1)];
  // The worker counts only through its side of each box, so different worker cells can share an
  // entry. Another position may own the slot, hence the full comparison.
  if (entry.bound >= 0 && entry.boxes == boxes && entry.sides == sides) return entry.bound;
  entry.boxes = boxes;
  entry.sides = sides;
  entry.bound = Compute(boxes, worker);
  return entry.bound;
}

int PushBound::Compute(const BoxSet& boxes, int worker) {
  int count = boxes.Count();
  if (count > size_) return kNoMatch;
  int row = 0;
  boxes.ForEach([&](int cell) {
    int side = maze_.Side(cell, worker);
    for (int g = 0; g < size_; ++g) {
      uint8_t d = maze_.PushDistance(g, cell, side);
      cost_[row * size_ + g] = d == kUnreachable ? kNoMatch : d;
    }
    ++row;
  });
  // Goals left over take free dummy boxes.
  std::fill(cost_.begin() + count * size_, cost_.end(), 0);
  return MinCostMatching(cost_, size_);
}

}  // namespace levelgen
