// Figures per block of 100 stages: the summary of `generate`, the README table and the climb check.
#pragma once

#include <string>
#include <vector>

#include "Manifest.h"

namespace levelgen {

struct BlockFigures {
  int first = 0;  // first and last stage number of the block
  int last = 0;
  int stages = 0;
  int minBoxes = 0, medianBoxes = 0, maxBoxes = 0;
  int minMoves = 0, medianMoves = 0, maxMoves = 0;
  int minPushes = 0, medianPushes = 0, maxPushes = 0;
  int minBoxChanges = 0, medianBoxChanges = 0, maxBoxChanges = 0;
  uint64_t medianExpanded = 0, maxExpanded = 0;
};

// Rows grouped by block, in stage order. The median of an even count is the upper middle value.
std::vector<BlockFigures> SummariseBlocks(const std::vector<ManifestRow>& rows);
// One line for each block median (boxes, moves, pushes, box changes) lower than the block
// before's: the set must get no easier from block to block.
std::vector<std::string> FallingMedians(const std::vector<BlockFigures>& blocks);
// A Markdown table of the blocks.
std::string BlockTable(const std::vector<BlockFigures>& blocks);

}  // namespace levelgen
