/*
 * Carves a room out of a solid block of wall, then puts small wall pieces back wherever the floor
 * stays connected, fills dead ends and trims the drawing. BuildRoom drives this on a Room grid
 * whose outermost ring is never carved, and an attempt with too little floor comes back empty.
 * Each random choice comes from the caller's Rng in a fixed order, so adding, dropping or swapping
 * a draw changes the room a seed gives.
 */
#include "RoomBuilder.h"

#include <algorithm>

namespace levelgen {

namespace {

constexpr char kWall = '#';
constexpr char kFloor = ' ';
constexpr char kOutside = '~';

// Wall pieces as cell offsets: pillar, bars, an L and a short line.
const std::vector<std::vector<std::pair<int, int>>> kPieces = {
    {{0, 0}},
    {{0, 0}, {1, 0}},
    {{0, 0}, {0, 1}},
    {{0, 0}, {1, 0}, {0, 1}},
    {{0, 0}, {1, 0}, {1, 1}},
    {{0, 0}, {1, 0}, {2, 0}},
    {{0, 0}, {0, 1}, {0, 2}},
};

class Room {
 public:
  Room(int w, int h) : w_(w), h_(h), cells_(h, std::string(w, kWall)) {}

  // Cells beyond the grid count as not floor, so callers may probe neighbours and piece cells
  // without a range check of their own.
  bool IsFloor(int x, int y) const {
    return x >= 0 && y >= 0 && x < w_ && y < h_ && cells_[y][x] == kFloor;
  }
  // Has no range check: x and y must lie in the grid.
  void Set(int x, int y, char c) { cells_[y][x] = c; }
  int FloorCount() const {
    int n = 0;
    for (const std::string& row : cells_)
      n += static_cast<int>(std::count(row.begin(), row.end(), kFloor));
    return n;
  }

  // Flood fill from the first floor cell in row order. Cells are marked when pushed, so each is
  // counted once; a room without floor counts as connected.
  bool Connected() const {
    std::vector<std::pair<int, int>> stack;
    std::vector<std::vector<char>> seen(h_, std::vector<char>(w_, 0));
    for (int y = 0; y < h_ && stack.empty(); ++y)
      for (int x = 0; x < w_ && stack.empty(); ++x)
        if (IsFloor(x, y)) stack.push_back({x, y}), seen[y][x] = 1;
    int reached = static_cast<int>(stack.size());
    while (!stack.empty()) {
      auto [x, y] = stack.back();
      stack.pop_back();
      const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
      for (int d = 0; d < 4; ++d) {
        int nx = x + dx[d], ny = y + dy[d];
        if (IsFloor(nx, ny) && !seen[ny][nx])
          seen[ny][nx] = 1, ++reached, stack.push_back({nx, ny});
      }
    }
    return reached == FloorCount();
  }

  int WallNeighbours(int x, int y) const {
    return !IsFloor(x + 1, y) + !IsFloor(x - 1, y) + !IsFloor(x, y + 1) + !IsFloor(x, y - 1);
  }

  // A floor cell walled on three sides can only trap a box; fill it and look again.
  void FillDeadEnds() {
    // Filling a cell can turn its neighbour into a dead end, so passes repeat until one changes
    // nothing. A corridor whose tip points right loses one cell a pass, one whose tip points left
    // goes in a single pass. A filled cell had at most one floor neighbour, so the rest stays
    // connected.
    for (bool changed = true; changed;) {
      changed = false;
      for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
          if (IsFloor(x, y) && WallNeighbours(x, y) >= 3) Set(x, y, kWall), changed = true;
    }
  }

  std::vector<std::string> Finish() const { return TidyRoom(cells_); }

