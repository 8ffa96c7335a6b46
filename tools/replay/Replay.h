// The replay tool's work without its command line: play a move string on a stage and report
// the outcome as one compact JSON object.
#pragma once

#include <string>
#include <string_view>

#include "core/MapFile.h"

// The character that stands for one undo in a replayed move string.
constexpr char kUndoMove = '~';

// Applies `moves` to the start position of `map` as instant moves, one after another, with
// kUndoMove taking one move back, and returns the report (keys in a fixed order, boxes sorted
// by row then column, the board drawn in map characters). Empty when the map cannot be laid
// out as a board.
std::string ReplayMoves(const MapFileData& map, std::string_view moves);
