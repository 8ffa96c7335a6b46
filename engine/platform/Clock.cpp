// The override is two atomics so the HTTP thread may read the clock while a test sets it.
#include "engine/platform/Clock.h"

#include <atomic>
#include <chrono>

namespace tev {

namespace {
std::atomic<bool> g_fixed{false};
std::atomic<int64_t> g_value{0};  // the fixed time, or the offset

int64_t RealMicroseconds() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

int64_t NowMicroseconds() {
  const int64_t value = g_value.load();
  return g_fixed.load() ? value : RealMicroseconds() + value;
}

int64_t NowSeconds() {
  const int64_t micros = NowMicroseconds();
  // Floor, so times before the epoch still fall in the right second.
  return micros >= 0 ? micros / 1000000 : -((-micros + 999999) / 1000000);
}

void SetFixedClockMicroseconds(int64_t micros) {
  g_value.store(micros);
  g_fixed.store(true);
}

void SetClockOffsetMicroseconds(int64_t micros) {
  g_fixed.store(false);
  g_value.store(micros);
}

void UseRealClock() {
  SetClockOffsetMicroseconds(0);
}

}  // namespace tev
