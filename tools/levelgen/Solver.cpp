#include "Solver.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <queue>

#include "Deadlock.h"
#include "Matching.h"

namespace levelgen {

namespace {

struct Node {
  BoxSet boxes;
  uint32_t parent;
  uint16_t moves;
  uint16_t pushes;
  uint16_t bound;
  uint8_t worker;
  bool closed;
};

struct QueueEntry {
  uint64_t key;
  uint32_t node;
  bool operator>(const QueueEntry& o) const { return key > o.key; }
};

constexpr uint32_t kNoParent = UINT32_MAX;

// Order: fewest estimated moves, then fewest estimated pushes, then the deepest node first.
uint64_t QueueKey(const Node& n) {
  uint64_t fm = n.moves + n.bound, fp = n.pushes + n.bound;
  return fm << 48 | fp << 32 | uint64_t{0xFFFFu - n.moves} << 16;
}

class Search {
 public:
  Search(const Maze& maze, const SolveLimits& limits) : maze_(maze), limits_(limits) {
    const std::vector<int>& goals = maze.GoalCells();
    boxCount_ = maze.Start().boxes.Count();
    size_ = std::max<int>(boxCount_, static_cast<int>(goals.size()));
    cost_.assign(size_ * size_, 0);
    slots_.assign(1 << 16, 0);
  }

  SolveResult Run() {
    auto t0 = std::chrono::steady_clock::now();
    SolveResult result = RunSearch();
    result.expanded = expanded_;
    result.generated = nodes_.size();
    result.peakBytes = peakBytes_;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return result;
  }

 private:
  SolveResult RunSearch() {
    SolveResult result;
    const Position& start = maze_.Start();
    if (boxCount_ > static_cast<int>(maze_.GoalCells().size())) return result;
    int bound = Bound(start.boxes);
    if (bound >= kNoMatch) return result;
    Add(start.boxes, start.worker, kNoParent, 0, 0, bound);

    std::array<uint8_t, 128> dist;
    while (!open_.empty()) {
      QueueEntry top = open_.top();
      open_.pop();
      Node& n = nodes_[top.node];
      if (n.closed || QueueKey(n) != top.key) continue;
      if (n.boxes.SubsetOf(maze_.Goals())) return Reconstruct(top.node);
      n.closed = true;
      ++expanded_;
      const Node cur = n;  // nodes_ may grow below
      maze_.WalkDistances(cur.boxes, cur.worker, dist);
      bool full = false;
      cur.boxes.ForEach([&](int box) {
        for (int d = 0; d < kDirCount && !full; ++d) {
          int from = maze_.Next(box, d ^ 1), to = maze_.Next(box, d);
          if (from < 0 || to < 0 || dist[from] == kUnreachable || cur.boxes.Has(to) ||
              maze_.IsDead(to))
            continue;
          BoxSet next = cur.boxes;
          next.Remove(box);
          next.Add(to);
          if (IsFreezeDeadlock(maze_, next, to)) continue;
          int b = Bound(next);
          if (b >= kNoMatch) continue;
          full = !Add(next, box, top.node, cur.moves + dist[from] + 1, cur.pushes + 1, b);
        }
      });
      if (full) {
        result.status = SolveStatus::kLimitReached;
        return result;
      }
    }
    return result;  // every reachable position explored: no solution
  }

  int Bound(const BoxSet& boxes) {
    const std::vector<int>& goals = maze_.GoalCells();
    int row = 0;
    boxes.ForEach([&](int cell) {
      for (size_t g = 0; g < goals.size(); ++g) {
        uint8_t d = maze_.PushDistance(static_cast<int>(g), cell);
        cost_[row * size_ + g] = d == kUnreachable ? kNoMatch : d;
      }
      ++row;
    });
    return MinCostMatching(cost_, size_);
  }