 private:
  int w_, h_;
  std::vector<std::string> cells_;
};

}  // namespace

std::vector<std::string> TidyRoom(std::vector<std::string> rows) {
  auto inside = [&](int x, int y) {
    return y >= 0 && y < static_cast<int>(rows.size()) && x >= 0 &&
           x < static_cast<int>(rows[y].size()) && rows[y][x] != kWall && rows[y][x] != kOutside;
  };
  std::vector<std::string> tidy = rows;
  for (int y = 0; y < static_cast<int>(rows.size()); ++y)
    for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
      if (rows[y][x] != kWall) continue;
      bool touches = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) touches = touches || inside(x + dx, y + dy);
      if (!touches) tidy[y][x] = kOutside;
    }
  // Drop rows and columns that are all outside.
  auto allOutside = [](const std::string& s) {
    return s.find_first_not_of(kOutside) == std::string::npos;
  };
  while (!tidy.empty() && allOutside(tidy.back())) tidy.pop_back();
  while (!tidy.empty() && allOutside(tidy.front())) tidy.erase(tidy.begin());
  // Rows must be equally long, since x is taken from the first row and indexes them all.
  auto columnOutside = [&](size_t x) {
    return std::all_of(tidy.begin(), tidy.end(),
                       [&](const std::string& r) { return r[x] == kOutside; });
  };
  while (!tidy.empty() && !tidy[0].empty() && columnOutside(tidy[0].size() - 1))
    for (std::string& r : tidy) r.pop_back();
  while (!tidy.empty() && !tidy[0].empty() && columnOutside(0))
    for (std::string& r : tidy) r.erase(r.begin());
  return tidy;
}

std::vector<std::string> BuildRoom(Rng& rng, const RoomShape& shape) {
  int iw = rng.Uniform(shape.minInner, shape.maxInner),
      ih = rng.Uniform(shape.minInner, shape.maxInner);
  Room room(iw + 2, ih + 2);

  // r counts rectangles carved and tries counts attempts, so the room may end up with fewer than
  // shape.rects.
  for (int r = 0, tries = 0; r < shape.rects && tries < 40; ++tries) {
    int rw = rng.Uniform(std::min(2, iw), iw), rh = rng.Uniform(std::min(2, ih), ih);
    // The first rectangle spans at least half of each inner side, rounded up: 3 of 5.
    if (r == 0) rw = std::max(rw, (iw + 1) / 2), rh = std::max(rh, (ih + 1) / 2);
    // Keeps the outer ring wall: with iw 5 and rw 3, x0 is 1 to 3 and the last carved column is at
    // most 5.
    int x0 = 1 + rng.Uniform(0, iw - rw), y0 = 1 + rng.Uniform(0, ih - rh);
    // Each new rectangle must overlap what is carved so far, so the room stays in one piece.
    bool overlaps = r == 0;
    for (int y = y0; y < y0 + rh && !overlaps; ++y)
      for (int x = x0; x < x0 + rw && !overlaps; ++x) overlaps = room.IsFloor(x, y);
    if (!overlaps) continue;
    for (int y = y0; y < y0 + rh; ++y)
      for (int x = x0; x < x0 + rw; ++x) room.Set(x, y, kFloor);
    ++r;
  }

  // Rounds down, and is fixed before any piece is set: 30 floor cells at 12 percent give 3 pieces
  // and up to 24 tries, while 12 cells at 8 percent give none.
  int pieces = room.FloorCount() * shape.obstaclePercent / 100;
  for (int p = 0, tries = 0; p < pieces && tries < pieces * 8; ++tries) {
    const auto& piece = kPieces[rng.Uniform(0, static_cast<int>(kPieces.size()) - 1)];
    int x0 = rng.Uniform(1, iw), y0 = rng.Uniform(1, ih);
    bool fits = std::all_of(piece.begin(), piece.end(), [&](const std::pair<int, int>& c) {
      return room.IsFloor(x0 + c.first, y0 + c.second);
    });
    if (!fits) continue;
    for (const auto& c : piece) room.Set(x0 + c.first, y0 + c.second, kWall);
    if (!room.Connected()) {
      // Every cell of the piece was floor before, so this restores the room exactly; only the try
      // is spent.
      for (const auto& c : piece) room.Set(x0 + c.first, y0 + c.second, kFloor);
      continue;
    }
    ++p;
  }
  // Must follow the pieces, which can create dead ends, and precede the floor count, which filling
  // lowers.
  room.FillDeadEnds();
  if (room.FloorCount() < shape.minFloor || !room.Connected()) return {};
  return room.Finish();
}

}  // namespace levelgen
