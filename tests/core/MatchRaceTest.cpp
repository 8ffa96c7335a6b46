// The match rules without the engine: clock, samples, reports, the substitute opponent and
// the ends, stepped at the scene's 60 frames a second.
#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "core/MatchRace.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBoxes = 4;
constexpr int kWinGold = 10;

// Draws the scripted values in turn, then `rest` for ever.
MatchRace::RandomInt Scripted(std::deque<int> draws, int rest) {
  return [draws, rest](int, int) mutable {
    if (draws.empty()) return rest;
    const int draw = draws.front();
    draws.pop_front();
    return draw;
  };
}

struct RaceRun {
  int reports = 0;
  int frames = 0;
  std::optional<MatchResult> end;
  MatchRace::Step last;
};

// Steps until the race asks for an end or `seconds` have passed.
RaceRun RunFor(MatchRace& race, float seconds, int boxesOnGoal = 0, bool opponentLive = false) {
  RaceRun run;
  while (race.GetElapsed() < seconds) {
    run.last = race.Advance(kFrame, boxesOnGoal, opponentLive);
    ++run.frames;
    if (run.last.report) ++run.reports;
    if (run.last.end) {
      run.end = run.last.end;
      break;
    }
  }
  return run;
}

TEST(MatchRace, RandomSubstituteNeverFinishesBeforeTheSwitchTime) {
  // The kindest draws for the substitute: a step forward every second. It waits one short of
  // the box count until second 80, then finishes at its next report.
  MatchRace eager({}, kBoxes, 0, {}, Scripted({}, 10));
  RaceRun run = RunFor(eager, 100);
  ASSERT_TRUE(run.end.has_value());
  EXPECT_EQ(*run.end, MATCH_LOST);
  EXPECT_TRUE(run.last.reportAgain);
  EXPECT_GT(eager.GetElapsed(), 80.0f);
  EXPECT_LT(eager.GetElapsed(), 80.1f);

  // Any seed: the count stays within 0 .. boxes - 1 for the first 80 seconds.
  for (uint32_t seed : {1u, 7u, 42u, 1234u, 99999u}) {
    std::mt19937 generator(seed);
    MatchRace race({}, kBoxes, 0, {}, [&generator](int low, int high) {
      return std::uniform_int_distribution<int>(low, high)(generator);
    });
    while (race.GetElapsed() < 80.0f) {
      const MatchRace::Step step = race.Advance(kFrame, 0, false);
      if (race.GetElapsed() > 80.0f) break;  // the frame of the report of second 80
      ASSERT_FALSE(step.end.has_value()) << "seed " << seed << " at " << race.GetElapsed();
      ASSERT_GE(race.GetOpponentBoxesOnGoal(), 0);
      ASSERT_LT(race.GetOpponentBoxesOnGoal(), kBoxes);
    }
  }
}

TEST(MatchRace, GhostIsReplayedThenTheSubstituteGoesOnAtRandomFromItsLastValue) {
  std::vector<int> ghost(30);
  for (int i = 0; i < 30; ++i) ghost[static_cast<size_t>(i)] = i / 10;  // 0 0 ... 1 ... 2
  // After the ghost: forward, forward, back, stay.
  MatchRace race({}, kBoxes, 0, ghost, Scripted({8, 9, 1, 5}, 5));
  for (int second = 1; second <= 30; ++second) {
    RunFor(race, static_cast<float>(second) + 0.01f);
    ASSERT_EQ(race.GetOpponentBoxesOnGoal(), ghost[static_cast<size_t>(second - 1)]) << second;
  }
  EXPECT_EQ(race.GetGhostLeft(), 0u);
  for (int expected : {3, 3, 2, 2}) {  // 2 + 1, clamped to boxes - 1; then 3 - 1; then 2
    RunFor(race, race.GetElapsed() + 1.0f);
    EXPECT_EQ(race.GetOpponentBoxesOnGoal(), expected);
  }
}

