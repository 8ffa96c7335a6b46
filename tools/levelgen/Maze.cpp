/*
 * Turns map rows into a numbered floor graph and answers distance questions about it. Parse floods
 * the worker's room, numbers its cells, links neighbours, then runs the reverse search that fills
 * the push distances and dead cells. After that the maze is only read: walking queries take the
 * boxes as an argument and keep their working arrays on the stack.
 */
#include "Maze.h"

#include <algorithm>
#include <deque>

namespace levelgen {

namespace {

bool IsGoalChar(char c) {
  return c == '.' || c == '*' || c == '+';
}
bool IsBoxChar(char c) {
  return c == '$' || c == '*';
}
bool IsWorkerChar(char c) {
  return c == '@' || c == '+';
}

}  // namespace

std::optional<Maze> Maze::Parse(const std::vector<std::string>& rows, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<Maze> {
    if (error) *error = why;
    return std::nullopt;
  };
  Maze m;
  m.height_ = static_cast<int>(rows.size());
  // Rows may differ in length; the longest one sets the width.
  for (const std::string& row : rows) m.width_ = std::max(m.width_, static_cast<int>(row.size()));
  if (m.width_ == 0 || m.height_ == 0) return fail("empty map");
  if (m.width_ >= 100 || m.height_ >= 100) return fail("map too large");

  int workers = 0;
  int wx = -1, wy = -1;
  for (int y = 0; y < m.height_; ++y) {
    for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
      char c = rows[y][x];
      if (IsWorkerChar(c)) ++workers, wx = x, wy = y;
      if (IsBoxChar(c)) ++m.totalBoxes_;
      if (IsGoalChar(c)) ++m.totalGoals_;
    }
  }
  if (workers != 1) return fail("expected one worker, found " + std::to_string(workers));

  // Flood the worker's room through every existing non-wall cell, as the game's floor fill does.
  auto exists = [&](int x, int y) {
    // A position past the end of a short row counts as missing, not as a wall, so a room that
    // leaks there is rejected.
    return y >= 0 && y < m.height_ && x >= 0 && x < static_cast<int>(rows[y].size());
  };
  std::vector<char> inRoom(m.width_ * m.height_, 0);
  std::vector<std::pair<int, int>> stack{{wx, wy}};
  inRoom[wy * m.width_ + wx] = 1;
  while (!stack.empty()) {
    auto [x, y] = stack.back();
    stack.pop_back();
    for (int d = 0; d < kDirCount; ++d) {
      int nx = x + kDx[d], ny = y + kDy[d];
      if (!exists(nx, ny)) return fail("the worker's room is not closed by walls");
      // Boxes do not stop the flood, so the floor under a box belongs to the room as well.
      if (rows[ny][nx] == '#' || inRoom[ny * m.width_ + nx]) continue;
      inRoom[ny * m.width_ + nx] = 1;
      stack.push_back({nx, ny});
    }
  }

  m.cellIndex_.assign(m.width_ * m.height_, -1);
  for (int y = 0; y < m.height_; ++y) {
    for (int x = 0; x < m.width_; ++x) {
      if (!inRoom[y * m.width_ + x]) continue;
      // Cell numbers index the 128-entry distance arrays, and with at most 128 cells a walk of 127
      // steps still stays below kUnreachable.
      if (m.CellCount() >= 128) return fail("room has more than 128 floor cells");
      int i = m.CellCount();
      m.cellIndex_[y * m.width_ + x] = i;
      m.cellX_.push_back(x);
      m.cellY_.push_back(y);
      char c = rows[y][x];
      if (IsGoalChar(c)) m.goals_.Add(i), m.goalCells_.push_back(i);
      if (IsBoxChar(c)) m.start_.boxes.Add(i);
      if (IsWorkerChar(c)) m.start_.worker = i;
    }
  }
  // Neighbours can be linked only now: CellAt gives -1 for a cell that has no number yet.
  m.next_.resize(m.CellCount());
  for (int i = 0; i < m.CellCount(); ++i)
    for (int d = 0; d < kDirCount; ++d)
      m.next_[i][d] = m.CellAt(m.cellX_[i] + kDx[d], m.cellY_[i] + kDy[d]);
  m.ComputePushDistances();
  return m;
}

