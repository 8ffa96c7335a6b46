/*
 * Produces a range of stages in two phases. Threads first fill one slot per stage number
 * independently, each candidate's seed depending on the run's seed, the number and the attempt.
 * After they have joined, a single thread replaces duplicates, adds up the statistics and
 * renumbers the stages by difficulty within each block.
 */
#include "Generator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <set>
#include <thread>

#include "Canonical.h"
#include "Progress.h"
#include "Rng.h"
#include "Teaching.h"

namespace levelgen {

namespace {

// The attempt counter and the tallies outlive a refill: a slot filled again goes on with new
// seeds, and its statistics cover all its fillings.
struct Slot {
  std::optional<Stage> stage;
  int nextAttempt = 0;
  std::array<uint64_t, kVerdictCount> verdicts{};
  std::array<double, kVerdictCount> seconds{};
};

// Tries candidates of stage `number` from attempt `slot->nextAttempt` on and keeps the hardest
// of the first plan.candidates accepted ones.
void FillSlot(int number, const GenerateOptions& options, Slot* slot) {
  // Clears the stage of an earlier filling, so a duplicate can't survive or compete with the new
  // candidates.
  slot->stage.reset();
  if (number <= kTeachingStages) {
    Stage s;
    bool proven = ProveStage(TeachingRows(number), PlanFor(number).proofBytes, &s);
    if (proven) slot->stage = s;
    Verdict v = proven ? Verdict::kAccepted : Verdict::kUnproven;
    slot->verdicts[static_cast<int>(v)] += 1;
    slot->seconds[static_cast<int>(v)] += s.proofSeconds;
    return;
  }
  StagePlan plan = PlanFor(number);
  int accepted = 0;
  // Each call gets a full allowance: with nextAttempt at 30 and maxAttempts 200, it may go on to
  // attempt 229.
  int end = slot->nextAttempt + options.maxAttempts;
  while (slot->nextAttempt < end && accepted < plan.candidates) {
    uint64_t seed = CandidateSeed(options.seed, number, slot->nextAttempt++);
    auto t0 = std::chrono::steady_clock::now();
    Candidate c = MakeCandidate(plan, seed);
    int v = static_cast<int>(c.verdict);
    slot->verdicts[v] += 1;
    slot->seconds[v] +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!c.stage) continue;
    ++accepted;
    // On equal scores the earlier candidate stays.
    if (!slot->stage || DifficultyScore(*c.stage) > DifficultyScore(*slot->stage))
      slot->stage = c.stage;
  }
}

// Within a block, generated stages are renumbered from the easiest to the hardest; the teaching
// stages keep their places.
void OrderBlocks(std::vector<Stage>& stages) {
  // Needs the stages in ascending number order, since a block is read as one run with its teaching
  // stages in front.
  for (size_t begin = 0; begin < stages.size();) {
    int block = (stages[begin].figures.stage - 1) / kBlockSize;
    size_t end = begin;
    while (end < stages.size() && (stages[end].figures.stage - 1) / kBlockSize == block) ++end;
    size_t from = begin;
    while (from < end && stages[from].figures.stage <= kTeachingStages) ++from;
    std::vector<int> numbers;
    for (size_t i = from; i < end; ++i) numbers.push_back(stages[i].figures.stage);
    std::stable_sort(
        stages.begin() + from, stages.begin() + end,
        [](const Stage& a, const Stage& b) { return DifficultyScore(a) < DifficultyScore(b); });
    // The numbers are handed out again in ascending order, gaps included. If 201, 202 and 204
    // score 90, 70 and 80, then 202 becomes 201, 204 becomes 202 and 201 becomes 204.
    for (size_t i = from; i < end; ++i) stages[i].figures.stage = numbers[i - from];
    begin = end;
  }
}

}  // namespace

// A weighted sum: 120 moves, 15 box changes and 4 boxes give 120 + 60 + 40 = 220. It decides both
// which candidate a slot keeps and the order within a block.
int DifficultyScore(const Stage& s) {
  return s.figures.moves + 4 * s.figures.boxChanges + 10 * s.figures.boxes;
}

std::vector<Stage> GenerateStages(const GenerateOptions& options, GenerateStats* stats) {
  int count = options.last - options.first + 1;
  std::vector<Slot> slots(count);
  Progress progress(count, "generate");
  std::atomic<int> next{0};
  // The hardest stages go first, so no long proof is left running alone at the end.
  auto work = [&] {
    // The atomic increment hands out each k once, so no two threads write to the same slot and the
    // slots need no lock.
    for (int k; (k = next++) < count;) {
      int i = count - 1 - k;
      FillSlot(options.first + i, options, &slots[i]);
      progress.Advance();
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < std::max(1, options.jobs); ++t) threads.emplace_back(work);
  for (std::thread& t : threads) t.join();
  progress.Finish();

  // Duplicates (up to turning and mirroring) make way in number order, so the result stays the
  // same whatever the thread count.
  std::set<std::string> seen;
  std::vector<Stage> stages;
  for (int i = 0; i < count; ++i) {
    Slot& slot = slots[i];
    int number = options.first + i;
    // Repeats until the drawing is new or the slot stays empty. A teaching stage has fixed rows,
    // so trying again would only give the same drawing; it is dropped instead.
    while (slot.stage && !seen.insert(CanonicalKey(slot.stage->rows)).second) {
      if (number <= kTeachingStages)
        slot.stage.reset();
      else
        FillSlot(number, options, &slot);
    }
    // Added up after the duplicates are settled, so refills are counted too. The figures are added
    // to what *stats already holds.
    for (int v = 0; v < kVerdictCount; ++v) {
      stats->candidates += slot.verdicts[v];
      stats->verdicts[v] += slot.verdicts[v];
      stats->verdictSeconds[v] += slot.seconds[v];
    }
    if (!slot.stage) {
      ++stats->failed;
      continue;
    }
    // Must be set before OrderBlocks, which reads these numbers to find the blocks and then
    // reassigns them.
    slot.stage->figures.stage = number;
    stats->proofSeconds += slot.stage->proofSeconds;
    stages.push_back(*slot.stage);
  }
  OrderBlocks(stages);
  std::sort(stages.begin(), stages.end(),
            [](const Stage& a, const Stage& b) { return a.figures.stage < b.figures.stage; });
  return stages;
}

}  // namespace levelgen
