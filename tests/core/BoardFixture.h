// Small helpers for the core suites: a board from rows, and a printable fingerprint of the
// whole position so two positions compare with a readable diff.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Board.h"
#include "core/BoardText.h"
#include "core/MoveNotation.h"

inline Board MakeBoard(std::vector<std::string> rows, std::string solution = "") {
  Board board;
  EXPECT_TRUE(board.Load(MapFileData{std::move(rows), std::move(solution)}));
  return board;
}

inline std::string JoinTags(std::vector<int> tags) {
  std::string text;
  for (int tag : tags) text += std::to_string(tag) + ",";
  return text;
}

// Walls are compared as a set: an undone bomb appends its wall at the end of the list.
inline std::string Fingerprint(const Board& board) {
  std::string text;
  for (const std::string& row : DrawBoard(board)) text += "[" + row + "]\n";
  std::vector<int> walls = board.GetWalls();
  std::sort(walls.begin(), walls.end());
  text += "walls " + JoinTags(walls) + "\nboxes " + JoinTags(board.GetBoxes()) + "\nworker " +
          std::to_string(board.GetWorkerTag()) + "\nfloor " + JoinTags(board.GetFloorTags()) +
          "\nbombed " + JoinTags(board.GetBombedCells()) + "\nhistory " + board.GetMoveHistory() +
          "\nonGoal " + std::to_string(board.GetBoxesOnGoal()) + "\n";
  return text;
}
