/*
 * Improves a layout by random single changes, each judged by searching again for its farthest
 * start. Mutate proposes a layout without ensuring that it is playable; SolvedMaze then rejects
 * broken rooms, and Climb compares the push counts. Layout, maze and start are replaced as one
 * set, so they describe the same room after every step.
 */
#include "Climb.h"

#include <algorithm>
#include <utility>

#include "RoomBuilder.h"

namespace levelgen {

namespace {

constexpr char kWall = '#';
constexpr char kFloor = ' ';
constexpr char kGoal = '.';
constexpr char kOutside = '~';

std::vector<std::pair<int, int>> CellsOf(const std::vector<std::string>& layout, char c) {
  std::vector<std::pair<int, int>> cells;
  for (int y = 0; y < static_cast<int>(layout.size()); ++y)
    for (int x = 0; x < static_cast<int>(layout[y].size()); ++x)
      if (layout[y][x] == c) cells.push_back({x, y});
  return cells;
}

// The list must not be empty; Mutate tests for that before each call.
std::pair<int, int> Pick(Rng& rng, const std::vector<std::pair<int, int>>& cells) {
  return cells[rng.Uniform(0, static_cast<int>(cells.size()) - 1)];
}

bool InRoom(const std::vector<std::string>& layout, int x, int y) {
  return y >= 0 && y < static_cast<int>(layout.size()) && x >= 0 &&
         x < static_cast<int>(layout[y].size()) &&
         (layout[y][x] == kFloor || layout[y][x] == kGoal);
}

// One change: a goal moved to a floor cell, a floor cell walled, or a wall next to the room
// opened (its outside neighbours become walls so the room stays closed). Empty when none fits.
std::vector<std::string> Mutate(std::vector<std::string> layout, Rng& rng) {
  auto floor = CellsOf(layout, kFloor);
  switch (rng.Uniform(0, 2)) {
    case 0: {
      auto goals = CellsOf(layout, kGoal);
      if (goals.empty() || floor.empty()) return {};
      auto [gx, gy] = Pick(rng, goals);
      auto [fx, fy] = Pick(rng, floor);
      // Swapping the two characters keeps the number of goals, and so of boxes, unchanged.
      std::swap(layout[gy][gx], layout[fy][fx]);
      return layout;
    }
    case 1: {
      if (floor.empty()) return {};
      auto [x, y] = Pick(rng, floor);
      layout[y][x] = kWall;
      // The new wall may cut the room in two or cost a goal. Climb checks the result for both.
      return TidyRoom(layout);
    }
    default: {
      std::vector<std::pair<int, int>> walls;
      // Walls on the border are passed over, so the three by three loop below stays inside the
      // grid. Only this row's length is tested, so the rows must be equally long.
      for (auto [x, y] : CellsOf(layout, kWall))
        if (y > 0 && x > 0 && y + 1 < static_cast<int>(layout.size()) &&
            x + 1 < static_cast<int>(layout[y].size()) &&
            (InRoom(layout, x + 1, y) || InRoom(layout, x - 1, y) || InRoom(layout, x, y + 1) ||
             InRoom(layout, x, y - 1)))
          walls.push_back({x, y});
      if (walls.empty()) return {};
      auto [x, y] = Pick(rng, walls);
      layout[y][x] = kFloor;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (layout[y + dy][x + dx] == kOutside) layout[y + dy][x + dx] = kWall;
      return layout;
    }
  }
}

}  // namespace

std::optional<Maze> SolvedMaze(const std::vector<std::string>& layout) {
  std::vector<std::string> rows = layout;
  int floor = 0;
  bool placed = false;
  for (std::string& row : rows)
    for (char& c : row) {
      // A converted outside cell skips the player test; otherwise the player could be placed
      // outside the room.
      if (c == kOutside)
        c = kFloor;
      else if (c == kFloor && !placed)
        c = '@', placed = true;
    }
  // Counted in the layout, not in rows, where the player has replaced a floor cell. With 30 floor
  // cells and 4 goals the maze must have 34 cells, or the layout is refused.
  for (const std::string& row : layout)
    floor += static_cast<int>(std::count(row.begin(), row.end(), kFloor) +
                              std::count(row.begin(), row.end(), kGoal));
  std::string error;
  auto maze = placed ? Maze::Parse(rows, &error) : std::nullopt;
  if (!maze || maze->CellCount() != floor) return std::nullopt;
  return maze;
}

Climbed Climb(Climbed from, Rng& rng, const PullLimits& pull, const ClimbLimits& limits) {
  const int boxes = from.maze.Goals().Count();
  if (from.far.leastPushes < limits.fromPushes) return from;
  // Each pass uses up a step, even when its change is dropped, so the work is bounded by
  // limits.steps.
  for (int step = 0; step < limits.steps && from.far.leastPushes < limits.targetPushes; ++step) {
    std::vector<std::string> layout = Mutate(from.layout, rng);
    if (layout.empty()) continue;
    auto maze = SolvedMaze(layout);
    if (!maze || maze->Goals().Count() != boxes || maze->CellCount() < boxes * 3) continue;
    auto far = FindFarStart(*maze, rng, pull);
    // A tie is accepted, which lets the layout drift across equal rooms towards a better one. From
    // 40 pushes, a change giving 40 or 42 is kept and one giving 39 is dropped.
    if (!far || far->leastPushes < from.far.leastPushes) continue;
    from = {std::move(layout), std::move(*maze), *far};
  }
  return from;
}

}  // namespace levelgen
