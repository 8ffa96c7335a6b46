#include "Canonical.h"

#include <gtest/gtest.h>

namespace levelgen {
namespace {

TEST(CanonicalTest, SameUpToTurningAndMirroring) {
  const std::vector<std::string> stage = {"#####", "#@$ #", "#  .##", "######"};
  const std::vector<std::vector<std::string>> same = {
      {" #####", " # $@#", "##.  #", "######"},          // mirrored left to right
      {"######", "#  .##", "#@$ #", "#####"},            // mirrored top to bottom
      {"####", "#@ #", "#$ #", "# .#", "####", "  ##"},  // mirrored across the diagonal
  };
  std::string key = CanonicalKey(stage);
  for (const auto& rows : same) EXPECT_EQ(CanonicalKey(rows), key);
  EXPECT_NE(CanonicalKey({"#####", "#@ $#", "#  .##", "######"}), key);  // box moved
}

}  // namespace
}  // namespace levelgen
