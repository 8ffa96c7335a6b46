/*
 * Sends lines through Log while a LogCapture is alive and compares what it collected. Captures
 * nest, the innermost taking the lines until it goes out of scope. OutsideText, which makes
 * foreign text fit for a log line, is checked by itself on a table of inputs and expected results.
 */
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

namespace tev {
namespace {

TEST(Log, CaptureReceivesFormattedLinesWithoutNewlines) {
  LogCapture capture;
  Log("PAUSE : %s", "Already Paused");
  Log("NetworkManager::JniMessage = %d %d %d %d\n", 21, 37, 0, 0);
  // An empty message still counts as a line.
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
  const std::string text(5000, 'x');
  Log("%s!", text.c_str());
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0], text + "!");
}

TEST(Log, OutsideTextIsShortAndCannotForgeALine) {
  const std::string korean = "\xEC\xB0\xBD";  // one character of three bytes
  std::string longKorean;
  while (longKorean.size() < kMaxOutsideLogBytes + 10) longKorean += korean;
  // Each control byte turns into one question mark. A long text is cut at a whole character: were
  // the limit 100, the three-byte characters would stop at 99 bytes. The suffix gives the full
  // length.
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"com.example.game", "com.example.game"},
      {"", ""},
      {"a\nFAKE LINE\r\x1b[2J\x7f", "a?FAKE LINE??[2J?"},
      {std::string(3'000'000, 'x'), std::string(kMaxOutsideLogBytes, 'x') + "... (3000000 bytes)"},
      {longKorean, longKorean.substr(0, kMaxOutsideLogBytes / 3 * 3) + "... (" +
                       std::to_string(longKorean.size()) + " bytes)"},
  };
  for (const auto& c : cases) EXPECT_EQ(OutsideText(c.text), c.shown);
}

}  // namespace
}  // namespace tev
