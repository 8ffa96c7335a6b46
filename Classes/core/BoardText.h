// The current position drawn in map characters, for tools and tests.
#pragma once

#include <string>
#include <vector>

#include "core/Board.h"

// One string per map row, each as long as that row: "#" standing walls, "@"/"+" workers,
// "$"/"*" boxes, "." empty goals and " " anything else (a bombed wall's cell included).
std::vector<std::string> DrawBoard(const Board& board);
