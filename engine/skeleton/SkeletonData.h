// A skeleton as loaded from its two files (README.md beside this file): the atlas, which names
// rectangles of one page image, and the animations, each a list of parts that show one region
// under key-framed position, rotation, scale and alpha. Shared by every node that plays it, and
// unchanged once loaded but for its atlas and page, which a switch of the picture set replaces.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tev {

class Texture;

struct SkeletonRegion {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;  // pixels of the page, top-left origin
};

struct SkeletonAtlas {
  std::string pageFile;  // the page image, beside the atlas file
  std::vector<SkeletonRegion> regions;

  // Index into regions, or -1.
  int FindRegion(std::string_view name) const;
};

struct SkeletonKey {
  float t = 0.0f;
  float x = 0.0f, y = 0.0f;  // design units at scale 1, y up, from the node's origin
  float rotation = 0.0f;     // clockwise degrees
  float scaleX = 1.0f, scaleY = 1.0f;
  float alpha = 1.0f;
};

enum class SkeletonBlend { Normal, Additive };

struct SkeletonPart {
  int region = 0;  // index into the atlas regions
  SkeletonBlend blend = SkeletonBlend::Normal;
  std::vector<SkeletonKey> keys;  // at least one, in time order
};

struct SkeletonAnimationData {
  float duration = 0.0f;
  std::vector<SkeletonPart> parts;  // in drawing order
  std::vector<int> regionsUsed;     // sorted, each once

  bool UsesRegion(int region) const;
};

struct SkeletonData {
  std::string name;
  SkeletonAtlas atlas;
  std::unordered_map<std::string, SkeletonAnimationData> animations;
  std::shared_ptr<Texture> page;  // null when the page image is missing: nothing is drawn

  const SkeletonAnimationData* FindAnimation(const std::string& name) const;
};

// Both answer an empty text on success, else what is wrong (the output is then unusable).
std::string ParseSkeletonAtlas(std::string_view text, SkeletonAtlas& atlas);
// Reads the animations; their regions are looked up in `data.atlas`, which must be parsed first.
std::string ParseSkeletonJson(std::string_view text, SkeletonData& data);

}  // namespace tev
