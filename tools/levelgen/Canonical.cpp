/*
 * Builds the eight turned and mirrored drawings of a stage and keeps the smallest string, so two
 * stages get equal keys exactly when one can be turned or mirrored into the other.
 */
#include "Canonical.h"

#include <algorithm>

namespace levelgen {

std::string CanonicalKey(const std::vector<std::string>& rows) {
  int h = static_cast<int>(rows.size()), w = 0;
  for (const std::string& r : rows) w = std::max(w, static_cast<int>(r.size()));
  auto at = [&](int x, int y) { return x < static_cast<int>(rows[y].size()) ? rows[y][x] : ' '; };
  std::string best;
  for (int t = 0; t < 8; ++t) {
    bool swap = t & 4;
    int tw = swap ? h : w, th = swap ? w : h;
    // The size goes in front because the rows are joined without separators; a 2x6 and a 3x4
    // drawing could otherwise read alike.
    std::string key = std::to_string(tw) + "x" + std::to_string(th) + ":";
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x) {
        // Bit 4 of t swaps the axes, bits 1 and 2 mirror them. A swap with one mirror, as in t =
        // 5, is a quarter turn.
        int sx = swap ? y : x, sy = swap ? x : y;
        if (t & 1) sx = w - 1 - sx;
        if (t & 2) sy = h - 1 - sy;
        key += at(sx, sy);
      }
    if (best.empty() || key < best) best = key;
  }
  return best;
}

}  // namespace levelgen
