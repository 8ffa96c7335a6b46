#include "Solver.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "Deadlock.h"
#include "GroupMoves.h"
#include "GrowingArray.h"
#include "PushBound.h"

namespace levelgen {

namespace {

struct Node {
  BoxSet boxes;
  uint32_t parent;
  uint16_t moves;
  uint16_t pushes;
  uint16_t bound;  // pushes still needed at least
  uint8_t worker;
  uint8_t walk;  // moves beyond the pushes still needed at least
  bool closed;
  bool walked;  // walk holds the steps to the nearest push too
};

// A hash slot: node index + 1 (0 = empty) and the hash's high half, which settles most
// mismatches without touching the node.
struct Slot {
  uint32_t node = 0;
  uint32_t tag = 0;
};

// A push found while expanding a node, waiting for its look-up.
struct Successor {
  BoxSet boxes;
  int worker;
  int to;
  int moves;
  uint64_t hash;
};

// A queue entry: the node's key in the high half, its index in the low half.
using QueueEntry = uint64_t;

constexpr uint32_t kNoParent = UINT32_MAX;
constexpr int kMaxBoxes = 64;  // boxes the pair bound looks at
constexpr uint32_t kMaxKeyMoves = (1u << 12) - 1;
constexpr uint32_t kMaxKeyPushes = (1u << 10) - 1;
constexpr uint32_t kKeyDepths = 1u << 10;

// Order: fewest estimated moves, then fewest estimated pushes, then the deepest node first (the
// depth saturates, which only blurs that last tie-break). 0 when an estimate does not fit its
// field, which no room of 12 x 12 comes near.
uint32_t QueueKey(const Node& n) {
  uint32_t fm = n.moves + n.bound + n.walk, fp = n.pushes + n.bound;
  if (fm > kMaxKeyMoves || fp > kMaxKeyPushes) return 0;
  uint32_t depth = kKeyDepths - 1 - std::min<uint32_t>(n.moves, kKeyDepths - 1);
  return fm << 20 | fp << 10 | depth;
}

// One round of the search with one group table, holding at most maxBytes of its own.
class Search {
 public:
  Search(const Maze& maze, const GroupMoves& groups, size_t maxBytes)
      : maze_(maze), maxBytes_(maxBytes), bound_(maze), groups_(groups) {
    slots_.resize(1 << 10);
    next_.reserve(4 * kMaxBoxes);
  }

  SolveResult Run() {
    SolveResult result = RunSearch();
    result.expanded = expanded_;
    result.generated = nodes_.size();
    result.groupSize = groups_.GroupSize();
    result.peakBytes = std::max(peakBytes_, Bytes()) + groups_.Bytes();
    return result;
  }

 private:
  SolveResult RunSearch() {
    SolveResult result;
    const Position& start = maze_.Start();
    bool onDead = false;
    start.boxes.ForEach([&](int c) { onDead = onDead || maze_.IsDead(c); });
    if (onDead) return result;
    Reach(start.boxes, start.worker, -1, start.boxes.Hash(static_cast<uint64_t>(start.worker)),
          kNoParent, 0, 0);

    std::array<uint8_t, 128> dist;
    while (!open_.empty()) {
      std::pop_heap(open_.begin(), open_.end(), std::greater<QueueEntry>());
      const QueueEntry top = open_.back();
      open_.pop_back();
      const uint32_t index = static_cast<uint32_t>(top);
      Node& n = nodes_[index];
      if (n.closed || QueueKey(n) != top >> 32) continue;
      if (n.boxes.SubsetOf(maze_.Goals())) return Reconstruct(index);
      const Node cur = n;  // nodes_ may grow below
      maze_.WalkDistances(cur.boxes, cur.worker, dist);
      // Gather the pushes first and prefetch their hash slots: the table is far larger than the
      // caches, and the look-ups are what the search waits on.
      next_.clear();
      cur.boxes.ForEach([&](int box) {
        for (int d = 0; d < kDirCount; ++d) {
          int from = maze_.Next(box, d ^ 1), to = maze_.Next(box, d);
          if (from < 0 || to < 0 || dist[from] == kUnreachable || cur.boxes.Has(to) ||
              maze_.IsDead(to))
            continue;
          Successor s{cur.boxes, box, to, cur.moves + dist[from] + 1, 0};
          s.boxes.Remove(box);
          s.boxes.Add(to);
          s.hash = s.boxes.Hash(static_cast<uint64_t>(box));
          __builtin_prefetch(&slots_[s.hash & (slots_.size() - 1)]);
          next_.push_back(s);
        }
      });
      // The first time out of the queue the node learns the walk to its nearest push, which
      // every way on from it pays; if that raises its key it waits its turn again.
      if (!cur.walked) {
        int walk = kUnreachable;
        for (const Successor& s : next_) walk = std::min(walk, s.moves - cur.moves - 1);
        n.walked = true;
        if (walk == kUnreachable) {  // no push left: a dead end
          n.closed = true;
          continue;
        }
        if (walk > n.walk) {
          n.walk = static_cast<uint8_t>(walk);
          if (!Push(index)) break;
          continue;
        }
      }
      n.closed = true;
      ++expanded_;
      for (const Successor& s : next_)
        if (!Reach(s.boxes, s.worker, s.to, s.hash, index, s.moves, cur.pushes + 1)) break;
      if (full_) break;
    }
    // Either every reachable position was explored (no solution) or the memory ran out.
    if (full_) result.status = SolveStatus::kLimitReached;
    return result;
  }

