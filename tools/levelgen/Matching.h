// Minimum-cost assignment of boxes to goals, the solver's lower bound on the pushes still needed.
#pragma once

#include <vector>

namespace levelgen {

constexpr int kNoMatch = 1 << 20;

// cost is n x n, row = box, column = goal; an entry of kNoMatch or more forbids that pair.
// Returns the least total cost of a perfect assignment, or kNoMatch when none exists.
int MinCostMatching(const std::vector<int>& cost, int n);

}  // namespace levelgen
