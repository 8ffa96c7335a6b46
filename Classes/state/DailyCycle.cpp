// The daily cycle: one reward per calendar day, days changing at 00:00 UTC. A reward on the
// day after the previous one advances the streak; any other gap, or a clock set back,
// restarts it.
#include "engine/platform/Clock.h"
#include "state/MainManager.h"
#include "state/MetaInfo.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Floor division, so a clock before 1970 still gives whole days. Nothing is negated: the
// reward time comes from a file and may be any 64-bit value.
int64_t DayOf(int64_t seconds) {
  const int64_t day = seconds / kSecondsPerDay;
  return seconds % kSecondsPerDay < 0 ? day - 1 : day;
}

}  // namespace

bool MainManager::GetIsNewDay() const {
  return DayOf(userInfo->lastAccessEventTime) != DayOf(tev::NowSeconds());
}

void MainManager::SetData_NewDay() {
  const int64_t now = tev::NowSeconds();
  const auto& rewards = MetaInfo::GetInstance()->everydayEventList;
  const bool yesterday = DayOf(userInfo->lastAccessEventTime) + 1 == DayOf(now);
  // 64-bit and sign-checked: the index comes from a file (or the host's saved game) and must
  // still land on a row.
  const int64_t next = static_cast<int64_t>(userInfo->everydayEventIndex) + 1;
  userInfo->everydayEventIndex =
      yesterday && next > 0 ? static_cast<int>(next % static_cast<int64_t>(rewards.size())) : 0;
  Grant(rewards[static_cast<size_t>(userInfo->everydayEventIndex)]);
  userInfo->lastAccessEventTime = now;
  WriteUserInfo(false, false);
}

bool MainManager::EventNewDay() {
  if (!GetIsNewDay()) return false;
  SetData_NewDay();
  userInfo->lastAccessEventTime = tev::NowSeconds();
  WriteUserInfo(false, false);
  return true;
}
