/*
 * Turns map rows into a flag grid and lists of cell tags, and keeps the two in step as the
 * position changes. Load derives once what the map fixes, such as goals and start counts; Restart
 * then rebuilds the floor and the blocks that play alters. The helpers that add, remove or move
 * things check nothing, so the move rules must test cells before calling them. The public lookups
 * by cell include a bounds test, so cells outside the grid read as empty.
 */
#include "core/Board.h"

#include <algorithm>

#include "state/MetaInfo.h"

bool Board::Load(const MapFileData& data) {
  // A row of 101 cells would give cell (100, 0) the tag 100, the same as cell (0, 1), so 99 is the
  // largest size allowed.
  if (data.rows.size() >= kMaxBoardCells) return false;
  int longest = 0;
  for (const std::string& row : data.rows) {
    if (row.size() >= kMaxBoardCells) return false;
    longest = std::max(longest, static_cast<int>(row.size()));
  }
  *this = Board();
  mapRows = data.rows;
  solution = data.solution;
  width = longest;

  // For a width of 8 the stride is 12, and cell (0, 0) lands at index 2 * 12 + 2 = 26.
  stride = width + 2 * kMargin;
  const size_t gridSize = static_cast<size_t>(stride) * (GetHeight() + 2 * kMargin);
  cellFlags.assign(gridSize, 0);
  boxAt.assign(gridSize, -1);
  for (int y = 0; y < GetHeight(); ++y) {
    const std::string& row = mapRows[y];
    for (int x = 0; x < static_cast<int>(row.size()); ++x) {
      const char c = row[x];
      uint8_t& flags = cellFlags[Index({x, y})];
      // Only characters the row really has get kExists; cells past the end of a short row stay 0,
      // which keeps GetMapChar from reading beyond it.
      flags = kExists;
      if (IsGoalChar(c)) flags |= kGoal;
      if (c == '$' || c == '*') ++boxCount;
      if (c == '*') ++startBoxesOnGoal;
      if (c == '@' || c == '+') workerStart = {x, y};  // the last one in row-major order
    }
  }
  Restart();
  return true;
}

void Board::SetFloor() {
  for (uint8_t& flags : cellFlags) flags &= ~kFloor;
  floorTags.clear();
  bombedCells.clear();
  // Without a worker the start is (-1, -1), a margin cell that lacks kExists, so no floor is made.
  FillFloor(workerStart);
}

void Board::SetBlock() {
  for (uint8_t& flags : cellFlags) flags &= ~(kWall | kOtherWorker);
  std::fill(boxAt.begin(), boxAt.end(), -1);
  walls.clear();
  boxes.clear();
  otherWorkers.clear();
  moveHistory.clear();
  hasWorker = false;
  boxesOnGoal = startBoxesOnGoal;
  for (int y = 0; y < GetHeight(); ++y) {
    const std::string& row = mapRows[y];
    for (int x = 0; x < static_cast<int>(row.size()); ++x) {
      const Cell cell{x, y};
      switch (row[x]) {
        case '#':
          AddWall(cell);
          break;
        case '@':
        case '+':
          // Only the last worker is controlled; the earlier ones stay as blockers.
          if (hasWorker) {
            cellFlags[Index(worker)] |= kOtherWorker;
            otherWorkers.push_back(GetCellTag(worker));
          }
          worker = cell;
          hasWorker = true;
          break;
        case '$':
        case '*':
          // Boxes are numbered in row-major order, so a restart gives each one the same index
          // again.
          boxAt[Index(cell)] = static_cast<int16_t>(boxes.size());
          boxes.push_back(GetCellTag(cell));
          break;
        default:
          break;
      }
    }
  }
}

void Board::Restart() {
  SetFloor();
  SetBlock();
}

