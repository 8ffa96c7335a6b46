#include "core/StarRating.h"

#include <algorithm>

#include "core/MoveNotation.h"

int GetStarCount(std::string_view moves, std::string_view solution, const MetaInfo& meta) {
  const float m = static_cast<float>(GetMoveCount(moves));
  const float s = static_cast<float>(GetMoveCount(solution));
  const size_t thresholds = std::min(meta.starMoveScaleList.size(), meta.starMoveAddList.size());
  int stars = 1;
  // Each threshold is tested on its own; the second does not depend on the first.
  for (size_t i = 0; i < thresholds; ++i) {
    if (s * meta.starMoveScaleList[i] + static_cast<float>(meta.starMoveAddList[i]) >= m) ++stars;
  }
  return stars;
}