  // Bytes held by the positions, their hash table and the queue.
  size_t Bytes() const {
    return nodes_.capacity() * sizeof(Node) + slots_.capacity() * sizeof(Slot) +
           open_.capacity() * sizeof(QueueEntry) + next_.capacity() * sizeof(Successor);
  }

  // Whether an array may grow to `items`; realloc moves it without a second copy.
  template <typename T>
  bool MayGrow(const GrowingArray<T>& array, size_t items) {
    return Fits(Bytes() + (items - array.capacity()) * sizeof(T));
  }

  // The hash table is built anew at twice the size while the old one is still held.
  bool MayRehash() { return Fits(Bytes() + slots_.size() * 2 * sizeof(Slot)); }

  // Linear probing stays short up to three quarters full.
  bool Crowded(size_t nodes) const { return nodes * 4 > slots_.size() * 3; }

  bool Fits(size_t peak) {
    if (peak > maxBytes_) {
      full_ = true;
      return false;
    }
    peakBytes_ = std::max(peakBytes_, peak);
    return true;
  }

  bool Push(uint32_t index) {
    uint32_t key = QueueKey(nodes_[index]);
    if (key == 0) {
      full_ = true;
      return false;
    }
    if (open_.size() == open_.capacity()) {
      size_t more = std::max<size_t>(open_.capacity() * 2, 1024);
      if (!MayGrow(open_, more)) return false;
      open_.reserve(more);
    }
    open_.push_back(uint64_t{key} << 32 | index);
    std::push_heap(open_.begin(), open_.end(), std::greater<QueueEntry>());
    return true;
  }

  // Inserts or improves a position; false when the memory is full. A new position is tested
  // for deadlocks once (pushedTo is the cell the box just reached, -1 at the start) and kept even
  // when lost, closed, so that meeting it again costs a look-up only.
  bool Reach(const BoxSet& boxes, int worker, int pushedTo, uint64_t h, uint32_t parent, int moves,
             int pushes) {
    uint32_t tag = static_cast<uint32_t>(h >> 32);
    size_t mask = slots_.size() - 1;
    size_t i = h & mask;
    for (; slots_[i].node != 0; i = (i + 1) & mask) {
      if (slots_[i].tag != tag) continue;
      Node& n = nodes_[slots_[i].node - 1];
      if (n.worker != worker || n.boxes != boxes) continue;
      bool noBetter = n.moves < moves || (n.moves == moves && n.pushes <= pushes);
      if (n.closed || noBetter) return true;
      n.moves = static_cast<uint16_t>(moves);
      n.pushes = static_cast<uint16_t>(pushes);
      n.parent = parent;
      return Push(slots_[i].node - 1);
    }
    if (nodes_.size() == nodes_.capacity()) {
      size_t more = std::max<size_t>(nodes_.capacity() * 2, 1024);
      if (!MayGrow(nodes_, more)) return false;
      nodes_.reserve(more);
    }
    if (Crowded(nodes_.size() + 1) && !MayRehash()) return false;
    int groupMoves = GroupBound(boxes, worker);
    bool lost = groupMoves == GroupMoves::kDead ||
                (pushedTo >= 0 && IsFreezeDeadlock(maze_, boxes, pushedTo));
    int bound = lost ? kNoMatch : bound_(boxes, worker);
    lost = bound >= kNoMatch;
    int walk = lost ? 0 : std::max(0, groupMoves - bound);
    nodes_.push_back({boxes, parent, static_cast<uint16_t>(moves), static_cast<uint16_t>(pushes),
                      static_cast<uint16_t>(lost ? 0 : bound), static_cast<uint8_t>(worker),
                      static_cast<uint8_t>(walk), lost, false});
    uint32_t index = static_cast<uint32_t>(nodes_.size() - 1);
    slots_[i] = {index + 1, tag};
    if (Crowded(nodes_.size())) Rehash();
    return lost || Push(index);
  }

