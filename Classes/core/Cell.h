// A board cell and its tag. Every board sprite carries its cell in its node tag as
// y * 100 + x (row 0 at the top), so both board dimensions stay below 100.
#pragma once

constexpr int kMaxBoardCells = 100;  // rows, and cells per row, must stay below this

struct Cell {
  int x = 0;  // column
  int y = 0;  // row, growing downward

  constexpr Cell operator+(Cell other) const { return {x + other.x, y + other.y}; }
  constexpr Cell operator-(Cell other) const { return {x - other.x, y - other.y}; }
  constexpr Cell operator*(int factor) const { return {x * factor, y * factor}; }
  constexpr bool operator==(Cell other) const { return x == other.x && y == other.y; }
  constexpr bool operator!=(Cell other) const { return !(*this == other); }
};

constexpr int GetCellTag(Cell cell) {
  return cell.y * kMaxBoardCells + cell.x;
}

constexpr Cell GetTagCell(int tag) {
  return {tag % kMaxBoardCells, (tag / kMaxBoardCells) % kMaxBoardCells};
}

// Goals are the cells whose map character is ".", "*" or "+".
constexpr bool IsGoalChar(char c) {
  return c == '.' || c == '*' || c == '+';
}
