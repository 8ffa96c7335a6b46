// Minimum-cost assignment of boxes to goals, the solver's lower bound on the pushes still needed.
#pragma once

#include <vector>

namespace levelgen {

constexpr int kNoMatch = 1 << 20;
constexpr int kMaxMatching = 64;  // largest n

// cost is n x n (n at most kMaxMatching), row = box, column = goal; an entry of kNoMatch or more
// forbids that pair.
// Returns the least total cost of a perfect assignment, or kNoMatch when none exists; 0 when n is
// beyond kMaxMatching.
int MinCostMatching(const std::vector<int>& cost, int n);

}  // namespace levelgen