int Maze::CellAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
  return cellIndex_[y * width_ + x];
}

// Reverse search by pulls from each goal: a box can be pulled from c to c + d when the worker
// stands on c + d and can step back to c + 2d. Cells no goal reaches this way are dead.
void Maze::ComputePushDistances() {
  int n = CellCount();
  dead_.assign(n, true);
  pushDistance_.assign(goalCells_.size(), std::vector<uint8_t>(n, kUnreachable));
  std::deque<int> queue;
  for (size_t g = 0; g < goalCells_.size(); ++g) {
    std::vector<uint8_t>& dist = pushDistance_[g];
    dist[goalCells_[g]] = 0;
    queue.assign(1, goalCells_[g]);
    while (!queue.empty()) {
      int c = queue.front();
      queue.pop_front();
      dead_[c] = false;
      for (int d = 0; d < kDirCount; ++d) {
        int to = next_[c][d];
        // Four floor cells in a row with the goal at the left end get distances 0, 1 and 2; the
        // last stays dead, as the worker has no cell beyond it to push from.
        if (to < 0 || next_[to][d] < 0 || dist[to] != kUnreachable) continue;
        dist[to] = static_cast<uint8_t>(dist[c] + 1);
        queue.push_back(to);
      }
    }
  }
}

void Maze::WalkDistances(const BoxSet& boxes, int from, std::array<uint8_t, 128>& dist) const {
  // Only the first CellCount() entries are set, so callers must not read past them.
  std::fill(dist.begin(), dist.begin() + CellCount(), kUnreachable);
  // A cell gets its distance when it is queued, so it enters once and 128 slots are enough.
  int queue[128];
  int head = 0, tail = 0;
  dist[from] = 0;
  queue[tail++] = from;
  while (head < tail) {
    int c = queue[head++];
    for (int d = 0; d < kDirCount; ++d) {
      int to = next_[c][d];
      if (to < 0 || dist[to] != kUnreachable || boxes.Has(to)) continue;
      dist[to] = static_cast<uint8_t>(dist[c] + 1);
      queue[tail++] = to;
    }
  }
}

std::string Maze::WalkPath(const BoxSet& boxes, int from, int to) const {
  // Distances from the target, then a greedy descent from the start.
  std::array<uint8_t, 128> dist;
  // Free cells can be walked both ways, so distances from the target are also distances to it.
  WalkDistances(boxes, to, dist);
  std::string path;
  if (dist[from] == kUnreachable) return path;
  for (int c = from; c != to;) {
    for (int d = 0; d < kDirCount; ++d) {
      int n = next_[c][d];
      // Each step lowers the distance by one, so the loop ends at the target. Ties go to the first
      // direction in u, d, l, r order: on open floor, a target one up and one left gives "ul".
      if (n >= 0 && !boxes.Has(n) && dist[n] + 1 == dist[c]) {
        path += kWalkLetter[d];
        c = n;
        break;
      }
    }
  }
  return path;
}

void Maze::DrawPosition(const Position& pos, std::vector<std::string>& rows) const {
  for (int c = 0; c < CellCount(); ++c) {
    // A box is drawn in preference to a worker on the same cell. Indexing rows by Y and X relies
    // on them having the size of the parsed map.
    const bool goal = goals_.Has(c), box = pos.boxes.Has(c), worker = pos.worker == c;
    rows[Y(c)][X(c)] = box ? (goal ? '*' : '$') : worker ? (goal ? '+' : '@') : goal ? '.' : ' ';
  }
}

}  // namespace levelgen
