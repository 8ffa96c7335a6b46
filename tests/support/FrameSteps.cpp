/*
 * Steps the headless director frame by frame, asking the condition first, so one that already
 * holds costs no frame.
 */
#include "tests/support/FrameSteps.h"

#include <chrono>
#include <thread>

#include "engine/base/Director.h"

bool StepUntil(const std::function<bool()>& done, double seconds, bool paced) {
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + std::chrono::duration<double>(seconds);
  for (int frame = 1; !done(); ++frame) {
    if (std::chrono::steady_clock::now() > end) return false;
    tev::Director::GetInstance()->StepFrames(1);
    if (paced) {
      // Counted from the start, not from the last frame, so late frames catch up: frame 60 is due
      // at 1.00002 s.
      std::this_thread::sleep_until(start + std::chrono::microseconds(16667) * frame);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  return true;
}
