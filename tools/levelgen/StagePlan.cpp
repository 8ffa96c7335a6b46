#include "StagePlan.h"

namespace levelgen {

namespace {

struct BlockRow {
  int minBoxes, maxBoxes;
  int minInner, maxInner;
  int rects;
  int obstaclePercent;
  int minMoves, maxMoves;
  int candidates;
  size_t beam;  // pull-search positions kept per layer
};

constexpr size_t kWide = 1 << 30;

// One row per block of 100 stages; rooms, boxes and the least accepted solution length grow.
// clang-format off
constexpr BlockRow kBlocks[] = {
  // boxes   inner  rects obst  moves              cand  beam
    {2, 3,   4, 6,  2,    8,    12, kMatchMaxMoves, 1,   kWide},
    {3, 3,   5, 7,  2,    10,   30, 400,            1,   kWide},
    {3, 4,   5, 7,  3,    10,   40, 400,            1,   kWide},
    {4, 4,   6, 8,  3,    12,   50, 500,            1,   kWide},
    {4, 5,   6, 8,  3,    12,   60, 500,            1,   kWide},
    {5, 5,   7, 9,  3,    12,   70, 600,            1,   2000},
    {5, 6,   7, 9,  3,    12,   80, 600,            1,   2000},
    {6, 6,   8, 10, 4,    12,   90, 700,            1,   2000},
    {6, 6,   8, 10, 4,    12,   100, 700,           1,   2000},
    {6, 7,   8, 10, 4,    12,   110, 800,           1,   2000},
};
// clang-format on

}  // namespace

StagePlan PlanFor(int stage) {
  const BlockRow& row = kBlocks[(stage - 1) / kBlockSize];
  StagePlan plan;
  plan.minBoxes = row.minBoxes;
  plan.maxBoxes = row.maxBoxes;
  plan.shape.minInner = row.minInner;
  plan.shape.maxInner = row.maxInner;
  plan.shape.rects = row.rects;
  plan.shape.obstaclePercent = row.obstaclePercent;
  plan.shape.minFloor = row.maxBoxes * 4 + 4;
  plan.minMoves = row.minMoves;
  plan.maxMoves = row.maxMoves;
  plan.needsTurn = stage > kBlockSize;
  plan.candidates = row.candidates;
  plan.pull.beamWidth = row.beam;
  return plan;
}

}  // namespace levelgen
