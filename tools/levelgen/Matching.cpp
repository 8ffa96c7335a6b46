#include "Matching.h"

#include <algorithm>

namespace levelgen {

// Hungarian method with row and column potentials, O(n^3).
int MinCostMatching(const std::vector<int>& cost, int n) {
  if (n == 0) return 0;
  constexpr int kInf = 1 << 28;
  std::vector<int> u(n + 1, 0), v(n + 1, 0), match(n + 1, 0), way(n + 1, 0), minv(n + 1);
  std::vector<char> used(n + 1);
  for (int row = 1; row <= n; ++row) {
    match[0] = row;
    int col0 = 0;
    std::fill(minv.begin(), minv.end(), kInf);
    std::fill(used.begin(), used.end(), 0);
    do {
      used[col0] = 1;
      int r = match[col0], delta = kInf, col1 = 0;
      for (int c = 1; c <= n; ++c) {
        if (used[c]) continue;
        int cur = cost[(r - 1) * n + (c - 1)] - u[r] - v[c];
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
    do {
      int col1 = way[col0];
      match[col0] = match[col1];
      col0 = col1;
    } while (col0 != 0);
  }
  int total = 0;
  for (int c = 1; c <= n; ++c) {
    int x = cost[(match[c] - 1) * n + (c - 1)];
    if (x >= kNoMatch) return kNoMatch;
    total += x;
  }
  return total;
}

}  // namespace levelgen
