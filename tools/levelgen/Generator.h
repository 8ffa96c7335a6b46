// Makes the whole stage set from one seed: stages in parallel, each from its own seeded
// candidates, then duplicates replaced and every block ordered from easier to harder.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Candidate.h"
#include "Stage.h"
#include "StagePlan.h"

namespace levelgen {

struct GenerateOptions {
  uint64_t seed = 20261223;
  int jobs = 8;
  int first = 1;
  int last = kStageCount;
  int maxAttempts = 200000;  // candidates tried per stage before giving up (most fail cheaply)
};

struct GenerateStats {
  uint64_t candidates = 0;                             // attempts made, accepted or not
  std::array<uint64_t, kVerdictCount> verdicts{};      // attempts by verdict
  std::array<double, kVerdictCount> verdictSeconds{};  // thread time spent on them
  double proofSeconds = 0;                             // solver time of the kept stages
  int failed = 0;                                      // stages without an accepted candidate
};

// Difficulty used to pick among candidates and to order a block.
int DifficultyScore(const Stage& stage);

// Stages first..last in number order; a stage that failed is missing (stats->failed counts it).
std::vector<Stage> GenerateStages(const GenerateOptions& options, GenerateStats* stats);

}  // namespace levelgen
