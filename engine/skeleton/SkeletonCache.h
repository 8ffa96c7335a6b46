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

 private:
  std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> skeletons_;
};

}  // namespace tev
