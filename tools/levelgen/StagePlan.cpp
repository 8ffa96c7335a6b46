#include "StagePlan.h"

namespace levelgen {

namespace {

struct BlockRow {
  int minBoxes, maxBoxes;
  int minInner, maxInner;
  int rects;
  int obstaclePercent;
  int minFloor;
  int minMoves, maxMoves;
  int candidates;
  size_t beam;        // pull-search positions kept per layer
  size_t pullStates;  // pull-search positions kept in all
  int minPushes;      // starts nearer than this are dropped before the proof
  int climbSteps;     // room changes tried on a start at most 8 pushes short of minPushes
  size_t proofMiB;
};

constexpr size_t kWide = 1 << 30;

// One row per block of 100 stages; rooms, boxes and the least accepted solution length grow.
// The late blocks are tight rooms (about five floor cells a box), searched whole by pulls so the
// start's push count is exact: boxes block one another there, which makes long solutions with
// many box changes, and the few free cells keep the proof small.
// clang-format off
constexpr BlockRow kBlocks[] = {
  // boxes  inner  rects obst floor moves               cand beam   pull     push climb proof MiB
    {2, 3,  4, 6,  2,    8,   16,   12, kMatchMaxMoves, 1,   kWide, 100000,  0,   0,    1536},
    {3, 3,  5, 7,  2,    10,  16,   30, 400,            1,   kWide, 100000,  0,   0,    1536},
    {3, 4,  5, 7,  3,    10,  20,   40, 400,            1,   kWide, 100000,  0,   0,    1536},
    {4, 4,  6, 8,  3,    12,  20,   50, 500,            1,   kWide, 100000,  0,   0,    1536},
    {4, 5,  6, 8,  3,    12,  24,   60, 500,            1,   kWide, 100000,  0,   0,    1536},
    {5, 5,  7, 9,  3,    12,  24,   70, 600,            1,   2000,  100000,  0,   0,    1536},
    {5, 6,  7, 9,  3,    12,  28,   80, 600,            1,   2000,  100000,  0,   0,    1536},
    {7, 7,  6, 8,  4,    15,  28,   100, 900,           1,   kWide, 1000000, 42,  20,   1024},
    {7, 8,  6, 8,  4,    15,  28,   110, 900,           1,   kWide, 1000000, 50,  40,   1024},
    {8, 8,  6, 8,  4,    15,  32,   120, 900,           1,   kWide, 1000000, 64,  40,   1024},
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
  plan.shape.minFloor = row.minFloor;
  plan.minMoves = row.minMoves;
  plan.maxMoves = row.maxMoves;
  plan.needsTurn = stage > kBlockSize;
  plan.candidates = row.candidates;
  plan.pull.beamWidth = row.beam;
  plan.pull.maxStates = row.pullStates;
  plan.minPushes = row.minPushes;
  plan.climb.steps = row.climbSteps;
  plan.climb.fromPushes = row.minPushes - 8;
  plan.climb.targetPushes = row.minPushes + 4;
  plan.proofBytes = row.proofMiB << 20;
  return plan;
}

}  // namespace levelgen
