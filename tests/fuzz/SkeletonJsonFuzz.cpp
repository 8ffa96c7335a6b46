// Skeleton animation files, read against the packaged atlas as the game reads them: every
// part of an accepted animation shows a region of that atlas and has keys.
#include "engine/platform/FileUtils.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::BeginInput();
  static const tev::SkeletonAtlas atlas = [] {
    tev::SkeletonAtlas packaged;
    const auto text = tev::FileUtils::ReadText("spine/kalvex.atlas");
    if (!text || !tev::ParseSkeletonAtlas(*text, packaged).empty()) {
      fuzz::Fail("the packaged atlas does not read");
    }
    return packaged;
  }();
  tev::SkeletonData skeleton;
  skeleton.atlas = atlas;
  if (!tev::ParseSkeletonJson(fuzz::Text(data, size), skeleton).empty()) return 0;
  for (const auto& [name, animation] : skeleton.animations) {
    for (const tev::SkeletonPart& part : animation.parts) {
      if (part.region < 0 || size_t(part.region) >= atlas.regions.size() || part.keys.empty()) {
        fuzz::Fail("an accepted part shows no region of the atlas or has no keys");
      }
    }
  }
  return 0;
}
