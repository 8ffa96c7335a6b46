// Skeletons by file, loaded once: effects are created many times during play (every bomb,
// teleport and star), and they all share one parsed skeleton and its page texture.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/skeleton/SkeletonData.h"

namespace tev {

class SkeletonCache {
 public:
  static SkeletonCache& GetInstance();

  // The skeleton of `jsonPath` with its `atlasPath` (FileUtils paths). Null when either file
  // is missing or broken; that is logged once and remembered, so later calls stay quiet.
  std::shared_ptr<const SkeletonData> Get(const std::string& jsonPath,
                                          const std::string& atlasPath);
  // After the picture set changed and TextureCache took its images: each skeleton loaded reads
  // its atlas and page again from the new set, in place. An atlas broken there, or naming other
  // regions, leaves the skeleton as it was (logged).
  void ReadPicturesAgain();

 private:
  struct Entry {
    std::string atlasPath;
    std::shared_ptr<SkeletonData> data;  // null when it did not load
  };
  std::unordered_map<std::string, Entry> skeletons_;
};

}  // namespace tev
