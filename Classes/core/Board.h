// The board model of one stage and the rules that change it: moves, pushes, item moves and
// their undo. The scene owns one Board, applies every move through it and moves its sprites
// by the BoardChange it gets back; the tools and the stage verifier use it headless.
//
// Lists hold cell tags (y * 100 + x). `mapRows` never changes during play: goals are always
// read from it, and "$", "*", "@", "+" in it only describe the start position.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/BoardChange.h"
#include "core/Cell.h"
#include "core/MapFile.h"

// A position in board-layer coordinates, y up.
struct BoardPoint {
  float x = 0.0f;
  float y = 0.0f;
};

class Board {
 public:
  // Copies rows and solution, counts the boxes, then lays out the start as Restart does.
  // Returns false and changes nothing when a dimension reaches kMaxBoardCells, since tags
  // would collide. A board never loaded is empty: it refuses every move.
  bool Load(const MapFileData& data);

  // The floor fill: every cell reachable from the worker's start through non-wall cells in
  // four directions, plus the walls touching that region. Forgets `bombedCells` too, as the
  // tiles they list are gone with the old floor set.
  void SetFloor();
  // Walls, boxes and workers back to the start position of `mapRows`; empties `moveHistory`
  // and resets `boxesOnGoal`, which describe that position.
  void SetBlock();
  // The restart button: SetFloor, then SetBlock.
  void Restart();

  // Applies the first move of `move` (its letter, and for "t"/"b" its four digits). Returns
  // false and changes nothing when the move is refused. A step letter is recorded upper case
  // when it pushed a box and lower case otherwise, whatever case was asked for.
  bool ApplyMove(std::string_view move, BoardChange* change = nullptr);
  // Takes back the last move of `moveHistory`, whatever it was. False when there is none or
  // the position does not allow it.
  bool UndoMove(BoardChange* change = nullptr);

  // True when the cell lies inside the map: 0 <= y < rows and 0 <= x < length of row y.
  bool CheckAreaOut(Cell cell) const;
  // True when every box stands on a goal (a stage without boxes is cleared at once).
  bool CheckGameClear() const;
  // The centre of a cell in board-layer coordinates: (x, rows - 1 - y) times `tileSize`.
  BoardPoint GetBlockPos(Cell cell) const;

  bool IsGoal(Cell cell) const;      // ".", "*" or "+" in `mapRows`; false outside the map
  char GetMapChar(Cell cell) const;  // the `mapRows` character, or 0 outside the map
  bool HasFloor(Cell cell) const;
  bool HasWall(Cell cell) const;
  int GetBoxIndex(Cell cell) const;  // index into GetBoxes(), or -1
  // Whether the block layer holds any sprite there: a wall, a box or a worker.
  bool HasBlock(Cell cell) const;

  const std::vector<std::string>& GetMapRows() const { return mapRows; }
  const std::string& GetSolution() const { return solution; }
  int GetWidth() const { return width; }  // the longest row
  int GetHeight() const { return static_cast<int>(mapRows.size()); }

  // Standing walls. Order is not meaningful: an undone bomb appends its wall.
  const std::vector<int>& GetWalls() const { return walls; }
  // One entry per box of the start position; the index is the box's identity.
  const std::vector<int>& GetBoxes() const { return boxes; }
  // The controlled worker (the last "@" or "+" in row-major order), -1 when the map has none.
  int GetWorkerTag() const { return hasWorker ? GetCellTag(worker) : -1; }
  // Any other workers of the map. They never move; they only block like sprites.
  const std::vector<int>& GetOtherWorkers() const { return otherWorkers; }
  // Cells with a floor tile, in the order the tiles were made.
  const std::vector<int>& GetFloorTags() const { return floorTags; }
  // Destroyed walls that had no floor tile when they were destroyed.
  const std::vector<int>& GetBombedCells() const { return bombedCells; }
  const std::string& GetMoveHistory() const { return moveHistory; }

  int GetBoxCount() const { return boxCount; }
  int GetBoxesOnGoal() const { return boxesOnGoal; }
  int GetStartBoxesOnGoal() const { return startBoxesOnGoal; }

 private:
  // Per-cell flags of the look-up grid, which mirrors the lists above for constant-time tests.
  enum : uint8_t {
    kExists = 1,
    kGoal = 2,
    kFloor = 4,
    kWall = 8,
    kOtherWorker = 16,
  };
  // The grid has this margin on every side, so the cells up to two steps from any cell of the
  // map can be read without a bounds test.
  static constexpr int kMargin = 2;

  int Index(Cell cell) const { return (cell.y + kMargin) * stride + cell.x + kMargin; }
  bool InGrid(Cell cell) const;
  uint8_t Flags(Cell cell) const { return InGrid(cell) ? cellFlags[Index(cell)] : 0; }

  bool ApplyStep(char letter, Cell direction, BoardChange* change);
  bool ApplyTeleport(std::string_view move, Cell offset, BoardChange* change);
  bool ApplyBomb(std::string_view move, Cell offset, BoardChange* change);
  bool UndoStep(char letter, BoardChange* change);
  bool UndoTeleport(Cell offset, BoardChange* change);
  bool UndoBomb(Cell offset, BoardChange* change);

  void FillFloor(Cell start);
  void AddTile(Cell cell);
  void RemoveTile(Cell cell);
  void MoveBox(int box, Cell from, Cell to);
  void MoveWorker(Cell to);
  void AddWall(Cell cell);
  void RemoveWall(Cell cell);

  std::vector<std::string> mapRows;
  std::string solution;
  int width = 0;
  Cell workerStart{-1, -1};

  std::vector<int> walls;
  std::vector<int> boxes;
  std::vector<int> otherWorkers;
  std::vector<int> floorTags;
  std::vector<int> bombedCells;
  std::string moveHistory;
  Cell worker{-1, -1};
  bool hasWorker = false;

  int boxCount = 0;
  int boxesOnGoal = 0;
  int startBoxesOnGoal = 0;

  int stride = 0;
  std::vector<uint8_t> cellFlags;
  std::vector<int16_t> boxAt;  // box index per grid cell, -1 when empty
  std::vector<Cell> fillStack;
};