  // The most moves any group of the boxes needs alone; GroupMoves::kDead when a group cannot be
  // solved.
  int GroupBound(const BoxSet& boxes, int worker) const {
    int cells[kMaxBoxes], count = 0, most = 0;
    boxes.ForEach([&](int c) {
      if (count < kMaxBoxes) cells[count++] = c;
    });
    int k = groups_.GroupSize();
    if (count < k) return 0;
    int pick[GroupMoves::kMaxGroup], group[GroupMoves::kMaxGroup];
    for (int i = 0; i < k; ++i) pick[i] = i;
    for (;;) {
      for (int i = 0; i < k; ++i) group[i] = cells[pick[i]];
      most = std::max<int>(most, groups_(group, worker));
      if (most == GroupMoves::kDead) return most;
      int i = k - 1;
      while (i >= 0 && pick[i] == count - k + i) --i;
      if (i < 0) return most;
      ++pick[i];
      for (int j = i + 1; j < k; ++j) pick[j] = pick[j - 1] + 1;
    }
  }

  void Rehash() {
    std::vector<Slot> slots(slots_.size() * 2);
    size_t mask = slots.size() - 1;
    for (uint32_t k = 0; k < nodes_.size(); ++k) {
      uint64_t h = nodes_[k].boxes.Hash(nodes_[k].worker);
      size_t i = h & mask;
      while (slots[i].node != 0) i = (i + 1) & mask;
      slots[i] = {k + 1, static_cast<uint32_t>(h >> 32)};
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
  size_t maxBytes_;
  PushBound bound_;
  const GroupMoves& groups_;
  GrowingArray<Node> nodes_;
  std::vector<Slot> slots_;
  std::vector<Successor> next_;
  GrowingArray<QueueEntry> open_;  // a heap, least key on top
  uint64_t expanded_ = 0;
  size_t peakBytes_ = 0;
  bool full_ = false;
};

// A round gives up for a larger table once its positions hold this share of that table's bytes:
// the two cost about as much per byte, so a round that will not end soon is cut short cheaply.
constexpr size_t kRoundShare = 4;
// The first round's table is at most this large; smaller ones cost next to nothing to make.
constexpr size_t kFirstTableBytes = size_t{8} << 20;

}  // namespace

// Rounds with ever larger groups: most proofs end in the first, with a table that is cheap to
// make; a hard one goes on to the largest table the limits allow. Every round is a whole search
// of its own, so the answer of the round that ends is exact.
SolveResult Solve(const Maze& maze, const SolveLimits& limits) {
  auto t0 = std::chrono::steady_clock::now();
  const int boxes = std::min(maze.Start().boxes.Count(), GroupMoves::kMaxGroup);
  const size_t tableCap = std::min(limits.groupBytes, limits.memoryBytes / 2);
  int most = 1;
  while (most < boxes && GroupMoves::TableBytes(maze, most + 1) <= tableCap) ++most;
  int k = 1;
  while (k < most && GroupMoves::TableBytes(maze, k + 1) <= kFirstTableBytes) ++k;
  SolveResult result;
  uint64_t expanded = 0;
  size_t peak = 0;
  for (;; ++k) {
    GroupMoves groups(maze, k);
    size_t room = limits.memoryBytes - std::min(limits.memoryBytes, groups.Bytes());
    if (k < most) room = std::min(room, GroupMoves::TableBytes(maze, k + 1) / kRoundShare);
    result = Search(maze, groups, room).Run();
    expanded += result.expanded;
    peak = std::max({peak, groups.BuildBytes(), result.peakBytes});
    if (result.status != SolveStatus::kLimitReached || k == most) break;
  }
  result.expanded = expanded;
  result.peakBytes = peak;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return result;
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
