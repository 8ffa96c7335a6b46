/*
 * Turns manifest rows into one record of figures per block of stages, then works on those records
 * alone. SummariseBlocks sorts and cuts the rows, and Summarise reduces each cut to minimum,
 * median and maximum. FallingMedians and BlockTable take the resulting list in its order, so the
 * list should go to them as SummariseBlocks returned it.
 */
#include "BlockSummary.h"

#include <algorithm>
#include <cstdio>

#include "StagePlan.h"

namespace levelgen {

namespace {

// Sorts its own copy, so the caller's order is untouched. The vector must not be empty. For 3, 5,
// 8, 9 the index is 4 / 2 = 2, which gives 8.
template <typename T>
T Median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Needs at least one row, and all rows from the same block: the block's bounds are worked out from
// the first row only.
BlockFigures Summarise(const std::vector<ManifestRow>& rows) {
  std::vector<int> boxes, moves, pushes, changes;
  std::vector<uint64_t> expanded;
  for (const ManifestRow& r : rows) {
    boxes.push_back(r.boxes);
    moves.push_back(r.moves);
    pushes.push_back(r.pushes);
    changes.push_back(r.boxChanges);
    expanded.push_back(r.expanded);
  }
  BlockFigures b;
  // Integer division finds the block: with blocks of 100, stage 250 gives 249 / 100 * 100 + 1 =
  // 201, so the block is 201-300.
  b.first = (rows.front().stage - 1) / kBlockSize * kBlockSize + 1;
  b.last = b.first + kBlockSize - 1;
  // Counts the rows present, which is less than the block's span when stages are absent.
  b.stages = static_cast<int>(rows.size());
  b.minBoxes = *std::min_element(boxes.begin(), boxes.end());
  b.maxBoxes = *std::max_element(boxes.begin(), boxes.end());
  b.medianBoxes = Median(boxes);
  b.minMoves = *std::min_element(moves.begin(), moves.end());
  b.maxMoves = *std::max_element(moves.begin(), moves.end());
  b.medianMoves = Median(moves);
  b.minPushes = *std::min_element(pushes.begin(), pushes.end());
  b.maxPushes = *std::max_element(pushes.begin(), pushes.end());
  b.medianPushes = Median(pushes);
  b.minBoxChanges = *std::min_element(changes.begin(), changes.end());
  b.maxBoxChanges = *std::max_element(changes.begin(), changes.end());
  b.medianBoxChanges = Median(changes);
  b.medianExpanded = Median(expanded);
  b.maxExpanded = *std::max_element(expanded.begin(), expanded.end());
  return b;
}

}  // namespace

std::vector<BlockFigures> SummariseBlocks(const std::vector<ManifestRow>& rows) {
  std::vector<ManifestRow> sorted = rows;
  std::sort(sorted.begin(), sorted.end(),
            [](const ManifestRow& a, const ManifestRow& b) { return a.stage < b.stage; });
  std::vector<BlockFigures> blocks;
  // Stages of one block are adjacent only because of the sort above. The row at begin always
  // belongs to its own block, so end moves at least one row on: the loop finishes and Summarise
  // never gets an empty range.
  for (size_t begin = 0; begin < sorted.size();) {
    int block = (sorted[begin].stage - 1) / kBlockSize;
    size_t end = begin;
    while (end < sorted.size() && (sorted[end].stage - 1) / kBlockSize == block) ++end;
    blocks.push_back(Summarise({sorted.begin() + begin, sorted.begin() + end}));
    begin = end;
  }
  return blocks;
}

std::vector<std::string> FallingMedians(const std::vector<BlockFigures>& blocks) {
  struct Measure {
    const char* name;
    int BlockFigures::*median;
  };
  const Measure measures[] = {{"boxes", &BlockFigures::medianBoxes},
                              {"moves", &BlockFigures::medianMoves},
                              {"pushes", &BlockFigures::medianPushes},
                              {"box changes", &BlockFigures::medianBoxChanges}};
  std::vector<std::string> problems;
  // Starts at the second block, so an empty or single-block list reports nothing. Equal medians
  // pass.
  for (size_t b = 1; b < blocks.size(); ++b)
    for (const Measure& m : measures)
      if (blocks[b].*m.median < blocks[b - 1].*m.median)
        problems.push_back("stages " + std::to_string(blocks[b].first) + "-" +
                           std::to_string(blocks[b].last) + ": median " + m.name +
                           " fall from the block before");
  return problems;
}

std::string BlockTable(const std::vector<BlockFigures>& blocks) {
  std::string out =
      "| stages | count | boxes min/median/max | moves min/median/max | pushes min/median/max | "
      "box changes min/median/max | states expanded median/max |\n"
      "|---|---|---|---|---|---|---|\n";
  // Fifteen ints of ten digits, two counts of twenty and the separators come to 241 characters, so
  // a row of non-negative figures fits.
  char line[256];
  for (const BlockFigures& b : blocks) {
    std::snprintf(
        line, sizeof line,
        "| %d-%d | %d | %d / %d / %d | %d / %d / %d | %d / %d / %d | %d / %d / %d | %llu / "
        "%llu |\n",
        b.first, b.last, b.stages, b.minBoxes, b.medianBoxes, b.maxBoxes, b.minMoves, b.medianMoves,
        b.maxMoves, b.minPushes, b.medianPushes, b.maxPushes, b.minBoxChanges, b.medianBoxChanges,
        b.maxBoxChanges, static_cast<unsigned long long>(b.medianExpanded),
        static_cast<unsigned long long>(b.maxExpanded));
    out += line;
  }
  return out;
}

}  // namespace levelgen
