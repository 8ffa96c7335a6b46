#include "GroupMoves.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace levelgen {

namespace {

size_t Choose(size_t n, int k) {
  size_t r = 1;
  for (int i = 0; i < k; ++i) r = r * (n - i) / (i + 1);
  return r;
}

// A frontier entry: the worker's cell and the group's cells, a byte each.
uint64_t Pack(const int* cells, int k, int worker) {
  uint64_t p = static_cast<uint64_t>(worker);
  for (int i = 0; i < k; ++i) p |= static_cast<uint64_t>(cells[i]) << (8 * (i + 1));
  return p;
}

size_t LiveCount(const Maze& maze) {
  size_t live = 0;
  for (int c = 0; c < maze.CellCount(); ++c) live += !maze.IsDead(c);
  return live;
}

// Groups hold at most six cells: an insertion sort is all they need.
void SortCells(int* cells, int k) {
  for (int i = 1; i < k; ++i)
    for (int j = i; j > 0 && cells[j - 1] > cells[j]; --j) std::swap(cells[j - 1], cells[j]);
}

bool Holds(const int* cells, int k, int cell) {
  for (int i = 0; i < k; ++i)
    if (cells[i] == cell) return true;
  return false;
}

// Calls f(pick) for every ascending choice of k indices below n.
template <typename F>
void ForEachChoice(int n, int k, F&& f) {
  int pick[GroupMoves::kMaxGroup];
  for (int i = 0; i < k; ++i) pick[i] = i;
  if (k > n) return;
  for (;;) {
    f(pick);
    int i = k - 1;
    while (i >= 0 && pick[i] == n - k + i) --i;
    if (i < 0) return;
    ++pick[i];
    for (int j = i + 1; j < k; ++j) pick[j] = pick[j - 1] + 1;
  }
}

}  // namespace

// A large table is looked up all over: the processor's cache of page addresses covers it on pages
// of 2 MiB, not on pages of 4 KiB, and every miss there is a wait (10 to 20 % of a hard proof).
void GroupMoves::Allocate(size_t bytes) {
  constexpr size_t kHugePage = size_t{2} << 20;
  constexpr size_t kHugeFrom = size_t{32} << 20;
  const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  moves_.reset(static_cast<uint8_t*>(std::aligned_alloc(kHugePage, std::max(rounded, kHugePage))));
  if (!moves_) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  if (bytes >= kHugeFrom) madvise(moves_.get(), rounded, MADV_HUGEPAGE);
#endif
  std::memset(moves_.get(), kDead, bytes);
  bytes_ = bytes;
}

size_t GroupMoves::TableBytes(const Maze& maze, int k) {
  return Choose(LiveCount(maze), k) * static_cast<size_t>(maze.CellCount());
}

// A breadth-first search backwards, layer by layer, from every position with the whole group on
// goals: the worker steps back, or pulls a box it stands next to. Every step, walk or pull, undoes
// one move.
GroupMoves::GroupMoves(const Maze& maze, int k)
    : k_(std::clamp(k, 1, kMaxGroup)), n_(static_cast<size_t>(maze.CellCount())) {
  const int n = maze.CellCount();
  live_.assign(n_, -1);
  size_t liveCount = 0;
  for (int c = 0; c < n; ++c)
    if (!maze.IsDead(c)) live_[c] = static_cast<int>(liveCount++);
  choose_.resize(liveCount * kMaxGroup);
  for (size_t c = 0; c < liveCount; ++c)
    for (int i = 0; i < kMaxGroup; ++i) choose_[c * kMaxGroup + i] = Choose(c, i + 1);
  Allocate(Choose(liveCount, k_) * n_);
  using Cells = std::array<int, kMaxGroup>;
  std::vector<uint64_t> layer, next;
  auto reach = [&](Cells cells, int w, int moves) {
    SortCells(cells.data(), k_);
    uint8_t& slot = moves_[Index(cells.data()) * n_ + static_cast<size_t>(w)];
    if (slot != kDead) return;
    slot = static_cast<uint8_t>(std::min(moves, kDead - 1));
    next.push_back(Pack(cells.data(), k_, w));
  };

  const std::vector<int>& goals = maze.GoalCells();
  ForEachChoice(static_cast<int>(goals.size()), k_, [&](const int* pick) {
    Cells cells{};
    for (int i = 0; i < k_; ++i) cells[i] = goals[pick[i]];
    for (int w = 0; w < n; ++w)
      if (!Holds(cells.data(), k_, w)) reach(cells, w, 0);
  });

  for (int moves = 1; !next.empty(); ++moves) {
    layer.swap(next);
    next.clear();
    buildBytes_ =
        std::max(buildBytes_, bytes_ + (layer.capacity() + next.capacity()) * sizeof(uint64_t));
    const uint8_t value = static_cast<uint8_t>(std::min(moves, kDead - 1));
    // The rows of the entries a little further on are fetched ahead: the table is far larger
    // than the caches, and its look-ups are what the making waits on.
    constexpr size_t kAhead = 16;
    auto rowOf = [&](uint64_t p, Cells& cells) {
      for (int i = 0; i < k_; ++i) cells[i] = static_cast<int>(p >> (8 * (i + 1)) & 0xFF);
      return &moves_[Index(cells.data()) * n_];
    };
    for (size_t j = 0; j < layer.size(); ++j) {
      Cells cells{};
      if (j + kAhead < layer.size()) __builtin_prefetch(rowOf(layer[j + kAhead], cells));
      const uint64_t p = layer[j];
      int w = static_cast<int>(p & 0xFF);
      // Steps keep the set, so they stay within its row of the table.
      uint8_t* row = rowOf(p, cells);
      for (int d = 0; d < kDirCount; ++d) {
        int to = maze.Next(w, d);
        if (to < 0 || Holds(cells.data(), k_, to)) continue;
        if (row[to] == kDead) {  // a step, undone
          row[to] = value;
          next.push_back((p & ~uint64_t{0xFF}) | static_cast<uint64_t>(to));
        }
        // A pull: the box on the far side of the worker follows it.
        int box = maze.Next(w, d ^ 1);
        for (int i = 0; i < k_; ++i) {
          if (cells[i] != box) continue;
          Cells pulled = cells;
          pulled[i] = w;
          reach(pulled, to, moves);
        }
      }
    }
  }
}

}  // namespace levelgen
