/*
 * Checks that FallingMedians compares each block's medians with those of the block just before it
 * and returns one message for each that went down, in block order and in the exact wording
 * expected here.
 */
#include "BlockSummary.h"

#include <gtest/gtest.h>

namespace levelgen {
namespace {

// The last stage is first + 99, so Block(701, ...) stands for stages 701-800, the range its
// message prints.
BlockFigures Block(int first, int boxes, int moves, int pushes, int changes) {
  BlockFigures b;
  b.first = first;
  b.last = first + 99;
  b.medianBoxes = boxes;
  b.medianMoves = moves;
  b.medianPushes = pushes;
  b.medianBoxChanges = changes;
  return b;
}

TEST(BlockSummaryTest, EveryMedianThatFallsIsNamedWithItsBlock) {
  struct Case {
    const char* name;
    std::vector<BlockFigures> blocks;
    std::vector<std::string> problems;
  };
  // An equal median is no fall: box changes stay at 25 from 701 to 801 without a message, then 24
  // at 901 gives one.
  const Case cases[] = {
      {"level and rising",
       {Block(1, 3, 20, 8, 4), Block(101, 3, 20, 9, 4), Block(201, 4, 30, 9, 5)},
       {}},
      {"boxes",
       {Block(601, 6, 93, 34, 12), Block(701, 5, 150, 50, 20)},
       {"stages 701-800: median boxes fall from the block before"}},
      {"pushes and box changes, two blocks on",
       {Block(701, 7, 150, 50, 25), Block(801, 7, 160, 55, 25), Block(901, 8, 170, 54, 24)},
       {"stages 901-1000: median pushes fall from the block before",
        "stages 901-1000: median box changes fall from the block before"}},
      {"against the block before, not the first",
       {Block(1, 3, 20, 8, 4), Block(101, 3, 40, 8, 4), Block(201, 3, 30, 8, 4)},
       {"stages 201-300: median moves fall from the block before"}},
  };
  for (const Case& c : cases) EXPECT_EQ(FallingMedians(c.blocks), c.problems) << c.name;
}

}  // namespace
}  // namespace levelgen
