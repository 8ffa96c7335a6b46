// The --frame-times report, which bench_memory reads: every frame over the budget with what it
// spent its time on, and a summary of the whole run.
#include "desktop/FrameTimes.h"

#include <gtest/gtest.h>

namespace tev::desktop {
namespace {

TEST(FrameTimesTest, FramesOverTheBudgetAreListedWithTheirCauses) {
  FrameTimes times;
  FrameCosts decoding;
  decoding.decodes = 1;
  decoding.decodeSeconds = 0.030;
  decoding.Note("/assets/2x/pList/01_ingame.png");
  decoding.Note("/assets/pList/01_ingame.png");  // one name once
  FrameCosts uploading;
  uploading.uploadBytes = 3 << 20;
  times.Add(1, 0.019, {});
  times.Add(2, 0.045, decoding);
  times.Add(3, 0.010, uploading);
  EXPECT_EQ(times.GetLongestFrame(), 2);
  EXPECT_EQ(times.Report(3),
            "tevalon: frame 2 took 45.0 ms: update 0.0, draw 0.0, present 0.0; 1 decoded in 30.0 "
            "ms; 0.00 MiB uploaded in 0.0 ms; 01_ingame.png\n"
            "tevalon: 3 frames, longest 45.0 ms (frame 2), 1 over 20 ms, 1 pictures decoded on "
            "the frame thread, most uploaded in a frame 3.00 MiB (frame 3)\n");
}

}  // namespace
}  // namespace tev::desktop
