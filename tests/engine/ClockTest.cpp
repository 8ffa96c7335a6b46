/*
 * Checks the clock in its fixed, shifted and real modes; the setting outlasts a case, so the
 * fixture puts the real clock back after each.
 */
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

namespace tev {
namespace {

class ClockTest : public ::testing::Test {
 protected:
  void TearDown() override { UseRealClock(); }
};

TEST_F(ClockTest, FixedClockStandsStill) {
  SetFixedClockMicroseconds(1'700'000'000'250'000);
  EXPECT_EQ(NowMicroseconds(), 1'700'000'000'250'000);
  EXPECT_EQ(NowSeconds(), 1'700'000'000);
  SetFixedClockMicroseconds(-1);  // just before the epoch: floor, not truncation
  EXPECT_EQ(NowSeconds(), -1);
}

TEST_F(ClockTest, OffsetShiftsTheRealClock) {
  const int64_t real = NowSeconds();
  SetClockOffsetMicroseconds(86'400LL * 1'000'000);  // one day ahead
  const int64_t shifted = NowSeconds();
  EXPECT_GE(shifted - real, 86'400);
  // The two readings are taken a moment apart and may straddle a second boundary, hence the two
  // seconds of slack.
  EXPECT_LE(shifted - real, 86'402);
  UseRealClock();
  EXPECT_LE(NowSeconds() - real, 2);
}

}  // namespace
}  // namespace tev
