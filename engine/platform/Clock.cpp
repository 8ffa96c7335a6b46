// The override (fixed time or offset) is read and set as one pair under a lock, so a reader on
// another thread never mixes a fixed time with the offset mode or the other way round.
#include "engine/platform/Clock.h"

#include <chrono>
#include <mutex>

namespace tev {

namespace {
struct Override {
  bool fixed = false;
  int64_t value = 0;  // the fixed time, or the offset
};

std::mutex g_mutex;
Override g_override;

Override Current() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_override;
}

void Install(Override next) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_override = next;
}

int64_t RealMicroseconds() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

int64_t NowMicroseconds() {
  const Override current = Current();
  return current.fixed ? current.value : RealMicroseconds() + current.value;
}

int64_t NowSeconds() {
  const int64_t micros = NowMicroseconds();
  // Floor, so times before the epoch still fall in the right second.
  return micros >= 0 ? micros / 1000000 : -((-micros + 999999) / 1000000);
}

void SetFixedClockMicroseconds(int64_t micros) {
  Install({true, micros});
}

void SetClockOffsetMicroseconds(int64_t micros) {
  Install({false, micros});
}

void UseRealClock() {
  SetClockOffsetMicroseconds(0);
}

}  // namespace tev
