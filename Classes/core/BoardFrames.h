// Which sprite frame each board sprite shows. These depend on the board alone, so they live
// with the model; the scene sets the frames.
#pragma once

#include <string>

#include "core/Board.h"

// "tile/tile00.webp" on even cells ((x + y) mod 2 == 0), "tile/tile01.webp" on odd ones.
std::string GetFloorFrameName(Cell cell);

// Sum of the bits of the existing "#" neighbours in `mapRows`: 1 right, 2 below, 4 left,
// 8 above. Taken from the map, so a wall keeps its frame when a neighbour is bombed.
int GetWallMask(const Board& board, Cell cell);

// "tile/in/landNN.webp" when the wall's cell has a floor tile (it borders the playable
// region), else "tile/out/landNN.webp"; NN is the wall mask.
std::string GetWallFrameName(const Board& board, Cell cell);

// "ingame_box_goal.webp" while the box's cell is a goal, else "ingame_box_normal.webp".
const char* GetBoxFrameName(const Board& board, Cell cell);