TEST(MatchRace, ReportsOncePerSecondAndSamplesAtMostTheRaceLength) {
  MatchRace race({}, kBoxes, 0, {}, Scripted({}, 5));
  RaceRun run = RunFor(race, 200, 2);
  ASSERT_TRUE(run.end.has_value());
  EXPECT_TRUE(run.last.timeUp);
  EXPECT_EQ(run.reports, 90);
  EXPECT_EQ(race.GetProgressSamples(), std::vector<int>(90, 2));
  EXPECT_LE(race.GetTimeLeftPercent(), 0.0f);
}

TEST(MatchRace, TimeOutComparesTheCounts) {
  const struct {
    int own;
    int opponent;
    MatchResult result;
    int gold;
  } cases[] = {{2, 1, MATCH_WON, kWinGold}, {1, 2, MATCH_LOST, 0}, {2, 2, MATCH_DRAWN, 0}};
  for (const auto& c : cases) {
    MatchRace race({}, kBoxes, 0, {}, nullptr);
    race.SetOpponentBoxesOnGoal(c.opponent);
    RaceRun run = RunFor(race, 200, c.own, true);
    ASSERT_TRUE(run.end.has_value());
    EXPECT_EQ(*run.end, c.result) << c.own << " against " << c.opponent;
    EXPECT_GT(race.GetElapsed(), 90.0f);
    const MatchRace::Finish finish = race.End(*run.end, kWinGold);
    EXPECT_EQ(finish.gold, c.gold);
    EXPECT_TRUE(finish.sendFinalCount);
    // A full race stores its 90 samples as they are, a win too.
    ASSERT_TRUE(finish.ghost.has_value());
    EXPECT_EQ(*finish.ghost, std::vector<int>(90, c.own));
  }
}

TEST(MatchRace, WinAtSecondFortyStoresFortySamplesAndTheBoxCount) {
  MatchRace race({}, kBoxes, 0, {}, nullptr);
  RunFor(race, 40.5f, 1, true);
  const MatchRace::Finish finish = race.End(MATCH_WON, kWinGold);
  std::vector<int> expected(40, 1);
  expected.push_back(kBoxes);
  ASSERT_TRUE(finish.ghost.has_value());
  EXPECT_EQ(*finish.ghost, expected);
  EXPECT_EQ(finish.gold, kWinGold);
}

TEST(MatchRace, EndsByMessageStoreNoGhostAndSendNoFinalCount) {
  for (MatchResult result : {MATCH_LOST, MATCH_WON}) {
    MatchRace race({}, kBoxes, 0, {}, nullptr);
    RunFor(race, 10, 1, true);
    race.EndByMessage();
    const MatchRace::Finish finish = race.End(result, kWinGold);
    EXPECT_FALSE(finish.sendFinalCount);
    EXPECT_FALSE(finish.ghost.has_value());
    EXPECT_EQ(finish.gold, result == MATCH_WON ? kWinGold : 0);
  }
}

TEST(MatchRace, LiveOpponentMovesOnlyByItsReports) {
  MatchRace race({}, kBoxes, 1, {3, 3, 3}, Scripted({}, 10));
  RaceRun run = RunFor(race, 5, 0, true);
  EXPECT_FALSE(run.end.has_value());
  EXPECT_EQ(race.GetOpponentBoxesOnGoal(), 1);
  EXPECT_EQ(race.GetGhostLeft(), 3u);
  // A report at or above the box count loses the race on the next frame.
  race.SetOpponentBoxesOnGoal(kBoxes + 3);
  const MatchRace::Step step = race.Advance(kFrame, 0, true);
  ASSERT_TRUE(step.end.has_value());
  EXPECT_EQ(*step.end, MATCH_LOST);
}

TEST(MatchRace, StoredGhostValuesAreKeptWithinTheBoxCount) {
  MatchRace race({}, kBoxes, 0, {-5, 1000}, nullptr);
  RunFor(race, 1.01f);
  EXPECT_EQ(race.GetOpponentBoxesOnGoal(), 0);
  RaceRun run = RunFor(race, 2.01f);
  EXPECT_EQ(race.GetOpponentBoxesOnGoal(), kBoxes);
  ASSERT_TRUE(run.end.has_value());  // a ghost that finished wins against the player
  EXPECT_EQ(*run.end, MATCH_LOST);
}

}  // namespace