  // Inserts or improves a position; false when the state limit is hit.
  bool Add(const BoxSet& boxes, int worker, uint32_t parent, int moves, int pushes, int bound) {
    uint64_t h = boxes.Hash(static_cast<uint64_t>(worker));
    size_t mask = slots_.size() - 1;
    size_t i = h & mask;
    for (; slots_[i] != 0; i = (i + 1) & mask) {
      Node& n = nodes_[slots_[i] - 1];
      if (n.worker != worker || n.boxes != boxes) continue;
      bool noBetter = n.moves < moves || (n.moves == moves && n.pushes <= pushes);
      if (n.closed || noBetter) return true;
      n.moves = static_cast<uint16_t>(moves);
      n.pushes = static_cast<uint16_t>(pushes);
      n.parent = parent;
      open_.push({QueueKey(n), slots_[i] - 1});
      return true;
    }
    if (nodes_.size() >= limits_.maxStates) return false;
    nodes_.push_back({boxes, parent, static_cast<uint16_t>(moves), static_cast<uint16_t>(pushes),
                      static_cast<uint16_t>(bound), static_cast<uint8_t>(worker), false});
    uint32_t index = static_cast<uint32_t>(nodes_.size() - 1);
    slots_[i] = index + 1;
    open_.push({QueueKey(nodes_.back()), index});
    if (nodes_.size() * 2 > slots_.size()) Rehash();
    size_t bytes = nodes_.capacity() * sizeof(Node) + slots_.size() * sizeof(uint32_t) +
                   open_.size() * sizeof(QueueEntry);
    peakBytes_ = std::max(peakBytes_, bytes);
    return true;
  }

  void Rehash() {
    std::vector<uint32_t> slots(slots_.size() * 2, 0);
    size_t mask = slots.size() - 1;
    for (uint32_t k = 0; k < nodes_.size(); ++k) {
      size_t i = nodes_[k].boxes.Hash(nodes_[k].worker) & mask;
      while (slots[i] != 0) i = (i + 1) & mask;
      slots[i] = k + 1;
    }
    slots_.swap(slots);
  }

  SolveResult Reconstruct(uint32_t goal) {
    std::vector<uint32_t> chain;
    for (uint32_t k = goal; k != kNoParent; k = nodes_[k].parent) chain.push_back(k);
    std::reverse(chain.begin(), chain.end());

    SolveResult result;
    result.status = SolveStatus::kSolved;
    std::map<int, int> boxAt;  // cell -> box number
    int number = 0;
    maze_.Start().boxes.ForEach([&](int cell) { boxAt[cell] = number++; });
    for (size_t s = 1; s < chain.size(); ++s) {
      const Node& before = nodes_[chain[s - 1]];
      const Node& after = nodes_[chain[s]];
      int box = after.worker;  // the pushed box stood where the worker now is
      int to = -1, dir = 0;
      for (int d = 0; d < kDirCount; ++d) {
        int c = maze_.Next(box, d);
        if (c >= 0 && after.boxes.Has(c) && !before.boxes.Has(c)) to = c, dir = d;
      }
      result.solution += maze_.WalkPath(before.boxes, before.worker, maze_.Next(box, dir ^ 1));
      result.solution += kPushLetter[dir];
      int id = boxAt[box];
      boxAt.erase(box);
      boxAt[to] = id;
      result.steps.push_back({id, dir});
    }
    result.moves = nodes_[goal].moves;
    result.pushes = nodes_[goal].pushes;
    return result;
  }

  const Maze& maze_;
  const SolveLimits& limits_;
  int boxCount_ = 0;
  int size_ = 0;
  std::vector<int> cost_;
  std::vector<Node> nodes_;
  std::vector<uint32_t> slots_;
  std::priority_queue<QueueEntry, std::vector<QueueEntry>, std::greater<QueueEntry>> open_;
  uint64_t expanded_ = 0;
  size_t peakBytes_ = 0;
};

}  // namespace

SolveResult Solve(const Maze& maze, const SolveLimits& limits) {
  return Search(maze, limits).Run();
}

int CountBoxChanges(const std::vector<PushStep>& steps) {
  int changes = 0;
  for (size_t i = 0; i < steps.size(); ++i)
    if (i == 0 || steps[i].box != steps[i - 1].box) ++changes;
  return changes;
}

bool HasBoxTurn(const std::vector<PushStep>& steps) {
  std::map<int, int> firstDir;
  for (const PushStep& s : steps) {
    auto [it, inserted] = firstDir.emplace(s.box, s.dir);
    if (!inserted && it->second != s.dir) return true;
  }
  return false;
}

}  // namespace levelgen
