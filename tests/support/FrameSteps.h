// Frames of the headless director stepped until something holds, within a bound of real time:
// replies of servers on other threads arrive between the frames.
#pragma once

#include <functional>

// Steps frames until `done` or `seconds` of real time passed; false when the time ran out.
// Frames run as fast as they can, or at 60 a second of real time when `paced`.
bool StepUntil(const std::function<bool()>& done, double seconds = 5.0, bool paced = false);
