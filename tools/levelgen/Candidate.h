// One attempt at a stage: a room, goals, the farthest start found by pulling, then the proof.
#pragma once

#include <optional>

#include "Stage.h"
#include "StagePlan.h"

namespace levelgen {

// Why a candidate was kept or dropped.
enum class Verdict { kAccepted, kNoRoom, kNoStart, kTooNear, kUnproven, kOutOfRange, kNoTurn };
constexpr int kVerdictCount = 7;
const char* VerdictName(Verdict verdict);

struct Candidate {
  Verdict verdict = Verdict::kNoRoom;
  std::optional<Stage> stage;  // set when accepted
};

// Builds and proves the candidate of `seed`, then holds it against the plan.
Candidate MakeCandidate(const StagePlan& plan, uint64_t seed);

// Proves a stage drawn as rows in at most memoryBytes; fills the figures. False when the solver
// cannot prove it.
bool ProveStage(const std::vector<std::string>& rows, size_t memoryBytes, Stage* stage);

}  // namespace levelgen
