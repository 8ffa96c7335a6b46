/*
 * Checks that the daily reward is granted once per UTC day, across midnight, skipped days, a clock
 * set back and times outside 32 bits. A table of visits sets the last reward time and the present
 * time, then compares the query GetIsNewDay with the grant EventNewDay. Two further tests restart
 * the player and start from streak positions outside the reward table.
 */
#include <gtest/gtest.h>

#include <climits>

#include "tests/support/StateFixture.h"

namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kMidnight = kNewYear2020 + 10 * kDay;  // some 00:00 UTC

struct Visit {
  const char* name;
  int64_t lastReward;  // lastAccessEventTime before the visit
  int64_t now;
  bool newDay;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Visit's namespace;
// failures then show the name instead of the struct's bytes.
void PrintTo(const Visit& visit, std::ostream* out) {
  *out << visit.name;
}

class DailyCycle : public StateTest, public ::testing::WithParamInterface<Visit> {};
using DailyCycleTest = StateTest;

TEST_P(DailyCycle, GrantsOncePerUtcDay) {
  const Visit& visit = GetParam();
  MainManager* manager = InitPlayer();
  UserInfo* user = manager->GetUser();
  user->lastAccessEventTime = visit.lastReward;
  user->everydayEventIndex = 0;
  SetNow(visit.now);

  // The query comes first: the grant moves lastAccessEventTime to now, after which both calls
  // answer false.
  EXPECT_EQ(manager->GetIsNewDay(), visit.newDay);
  EXPECT_EQ(manager->EventNewDay(), visit.newDay);
  EXPECT_EQ(manager->GetEverydayEventIndex(), 0);  // one row: the streak always lands on it
  if (visit.newDay) {
    // 100 gold at the start plus a reward of 30; one grant raises saveCount by two.
    EXPECT_EQ(manager->GetGold(), 130);
    EXPECT_EQ(user->lastAccessEventTime, visit.now);
    EXPECT_EQ(user->saveCount, 2);
    EXPECT_FALSE(manager->GetIsNewDay());
    EXPECT_FALSE(manager->EventNewDay());
  } else {
    EXPECT_EQ(manager->GetGold(), 100);
    EXPECT_EQ(user->lastAccessEventTime, visit.lastReward);
    EXPECT_EQ(user->saveCount, 0);
  }
}

// Day numbers decide, not elapsed time: 120 seconds across midnight are a new day, 86339 seconds
// within one are not. For -1 the day must round down, since -1 / 86400 truncates to 0, the same
// day as time 0.
INSTANTIATE_TEST_SUITE_P(
    Visits, DailyCycle,
    ::testing::Values(Visit{"NewPlayer", 0, kMidnight + 3600, true},
                      Visit{"SameDayLater", kMidnight + 60, kMidnight + kDay - 1, false},
                      Visit{"JustBeforeAndAfterMidnight", kMidnight - 60, kMidnight + 60, true},
                      Visit{"NextDay", kMidnight + 3600, kMidnight + kDay + 3600, true},
                      Visit{"SkippedDays", kMidnight, kMidnight + 5 * kDay, true},
                      Visit{"ClockSetBack", kMidnight + 3 * kDay, kMidnight + 3600, true},
                      Visit{"After2038", int64_t{2147483647}, int64_t{2147483647} + kDay, true},
                      Visit{"BeforeTheEarliestDay", INT64_MIN, kMidnight, true},
                      Visit{"LastSecondBefore1970", -1, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyCycleTest, NewDaySurvivesARestart) {
  SetNow(kMidnight + 100);
  MainManager* manager = InitPlayer();
  ASSERT_TRUE(manager->EventNewDay());
  // The second InitPlayer stands for a restart, so the reward time and the gold must come back
  // from the saved file.
  manager = InitPlayer();
  EXPECT_EQ(manager->GetUser()->lastAccessEventTime, kMidnight + 100);
  EXPECT_EQ(manager->GetGold(), 130);
  EXPECT_FALSE(manager->EventNewDay());
}

TEST_F(DailyCycleTest, StreakFromAForeignRecordLandsOnARow) {
  MainManager* manager = InitPlayer();
  // Below the table, beyond it, and a value whose increment would overflow an int.
  for (int index : {-5, 7, INT_MAX}) {
    manager->GetUser()->everydayEventIndex = index;
    manager->GetUser()->lastAccessEventTime = kMidnight - kDay;
    SetNow(kMidnight);
    manager->SetData_NewDay();
    EXPECT_EQ(manager->GetEverydayEventIndex(), 0) << index;
  }
}

}  // namespace
