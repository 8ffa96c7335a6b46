// Skeleton atlases: an accepted atlas names a page and regions of a drawable size.
#include "engine/skeleton/SkeletonData.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::BeginInput();
  tev::SkeletonAtlas atlas;
  if (!tev::ParseSkeletonAtlas(fuzz::Text(data, size), atlas).empty()) return 0;
  for (const tev::SkeletonRegion& region : atlas.regions) {
    if (region.x < 0 || region.y < 0 || region.width <= 0 || region.height <= 0) {
      fuzz::Fail("a region of an impossible size was accepted");
    }
  }
  return 0;
}
