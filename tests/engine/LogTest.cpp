/*
 * Checks formatting and capture of log lines: while a LogCapture exists it receives them, and the
 * innermost one wins.
 */
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

namespace tev {
namespace {

TEST(Log, CaptureReceivesFormattedLinesWithoutNewlines) {
  LogCapture capture;
  Log("PAUSE : %s", "Already Paused");
  Log("NetworkManager::JniMessage = %d %d %d %d\n", 21, 37, 0, 0);
  // An empty line still counts as a line, hence the third, empty entry below.
  Log("%s", "");
  EXPECT_EQ(capture.Lines(),
            (std::vector<std::string>{"PAUSE : Already Paused",
                                      "NetworkManager::JniMessage = 21 37 0 0", ""}));
  EXPECT_TRUE(capture.Contains("Already"));
  EXPECT_FALSE(capture.Contains("GameOver"));
}

TEST(Log, NestedCaptureTakesLinesUntilItEnds) {
  LogCapture outer;
  {
    LogCapture inner;
    Log("inner");
    EXPECT_EQ(inner.Lines().size(), 1u);
  }
  Log("outer");
  EXPECT_EQ(outer.Lines(), std::vector<std::string>{"outer"});
}

TEST(Log, LongLinesAreNotCut) {
  LogCapture capture;
  // Far longer than a typical fixed formatting buffer; the "!" at the end shows that the tail
  // survived.
  const std::string text(5000, 'x');
  Log("%s!", text.c_str());
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0], text + "!");
}

}  // namespace
}  // namespace tev
