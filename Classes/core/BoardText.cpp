/*
 * Redraws the board as text by starting from a layer of goals and blanks and stamping workers,
 * boxes and standing walls over it.
 */
#include "core/BoardText.h"

std::vector<std::string> DrawBoard(const Board& board) {
  const std::vector<std::string>& mapRows = board.GetMapRows();
  std::vector<std::string> drawn;
  drawn.reserve(mapRows.size());
  for (int y = 0; y < board.GetHeight(); ++y) {
    std::string row(mapRows[y].size(), ' ');
    for (int x = 0; x < static_cast<int>(row.size()); ++x) {
      if (board.IsGoal({x, y})) row[x] = '.';
    }
    drawn.push_back(std::move(row));
  }
  // Later layers overwrite earlier ones; a worker and a box never share a cell.
  auto put = [&](int tag, char plain, char onGoal) {
    const Cell cell = GetTagCell(tag);
    drawn[cell.y][cell.x] = board.IsGoal(cell) ? onGoal : plain;
  };
  for (int tag : board.GetOtherWorkers()) put(tag, '@', '+');
  // The tag is -1 on a map without a worker, which would decode to column -1 and index outside the
  // row.
  if (board.GetWorkerTag() >= 0) put(board.GetWorkerTag(), '@', '+');
  for (int tag : board.GetBoxes()) put(tag, '$', '*');
  for (int tag : board.GetWalls()) put(tag, '#', '#');
  return drawn;
}
