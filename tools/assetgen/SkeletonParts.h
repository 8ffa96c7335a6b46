// The parts of the skeleton file: the atlas regions (pictures of the effects) and the
// animations that move them. Skeleton.cpp writes them in the files' formats.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/ArtBook.h"

namespace assetgen {

struct SkeletonRegion {
  std::string name;
  int width, height;
  std::function<void(cairo_t*)> draw;
};

// One key of a part: position in design units (y up), clockwise rotation in degrees.
struct SkeletonKey {
  double t, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, alpha = 1;
};

struct SkeletonPart {
  std::string region;
  bool additive = false;
  std::vector<SkeletonKey> keys;
};

struct SkeletonAnimation {
  std::string name;
  double duration;
  std::vector<SkeletonPart> parts;
};

// The regions; `book` provides the pictures they share with the sheets (the next button).
std::vector<SkeletonRegion> SkeletonRegions(const ArtBook& book);

// "effect_bomb", "teleport1", "teleport2", "ingame_star", "ingame_star2", "result_star",
// "result_new", "result_next", "everyday".
std::vector<SkeletonAnimation> SkeletonAnimations();

}  // namespace assetgen
