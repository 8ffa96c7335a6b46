// The skeleton file holds every animation the game plays, its regions lie on the page,
// looping animations loop without a visible jump, and the star animations end on a lit star.
#include <gtest/gtest.h>

#include "engine/skeleton/SkeletonData.h"
#include "tests/tools/assetgen/AssetFiles.h"
#include "tools/assetgen/FrameList.h"

namespace {

tev::SkeletonData Load() {
  tev::SkeletonData data;
  const auto atlas = assettest::ReadAsset("spine/kalvex.atlas");
  const auto json = assettest::ReadAsset("spine/kalvex.json");
  EXPECT_TRUE(atlas && json);
  if (!atlas || !json) return data;
  EXPECT_EQ(tev::ParseSkeletonAtlas(*atlas, data.atlas), "");
  EXPECT_EQ(tev::ParseSkeletonJson(*json, data), "");
  return data;
}

TEST(Skeleton, HoldsEveryAnimationWithRegionsOnThePage) {
  const tev::SkeletonData data = Load();
  for (const std::string& name : assetgen::RequiredAnimations()) {
    const tev::SkeletonAnimationData* animation = data.FindAnimation(name);
    ASSERT_TRUE(animation) << name;
    EXPECT_GT(animation->duration, 0) << name;
    EXPECT_FALSE(animation->parts.empty()) << name;
  }
  const auto page = assettest::LoadPng("spine/" + data.atlas.pageFile);
  ASSERT_TRUE(page);
  for (const tev::SkeletonRegion& r : data.atlas.regions) {
    EXPECT_LE(r.x + r.width, cairo_image_surface_get_width(page.get())) << r.name;
    EXPECT_LE(r.y + r.height, cairo_image_surface_get_height(page.get())) << r.name;
  }
}

TEST(Skeleton, LoopsEndWhereTheyBegin) {
  const tev::SkeletonData data = Load();
  for (const char* name : {"result_new", "result_next", "everyday"}) {
    const tev::SkeletonAnimationData* animation = data.FindAnimation(name);
    ASSERT_TRUE(animation) << name;
    for (const tev::SkeletonPart& part : animation->parts) {
      const tev::SkeletonKey& first = part.keys.front();
      const tev::SkeletonKey& last = part.keys.back();
      const std::string region = data.atlas.regions[part.region].name;
      if (first.alpha == 0 && last.alpha == 0) continue;  // hidden at the seam: may jump
      EXPECT_LE(last.t, animation->duration) << name << " " << region;
      EXPECT_FLOAT_EQ(first.x, last.x) << name << " " << region;
      EXPECT_FLOAT_EQ(first.y, last.y) << name << " " << region;
      EXPECT_FLOAT_EQ(first.scaleX, last.scaleX) << name << " " << region;
      EXPECT_FLOAT_EQ(first.scaleY, last.scaleY) << name << " " << region;
      EXPECT_FLOAT_EQ(first.alpha, last.alpha) << name << " " << region;
      if (region != "rays") {  // the rays turn by their own symmetry
        EXPECT_FLOAT_EQ(first.rotation, last.rotation) << name << " " << region;
      }
    }
  }
}

TEST(Skeleton, EarnedStarsStayLit) {
  // Both are played once and keep their last pose: it must be the lit star, fully shown.
  const tev::SkeletonData data = Load();
  const struct {
    const char* animation;
    const char* region;
  } cases[] = {{"ingame_star2", "star"}, {"result_star", "star_big"}};
  for (const auto& c : cases) {
    const tev::SkeletonAnimationData* animation = data.FindAnimation(c.animation);
    ASSERT_TRUE(animation) << c.animation;
    const int region = data.atlas.FindRegion(c.region);
    bool found = false;
    for (const tev::SkeletonPart& part : animation->parts) {
      if (part.region != region) continue;
      found = true;
      EXPECT_FLOAT_EQ(part.keys.back().alpha, 1.0f) << c.animation;
      EXPECT_FLOAT_EQ(part.keys.back().scaleX, 1.0f) << c.animation;
    }
    EXPECT_TRUE(found) << c.animation;
  }
  // The loss takes over the same region, so the lit star of track 0 is hidden by it.
  const tev::SkeletonAnimationData* loss = data.FindAnimation("ingame_star");
  ASSERT_TRUE(loss);
  EXPECT_TRUE(loss->UsesRegion(data.atlas.FindRegion("star")));
}

}  // namespace
