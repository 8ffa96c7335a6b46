#include "Matching.h"

#include <gtest/gtest.h>

namespace levelgen {
namespace {

TEST(MatchingTest, FindsTheCheapestAssignment) {
  struct Case {
    std::vector<int> cost;
    int n;
    int expected;
  };
  const int X = kNoMatch;
  const Case cases[] = {
      {{}, 0, 0},
      {{7}, 1, 7},
      {{1, 2, 2, 4}, 2, 4},                 // greedy 1 + 4 = 5, best 2 + 2
      {{4, 1, 3, 2, 0, 5, 3, 2, 2}, 3, 5},  // classic 3 x 3
      {{X, 1, 3, X}, 2, 4},                 // forced by forbidden pairs
      {{1, X, 2, X}, 2, kNoMatch},          // both boxes need goal 0
  };
  for (const Case& c : cases) EXPECT_EQ(MinCostMatching(c.cost, c.n), c.expected);
}

}  // namespace
}  // namespace levelgen
