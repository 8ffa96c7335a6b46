/*
 * Turns the text rows of a map into numbered floor cells and the tables that searches read from
 * them. Parse floods the room from the worker, numbers the cells it reached, links neighbours,
 * then fills the side table and last the push distances; each step reads what the one before it
 * wrote. The walking and drawing methods change nothing in the maze and take the boxes as an
 * argument, so one maze serves many positions.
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
  // Rows may differ in length: the longest sets the width, and the missing tail of a shorter one
  // counts as no cell at all.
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
      // Only '#' stops the flood. Boxes do not, so floor that the worker can reach only after
      // pushing still belongs to the room.
      if (rows[ny][nx] == '#' || inRoom[ny * m.width_ + nx]) continue;
      inRoom[ny * m.width_ + nx] = 1;
      stack.push_back({nx, ny});
    }
  }

  m.cellIndex_.assign(m.width_ * m.height_, -1);
  for (int y = 0; y < m.height_; ++y) {
    for (int x = 0; x < m.width_; ++x) {
      if (!inRoom[y * m.width_ + x]) continue;
      // Checked before the cell is added, so indices end at 127. The 128-entry arrays of
      // WalkDistances rely on this, and no walk can be long enough to be mistaken for
      // kUnreachable.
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
  m.next_.resize(m.CellCount());
  for (int i = 0; i < m.CellCount(); ++i)
    for (int d = 0; d < kDirCount; ++d)
      m.next_[i][d] = m.CellAt(m.cellX_[i] + kDx[d], m.cellY_[i] + kDy[d]);
  m.ComputeSides();
  m.ComputePushDistances();
  return m;
}

int Maze::CellAt(int x, int y) const {
  // The range check must come first: x = -1 on row 1 would otherwise read the last cell of row 0.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
  return cellIndex_[y * width_ + x];
}

// For every box cell, a flood of the floor without it from each neighbour in direction order;
// a cell takes the side of the first flood that reaches it.
void Maze::ComputeSides() {
  int n = CellCount();
  side_.assign(n * n, kUnreachable);
  std::vector<int> stack;
  for (int box = 0; box < n; ++box) {
    uint8_t* side = &side_[box * n];
    for (int d = 0; d < kDirCount; ++d) {
      int start = next_[box][d];
      // A neighbour that an earlier flood reached is skipped, so joined neighbours share one side.
      // If the cells above and left of the box connect around it, both get 0 and side 2 does not
      // occur for this box. The box's own cell keeps kUnreachable.
      if (start < 0 || side[start] != kUnreachable) continue;
      side[start] = static_cast<uint8_t>(d);
      stack.assign(1, start);
      while (!stack.empty()) {
        int c = stack.back();
        stack.pop_back();
        for (int e = 0; e < kDirCount; ++e) {
          int to = next_[c][e];
          if (to < 0 || to == box || side[to] != kUnreachable) continue;
          side[to] = static_cast<uint8_t>(d);
          stack.push_back(to);
        }
      }
    }
  }
}

// Reverse search by pulls from each goal over (box cell, worker side): the box on y with the
// worker on its side s came from x = y - d by a push along d when the worker, left on x, is on s;
// before that push the worker stood on x - d. Cells no goal reaches from any side are dead.
void Maze::ComputePushDistances() {
  int n = CellCount();
  dead_.assign(n, true);
  pushDistance_.assign(goalCells_.size(), std::vector<uint8_t>(n * kDirCount, kUnreachable));
  std::deque<int> queue;
  for (size_t g = 0; g < goalCells_.size(); ++g) {
    std::vector<uint8_t>& dist = pushDistance_[g];
    int goal = goalCells_[g];
    queue.clear();
    for (int d = 0; d < kDirCount; ++d) {
      int c = next_[goal][d];
      // Seeds each side of the goal once, under the direction that names it; a neighbour that
      // belongs to a lower direction's side would repeat a state.
      if (c < 0 || Side(goal, c) != d) continue;
      dist[goal * kDirCount + d] = 0;
      queue.push_back(goal * kDirCount + d);
    }
    while (!queue.empty()) {
      int state = queue.front();
      queue.pop_front();
      int y = state / kDirCount, s = state % kDirCount;
      dead_[y] = false;
      for (int d = 0; d < kDirCount; ++d) {
        int x = next_[y][d ^ 1];
        if (x < 0 || Side(y, x) != s) continue;
        // Needs two floor cells in line, one for the box and one for the worker. With d = 3
        // (right) and the box on a goal at column 5, x is column 4 and behind is column 3, so a
        // box on column 4 with the worker on column 3's side gets distance 1.
        int behind = next_[x][d ^ 1];
        if (behind < 0) continue;
        int before = x * kDirCount + Side(x, behind);
        if (dist[before] != kUnreachable) continue;
        dist[before] = static_cast<uint8_t>(dist[state] + 1);
        queue.push_back(before);
      }
    }
  }
}

void Maze::WalkDistances(const BoxSet& boxes, int from, std::array<uint8_t, 128>& dist) const {
  std::fill(dist.begin(), dist.begin() + CellCount(), kUnreachable);
  // A cell gets its distance as it is queued and is then never queued again, so one slot per
  // possible cell is enough.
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
  // Measured from the target, every step that lowers the distance by one lies on a shortest walk,
  // so the descent needs no backtracking: 3, 2, 1, 0 gives three letters. Among equal steps the
  // lowest direction wins.
  WalkDistances(boxes, to, dist);
  std::string path;
  if (dist[from] == kUnreachable) return path;
  for (int c = from; c != to;) {
    for (int d = 0; d < kDirCount; ++d) {
      int n = next_[c][d];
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
    const bool goal = goals_.Has(c), box = pos.boxes.Has(c), worker = pos.worker == c;
    // The box is tested before the worker, so a cell given both is drawn as a box.
    rows[Y(c)][X(c)] = box ? (goal ? '*' : '$') : worker ? (goal ? '+' : '@') : goal ? '.' : ' ';
  }
}

}  // namespace levelgen
