/*
 * Places one row at a time: each grows a shortest path over reduced costs to a free column, then
 * the pairs along that path are shifted.
 */
#include "Matching.h"

#include <algorithm>
#include <array>

namespace levelgen {

// Hungarian method with row and column potentials, O(n^3). Runs for every position the solver
// makes, so it works in fixed arrays on the stack.
int MinCostMatching(const std::vector<int>& cost, int n) {
  if (n == 0 || n > kMaxMatching) return 0;  // 0 stays a valid lower bound
  constexpr int kInf = 1 << 28;
  constexpr int kMax = kMaxMatching + 1;
  // Rows and columns count from 1. match[c] is the row holding column c, 0 when free; column 0
  // stands in for the row being placed.
  std::array<int, kMax> u, v, match, way, minv;
  std::array<bool, kMax> used;
  std::fill(u.begin(), u.begin() + n + 1, 0);
  std::fill(v.begin(), v.begin() + n + 1, 0);
  std::fill(match.begin(), match.begin() + n + 1, 0);
  std::fill(way.begin(), way.begin() + n + 1, 0);
  for (int row = 1; row <= n; ++row) {
    match[0] = row;
    int col0 = 0;
    std::fill(minv.begin(), minv.begin() + n + 1, kInf);
    std::fill(used.begin(), used.begin() + n + 1, false);
    do {
      used[col0] = true;
      int r = match[col0], delta = kInf, col1 = 0;
      const int* costRow = cost.data() + (r - 1) * n;
      for (int c = 1; c <= n; ++c) {
        if (used[c]) continue;
        int cur = costRow[c - 1] - u[r] - v[c];
        if (cur < minv[c]) minv[c] = cur, way[c] = col0;
        if (minv[c] < delta) delta = minv[c], col1 = c;
      }
      for (int c = 0; c <= n; ++c) {
        if (used[c])
          u[match[c]] += delta, v[c] -= delta;
        else
          minv[c] -= delta;
      }
      col0 = col1;
    } while (match[col0] != 0);
    // Walk back along way, giving each column the row of the one before it. With cost rows {1, 2}
    // and {1, 5}, row 2 takes column 1 and row 1 moves to column 2, total 3.
    do {
      int col1 = way[col0];
      match[col0] = match[col1];
      col0 = col1;
    } while (col0 != 0);
  }
  int total = 0;
  for (int c = 1; c <= n; ++c) {
    int x = cost[(match[c] - 1) * n + (c - 1)];
    // A forbidden pair in the cheapest assignment means that no assignment avoids them.
    if (x >= kNoMatch) return kNoMatch;
    total += x;
  }
  return total;
}

}  // namespace levelgen
