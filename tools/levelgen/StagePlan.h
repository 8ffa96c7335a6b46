// What each stage number asks of the generator: the difficulty curve of the set.
#pragma once

#include <cstddef>

#include "Climb.h"
#include "PullSearch.h"
#include "RoomBuilder.h"

namespace levelgen {

constexpr int kStageCount = 1000;
constexpr int kTeachingStages = 10;
constexpr int kBlockSize = 100;
constexpr int kMatchFirst = 25;  // match maps, raced for 90 seconds
constexpr int kMatchLast = 85;
constexpr int kMatchMaxMoves = 150;
constexpr int kTeachingMaxMoves = 30;
constexpr int kMaxSide = 12;

struct StagePlan {
  int minBoxes = 2;
  int maxBoxes = 2;
  RoomShape shape;
  int minMoves = 0;
  int maxMoves = 1000;
  bool needsTurn = false;  // some box must be pushed in two directions
  int candidates = 1;      // proven candidates to choose the hardest from
  PullLimits pull;
  int minPushes = 0;  // starts that need fewer pushes are dropped before the proof
  ClimbLimits climb;
  size_t proofBytes = size_t{1536} << 20;  // candidates whose proof needs more are dropped
};

StagePlan PlanFor(int stage);

}  // namespace levelgen