// Depth first with an explicit stack, visiting (x, y + 1), (x - 1, y), (x + 1, y), (x, y - 1)
// in that order, so tiles come out in the order of the recursive fill.
void Board::FillFloor(Cell start) {
  fillStack.clear();
  fillStack.push_back(start);
  while (!fillStack.empty()) {
    const Cell cell = fillStack.back();
    fillStack.pop_back();
    // A cell can be pushed by several neighbours; the floor test drops the repeats and lets the
    // fill end.
    if (!CheckAreaOut(cell) || HasFloor(cell)) continue;
    AddTile(cell);
    if (GetMapChar(cell) == '#') continue;
    // Pushed in reverse, as the last one pushed is visited first.
    fillStack.push_back({cell.x, cell.y - 1});
    fillStack.push_back({cell.x + 1, cell.y});
    fillStack.push_back({cell.x - 1, cell.y});
    fillStack.push_back({cell.x, cell.y + 1});
  }
}

// An empty board (never loaded, or refused by Load) has no grid at all.
bool Board::InGrid(Cell cell) const {
  // Without the stride test, cell (0, 0) of an empty board would pass the margin limits and index
  // an empty grid.
  return stride > 0 && cell.x >= -kMargin && cell.y >= -kMargin && cell.x < width + kMargin &&
         cell.y < GetHeight() + kMargin;
}

bool Board::CheckAreaOut(Cell cell) const {
  return (Flags(cell) & kExists) != 0;
}

bool Board::CheckGameClear() const {
  return std::all_of(boxes.begin(), boxes.end(),
                     [this](int tag) { return IsGoal(GetTagCell(tag)); });
}

BoardPoint Board::GetBlockPos(Cell cell) const {
  const float tileSize = MetaInfo::GetInstance()->tileSize;
  // With 10 rows, row 0 gets a y of 9 tiles and row 9 gets 0.
  return {static_cast<float>(cell.x) * tileSize,
          static_cast<float>(GetHeight() - 1 - cell.y) * tileSize};
}

bool Board::IsGoal(Cell cell) const {
  return (Flags(cell) & kGoal) != 0;
}

char Board::GetMapChar(Cell cell) const {
  return CheckAreaOut(cell) ? mapRows[cell.y][cell.x] : '\0';
}

bool Board::HasFloor(Cell cell) const {
  return (Flags(cell) & kFloor) != 0;
}

bool Board::HasWall(Cell cell) const {
  return (Flags(cell) & kWall) != 0;
}

int Board::GetBoxIndex(Cell cell) const {
  return InGrid(cell) ? boxAt[Index(cell)] : -1;
}

bool Board::HasBlock(Cell cell) const {
  return (Flags(cell) & (kWall | kOtherWorker)) != 0 || GetBoxIndex(cell) >= 0 ||
         (hasWorker && cell == worker);
}

void Board::AddTile(Cell cell) {
  cellFlags[Index(cell)] |= kFloor;
  floorTags.push_back(GetCellTag(cell));
}

void Board::RemoveTile(Cell cell) {
  cellFlags[Index(cell)] &= ~kFloor;
  // The tag must be listed, since erasing end() is undefined; UndoBomb tests HasFloor first.
  floorTags.erase(std::find(floorTags.begin(), floorTags.end(), GetCellTag(cell)));
}

void Board::AddWall(Cell cell) {
  cellFlags[Index(cell)] |= kWall;
  walls.push_back(GetCellTag(cell));
}

void Board::RemoveWall(Cell cell) {
  cellFlags[Index(cell)] &= ~kWall;
  walls.erase(std::find(walls.begin(), walls.end(), GetCellTag(cell)));
}

void Board::MoveBox(int box, Cell from, Cell to) {
  boxAt[Index(from)] = -1;
  boxAt[Index(to)] = static_cast<int16_t>(box);
  boxes[box] = GetCellTag(to);
  const bool wasOnGoal = IsGoal(from);
  const bool nowOnGoal = IsGoal(to);
  // A push from goal to goal, or between plain cells, leaves the count alone.
  if (wasOnGoal && !nowOnGoal) --boxesOnGoal;
  if (nowOnGoal && !wasOnGoal) ++boxesOnGoal;
}

void Board::MoveWorker(Cell to) {
  worker = to;
}
