// One attempt at a stage: a room, goals, the farthest start found by pulling, then the proof.
#pragma once

#include <optional>

#include "Stage.h"
#include "StagePlan.h"

namespace levelgen {

// Builds and proves the candidate of `seed`; nothing when the attempt fails the plan.
std::optional<Stage> MakeCandidate(const StagePlan& plan, uint64_t seed);

// Proves a stage drawn as rows; fills the figures. False when the solver cannot prove it.
bool ProveStage(const std::vector<std::string>& rows, size_t maxStates, Stage* stage);

}  // namespace levelgen
