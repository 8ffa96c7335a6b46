/*
 * Checks the engine's random integers: inclusive bounds, bounds given in reverse, replay from a
 * seed, and whether a pinned seed or the clock decides the draws. The generator, the pinned seed
 * and the fixed clock are shared by the tests, so each one seeds or pins before it compares draws.
 * The last test also has to unpin the seed and bring back the real clock.
 */
#include "engine/platform/Random.h"

#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

namespace tev {
namespace {

TEST(Random, StaysWithinBothBoundsAndReachesEach) {
  SeedRandom(7);
  struct Case {
    int lo, hi;
  };
  for (const Case c : {Case{1, 10}, Case{0, 2}, Case{25, 85}, Case{-3, 3}, Case{5, 5}}) {
    std::map<int, int> seen;
    for (int i = 0; i < 4000; ++i) {
      const int r = RandomInt(c.lo, c.hi);
      ASSERT_GE(r, c.lo);
      ASSERT_LE(r, c.hi);
      ++seen[r];
    }
    // Counts distinct values against the size of the inclusive range: 25..85 has 61. With 4000
    // draws, a reachable value is practically certain to turn up.
    EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1) << c.lo << ".." << c.hi;
  }
}

TEST(Random, SwappedBoundsAndFullRange) {
  SeedRandom(1);
  for (int i = 0; i < 200; ++i) {
    const int r = RandomInt(10, 1);
    ASSERT_GE(r, 1);
    ASSERT_LE(r, 10);
  }
  RandomInt(INT_MIN, INT_MAX);  // must not overflow (UBSan watches)
}

TEST(Random, SameSeedSameDraws) {
  auto draw = [] {
    std::vector<int> values;
    for (int i = 0; i < 50; ++i) values.push_back(RandomInt(0, 999));
    return values;
  };
  SeedRandom(12345);
  const std::vector<int> first = draw();
  SeedRandom(12345);
  EXPECT_EQ(draw(), first);
  SeedRandom(54321);
  EXPECT_NE(draw(), first);
}

// Start-up seeds from the clock; a pinned seed survives it, so a seeded run replays.
TEST(Random, APinnedSeedOutlivesTheClockSeed) {
  auto drawAfterClockSeed = [](int64_t seconds) {
    SetFixedClockMicroseconds(seconds * 1000000);
    SeedRandomFromClock();
    std::vector<int> values;
    for (int i = 0; i < 20; ++i) values.push_back(RandomInt(25, 85));
    return values;
  };
  PinRandomSeed(7);
  const std::vector<int> pinned = drawAfterClockSeed(1000);
  PinRandomSeed(7);
  EXPECT_EQ(drawAfterClockSeed(2000), pinned);

  PinRandomSeed(std::nullopt);
  // With no pin the clock decides: different seconds give different draws, the same second repeats
  // them.
  EXPECT_NE(drawAfterClockSeed(1000), drawAfterClockSeed(2000));
  EXPECT_EQ(drawAfterClockSeed(1000), drawAfterClockSeed(1000));
  UseRealClock();
}

}  // namespace
}  // namespace tev
