// The --frame-times report: how long each frame took (events, update, drawing, without the
// wait for the next frame), and for every frame over the budget what it was spent on, so a
// stall names its cause. Printed at the end, where a benchmark reads it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/FrameCosts.h"

namespace tev::desktop {

class FrameTimes {
 public:
  // A frame of more than this is reported one by one.
  static constexpr double kBudgetSeconds = 0.020;

  void Add(long frame, double seconds, const FrameCosts& costs);
  double GetLongestSeconds() const { return longest_; }
  long GetLongestFrame() const { return longestFrame_; }
  // One line per long frame, then the summary line
  // "tevalon: N frames, longest X ms (frame K), L over 20 ms, ...".
  std::string Report(long frames) const;

 private:
  struct Long {
    long frame;
    double seconds;
    FrameCosts costs;
  };
  std::vector<Long> long_;
  double longest_ = 0;
  long longestFrame_ = 0;
  int decodes_ = 0;  // on the frame thread, all frames
  int64_t mostUploaded_ = 0;
  long mostUploadedFrame_ = 0;
};

}  // namespace tev::desktop
