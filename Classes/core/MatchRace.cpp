#include "core/MatchRace.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The substitute draws 1 to 10 each second: the low draws step back, the high ones forward.
constexpr int kDrawLow = 1;
constexpr int kDrawHigh = 10;
constexpr int kStepBackAtMost = 2;
constexpr int kStepForwardAtLeast = 8;

}  // namespace

MatchRace::MatchRace(MatchTimes times, int boxCount, int opponentStart, std::vector<int> ghost,
                     RandomInt random)
    : times(times),
      boxCount(std::max(0, boxCount)),
      opponentBoxesOnGoal(opponentStart),
      ghost(std::move(ghost)),
      random(std::move(random)) {
  // A stored file is outside input: no ghost of this map can hold more boxes than it has.
  for (int& sample : this->ghost) sample = std::clamp(sample, 0, this->boxCount);
}

MatchRace::Step MatchRace::Advance(float dt, int boxesOnGoal, bool opponentLive) {
  Step step;
  elapsed += dt;

  // One sample a second, the first just after second 1, never more than the race has seconds.
  const size_t wholeSeconds = static_cast<size_t>(std::max(0.0f, std::floor(elapsed)));
  const size_t most = static_cast<size_t>(times.playTime);
  if (progressSamples.size() < wholeSeconds && progressSamples.size() < most) {
    progressSamples.push_back(boxesOnGoal);
  }

  if (elapsed > static_cast<float>(nextReportSecond)) {
    ++nextReportSecond;
    step.report = true;
    if (!opponentLive) {
      StepSubstitute();
      step.opponentMoved = true;
    }
  }

  if (opponentBoxesOnGoal >= boxCount) {
    step.end = MATCH_LOST;
    step.reportAgain = true;
  } else if (elapsed > times.playTime) {
    step.end = boxesOnGoal > opponentBoxesOnGoal   ? MATCH_WON
               : boxesOnGoal < opponentBoxesOnGoal ? MATCH_LOST
                                                   : MATCH_DRAWN;
    step.timeUp = true;
  }
  return step;
}

// The ghost first, one sample a second; then random steps from where it left off.
void MatchRace::StepSubstitute() {
  if (ghostNext < ghost.size()) {
    opponentBoxesOnGoal = ghost[ghostNext++];
    return;
  }
  const int draw = random ? random(kDrawLow, kDrawHigh) : kDrawLow;
  if (elapsed < times.fakeSwitchTime) {
    if (draw <= kStepBackAtMost) --opponentBoxesOnGoal;
    if (draw >= kStepForwardAtLeast) ++opponentBoxesOnGoal;
    opponentBoxesOnGoal = std::clamp(opponentBoxesOnGoal, 0, std::max(0, boxCount - 1));
  } else {
    if (draw >= kStepForwardAtLeast) ++opponentBoxesOnGoal;
    opponentBoxesOnGoal = std::clamp(opponentBoxesOnGoal, 0, boxCount);
  }
}

void MatchRace::SetOpponentBoxesOnGoal(int count) {
  opponentBoxesOnGoal = count;
}

MatchRace::Finish MatchRace::End(MatchResult result, int winGold) {
  Finish finish;
  finish.gold = result == MATCH_WON ? winGold : 0;
  if (endedByMessage) return finish;
  finish.sendFinalCount = true;
  std::vector<int> samples = progressSamples;
  if (result == MATCH_WON && samples.size() < static_cast<size_t>(times.playTime)) {
    samples.push_back(boxCount);
  }
  finish.ghost = std::move(samples);
  return finish;
}

float MatchRace::GetTimeLeftPercent() const {
  return (times.playTime - elapsed) * 100.0f / times.playTime;
}
