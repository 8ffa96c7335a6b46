#include "PullSearch.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "PushBound.h"

namespace levelgen {

namespace {

// Thinned layers leave many positions seen but never expanded; this bounds them.
constexpr size_t kSeenPerKept = 8;

struct Key {
  BoxSet boxes;
  int region;  // lowest cell the worker can reach
  bool operator==(const Key& o) const { return region == o.region && boxes == o.boxes; }
};

struct KeyHash {
  size_t operator()(const Key& k) const { return k.boxes.Hash(static_cast<uint64_t>(k.region)); }
};

int RegionOf(const std::array<uint8_t, 128>& dist, int cells) {
  for (int c = 0; c < cells; ++c)
    if (dist[c] != kUnreachable) return c;
  return -1;
}

}  // namespace

std::optional<PullResult> FindFarStart(const Maze& maze, Rng& rng, const PullLimits& limits) {
  const int cells = maze.CellCount();
  std::unordered_set<Key, KeyHash> seen;
  std::vector<Key> layer, next;
  std::array<uint8_t, 128> dist;

  BoxSet solved = maze.Goals();
  for (int c = 0; c < cells; ++c) {
    if (solved.Has(c)) continue;
    maze.WalkDistances(solved, c, dist);
    Key k{solved, RegionOf(dist, cells)};
    if (seen.insert(k).second) layer.push_back(k);
  }

  // The start is the best position kept: deepest first while every layer is whole (depth is
  // then the exact push count), highest push bound first once layers are thinned (depth then
  // only follows one path); then the most boxes off their goals, then the other measure.
  PushBound bound(maze);
  bool thinned = false;
  int64_t best = -1;
  std::vector<std::pair<Key, int>> picks;  // position and depth
  auto consider = [&](const std::vector<Key>& kept, int depth) {
    for (const Key& k : kept) {
      int onGoal = 0;
      k.boxes.ForEach([&](int c) { onGoal += maze.Goals().Has(c); });
      int b = bound(k.boxes, k.region);
      int first = thinned ? b : depth, last = thinned ? depth : b;
      int64_t score = (int64_t{first} << 32) | (int64_t{k.boxes.Count() - onGoal} << 16) | last;
      if (score > best) best = score, picks.clear();
      if (score == best) picks.push_back({k, depth});
    }
  };

  int depth = 0;
  size_t kept = 0;
  bool full = false;
  while (!full) {
    next.clear();
    for (const Key& k : layer) {
      maze.WalkDistances(k.boxes, k.region, dist);
      k.boxes.ForEach([&](int box) {
        for (int d = 0; d < kDirCount && !full; ++d) {
          int worker = maze.Next(box, d);
          if (worker < 0 || dist[worker] == kUnreachable) continue;
          int back = maze.Next(worker, d);
          if (back < 0 || k.boxes.Has(back)) continue;
          Key n{k.boxes, 0};
          n.boxes.Remove(box);
          n.boxes.Add(worker);
          std::array<uint8_t, 128> reach;
          maze.WalkDistances(n.boxes, back, reach);
          n.region = RegionOf(reach, cells);
          if (!seen.insert(n).second) continue;
          next.push_back(n);
          full = seen.size() >= limits.maxStates * kSeenPerKept;
        }
      });
      if (full) break;
    }
    if (next.empty()) break;
    if (next.size() > limits.beamWidth) {
      // Keep a random subset (partial Fisher-Yates shuffle).
      for (size_t i = 0; i < limits.beamWidth; ++i)
        std::swap(next[i], next[i + rng.Uniform(0, static_cast<int>(next.size() - i) - 1)]);
      next.resize(limits.beamWidth);
      thinned = true;
    }
    layer.swap(next);
    ++depth;
    kept += layer.size();
    full = full || kept >= limits.maxStates;
    consider(layer, depth);
  }
  if (depth == 0) return std::nullopt;

  const auto& [pick, pickDepth] = picks[rng.Uniform(0, static_cast<int>(picks.size()) - 1)];
  maze.WalkDistances(pick.boxes, pick.region, dist);
  std::vector<int> region;
  for (int c = 0; c < cells; ++c)
    if (dist[c] != kUnreachable) region.push_back(c);

  PullResult result;
  result.start.boxes = pick.boxes;
  result.start.worker = region[rng.Uniform(0, static_cast<int>(region.size()) - 1)];
  result.pulls = pickDepth;
  result.bound = bound(pick.boxes, result.start.worker);
  result.leastPushes = thinned ? result.bound : std::max(result.bound, pickDepth);
  result.states = seen.size();
  return result;
}

}  // namespace levelgen
