// The wall clock (time since the Unix epoch). The daily cycle and saves read it; tests stand it
// still or shift it to play through days without waiting.
#pragma once

#include <cstdint>

namespace tev {

int64_t NowSeconds();
int64_t NowMicroseconds();

// The clock stands at `micros` until changed.
void SetFixedClockMicroseconds(int64_t micros);
// The real clock shifted by `micros` (may be negative).
void SetClockOffsetMicroseconds(int64_t micros);
// Back to the real clock, without offset.
void UseRealClock();

}  // namespace tev
