/*
 * Tests the skeleton runtime from text to playback. Atlas and JSON text is parsed into a
 * SkeletonData, either checked field by field or refused with a reason. Key lists and durations
 * built in memory then check how a time becomes a pose. The last tests go through the shared
 * SkeletonCache instance, first with files written to a fresh folder, then with the packaged
 * skeleton, whose regions must fit its page.
 */
#include "engine/skeleton/SkeletonData.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <cmath>
#include <functional>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonCache.h"
#include "engine/skeleton/SkeletonTimeline.h"
#include "tests/engine/services/SkeletonFixture.h"
#include "tests/engine/services/TempFolder.h"

namespace {

using namespace tev;

// An empty `*error` means success. The atlas is read first because parts in the JSON name its
// regions; if it fails, the JSON is not parsed and the atlas error is what the caller sees. Check
// the error before using the result.
SkeletonData Parse(const std::string& atlas, const std::string& json, std::string* error) {
  SkeletonData data;
  *error = ParseSkeletonAtlas(atlas, data.atlas);
  if (error->empty()) *error = ParseSkeletonJson(json, data);
  return data;
}

TEST(SkeletonDataTest, ReadsAtlasAndAnimations) {
  std::string error;
  const SkeletonData data = Parse(kTestAtlas, kTestSkeleton, &error);
  ASSERT_EQ(error, "");
  EXPECT_EQ(data.name, "fx");
  EXPECT_EQ(data.atlas.pageFile, "fx.png");
  ASSERT_EQ(data.atlas.regions.size(), 2u);
  // Regions keep the order of the atlas text, so star is 0 and glow is 1. UsesRegion below takes
  // these same indices.
  const SkeletonRegion& glow = data.atlas.regions[1];
  EXPECT_EQ(glow.name, "glow");
  EXPECT_EQ(glow.x, 32);
  EXPECT_EQ(glow.height, 16);

  const SkeletonAnimationData* light = data.FindAnimation("light");
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->duration, 0.5f);
  ASSERT_EQ(light->parts.size(), 2u);
  EXPECT_EQ(light->parts[1].blend, SkeletonBlend::Additive);
  EXPECT_EQ(light->parts[1].keys[0].x, 10.0f);
  EXPECT_EQ(light->parts[1].keys[0].scaleX, 1.0f) << "absent values take their defaults";
  EXPECT_TRUE(light->UsesRegion(0));
  EXPECT_TRUE(light->UsesRegion(1));
  EXPECT_FALSE(data.FindAnimation("spin")->UsesRegion(1));
  EXPECT_EQ(data.FindAnimation("nope"), nullptr);
}

TEST(SkeletonDataTest, BrokenFilesAreRejectedWithTheReason) {
  const std::string part = R"({"region": "star", "keys": [{"t": 0}]})";
  // Wraps a body as the one animation of an otherwise valid version 1 file, so a refusal can only
  // come from the body.
  auto animation = [&](const std::string& body) {
    return R"({"version": 1, "animations": {"a": )" + body + "}}";
  };
  struct Case {
    const char* atlas;
    std::string json;
    const char* reason;
  };
  // Rows with a broken atlas pass "{}" because the JSON is not reached. In the row with the huge
  // numbers, x + width does not fit in 64 signed bits, so a range check that simply adds them
  // would overflow. The last row puts a valid part before the bad one, which shows that the
  // reported part index counts from 0.
  const Case cases[] = {
      {"", "{}", "no page"},
      {"../up.png\nregion a 0 0 1 1", "{}", "file name beside"},
      {"p.png\nregion a 0 0 1", "{}", "four whole numbers"},
      {"p.png\nregion a 0 0 0 4", "{}", "out of range"},
      {"p.png\nregion a 9223372036854775807 0 9223372036854775807 1", "{}", "out of range"},
      {"p.png\nregion a 0 0 1 1\nregion a 1 1 1 1", "{}", "twice"},
      {"p.png\nsprite a 0 0 1 1", "{}", "expected"},
      {kTestAtlas, "{\"animations\": ", "not JSON"},
      {kTestAtlas, "[]", "top level"},
      {kTestAtlas, R"({"version": 2, "animations": {}})", "version"},
      {kTestAtlas, R"({"animations": 3})", "\"animations\""},
      {kTestAtlas, animation(R"({"parts": []})"), "duration"},
      {kTestAtlas, animation(R"({"duration": -1, "parts": []})"), "duration"},
      {kTestAtlas, animation(R"({"duration": 1})"), "parts"},
      {kTestAtlas,
       animation(R"({"duration": 1, "parts": [{"region": "moon", "keys": [{"t": 0}]}]})"),
       "no region \"moon\""},
      {kTestAtlas, animation(R"({"duration": 1, "parts": [{"region": "star", "keys": []}]})"),
       "non-empty"},
      {kTestAtlas,
       animation(R"({"duration": 1, "parts": [{"region": "star", "keys": [{"t": 1}, {"t": 0}]}]})"),
       "time order"},
      {kTestAtlas,
       animation(R"({"duration": 1, "parts": [{"region": "star", "keys": [{"t": 0, "x": "1"}]}]})"),
       "numbers"},
      {kTestAtlas,
       animation(
           R"({"duration": 1, "parts": [{"region": "star", "blend": "multiply", "keys": [{"t": 0}]}]})"),
       "blend"},
      {kTestAtlas, animation(R"({"duration": 1, "parts": [)" + part + "," + R"({"keys": []}]})"),
       "part 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    Parse(c.atlas, c.json, &error);
    // Looks for a fragment, so the wording around it may change. Input that is wrongly accepted
    // leaves the error empty and fails here too.
    EXPECT_NE(error.find(c.reason), std::string::npos) << "error was: " << error;
  }
}

// Runs `work` on a thread with a stack of `bytes`, no more than a host's frame thread may get.
void RunOnSmallStack(size_t bytes, const std::function<void()>& work) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, bytes);
  pthread_t thread;
  // It captures nothing, so it converts to the plain function pointer pthread_create needs; the
  // work itself travels through the void pointer.
  auto run = [](void* argument) -> void* {
    (*static_cast<const std::function<void()>*>(argument))();
    return nullptr;
  };
  // The const_cast is only there because the argument is a non-const void pointer; `run` restores
  // the const. The assertion returns on failure, so an unset `thread` is never joined.
  ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)),
            0);
  // The work refers to variables in the caller's frame, so this must wait for it. The join also
  // makes the error text it wrote visible to the caller.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

// Found by fuzzing: 105 000 nested brackets, which a recursive parse cannot survive.
TEST(SkeletonDataTest, DeepNestingIsRejectedNotOverflowingTheStack) {
  const auto json =
      FileUtils::ReadText(TEVALON_SOURCE_DIR "/tests/engine/services/data/skeleton-nested.json");
  ASSERT_TRUE(json);
  std::string error;
  // The stack is 1 MiB. A parser that recursed once per bracket would crash the whole test process
  // here instead of failing one expectation.
  RunOnSmallStack(1 << 20, [&] { Parse(kTestAtlas, *json, &error); });
  EXPECT_NE(error.find("not JSON"), std::string::npos) << "error was: " << error;
}

TEST(SkeletonTimelineTest, KeysInterpolateLinearlyAndHoldAtTheEnds) {
  const std::vector<SkeletonKey> keys = {
      {0.2f, 0, 0, 0, 1, 1, 0.0f},
      {0.4f, 10, -20, 90, 2, 0.5f, 1.0f},
      {0.4f, 50, 50, 0, 1, 1, 0.5f},  // a jump: from 0.4 on, this key holds
      {1.0f, 110, 50, 0, 1, 1, 0.5f},
  };
  struct Case {
    float time, x, y, rotation, scaleX, alpha;
  };
  // At 0.3, halfway from 0.2 to 0.4, x is 5 and rotation 45. At exactly 0.4 the later of the two
  // equal-time keys wins, giving x 50, not 10. At 0.7, halfway from 0.4 to 1.0, x is 80. Times
  // outside the keys take the nearest end key.
  const Case cases[] = {
      {0.0f, 0, 0, 0, 1, 0},      {0.2f, 0, 0, 0, 1, 0},      {0.3f, 5, -10, 45, 1.5f, 0.5f},
      {0.4f, 50, 50, 0, 1, 0.5f}, {0.7f, 80, 50, 0, 1, 0.5f}, {5.0f, 110, 50, 0, 1, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    const SkeletonKey pose = EvaluateKeys(keys, c.time);
    EXPECT_NEAR(pose.x, c.x, 1e-4);
    EXPECT_NEAR(pose.y, c.y, 1e-4);
    EXPECT_NEAR(pose.rotation, c.rotation, 1e-3);
    EXPECT_NEAR(pose.scaleX, c.scaleX, 1e-5);
    EXPECT_NEAR(pose.alpha, c.alpha, 1e-5);
  }
}

TEST(SkeletonTimelineTest, LoopsWrapAndOnceHoldsAtTheDuration) {
  SkeletonAnimationData animation;
  animation.duration = 0.5f;
  EXPECT_FLOAT_EQ(AnimationTime(animation, 0.2f, true), 0.2f);
  // Two whole loops of 0.5 are dropped from 1.2, leaving 0.2; the tolerance covers float rounding.
  EXPECT_NEAR(AnimationTime(animation, 1.2f, true), 0.2f, 1e-6);
  EXPECT_FLOAT_EQ(AnimationTime(animation, 1.2f, false), 0.5f);
  // A zero duration has no remainder to take, so even a looping animation must stay at 0.
  animation.duration = 0.0f;
  EXPECT_EQ(AnimationTime(animation, 3.0f, true), 0.0f);
}

TEST(SkeletonCacheTest, LoadsOnceAndRemembersFailures) {
  const std::string folder = MakeTestFolder();
  ASSERT_TRUE(FileUtils::WriteText(folder + "fx.json", kTestSkeleton));
  ASSERT_TRUE(FileUtils::WriteText(folder + "fx.atlas", kTestAtlas));
  ASSERT_TRUE(FileUtils::WriteText(folder + "bad.json", "{"));

  LogCapture log;
  auto& cache = SkeletonCache::GetInstance();
  const auto first = cache.Get(folder + "fx.json", folder + "fx.atlas");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->page, nullptr) << "no page image was written";
  // Compares pointers, so the second call must return the same object, not an equal copy.
  EXPECT_EQ(cache.Get(folder + "fx.json", folder + "fx.atlas"), first);

  // Drops whatever the first load logged, so that only the failures below are counted.
  log.Clear();
  // Six calls on two bad paths, one unparsable and one never written. A cache that retried
  // failures could log six lines instead of two.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cache.Get(folder + "bad.json", folder + "fx.atlas"), nullptr);
    EXPECT_EQ(cache.Get(folder + "missing.json", folder + "fx.atlas"), nullptr);
  }
  EXPECT_EQ(log.Lines().size(), 2u) << "one line per broken skeleton";
}

// The generated skeleton the game ships (the tevalon_assets target writes it into the assets
// root), checked with this runtime: every animation the game plays is there, and every region
// lies on the page.
TEST(SkeletonCacheTest, GameSkeletonHoldsEveryAnimationThePlayUses) {
  const auto data = SkeletonCache::GetInstance().Get("spine/kalvex.json", "spine/kalvex.atlas");
  ASSERT_NE(data, nullptr) << "no valid skeleton under " << FileUtils::GetAssetsRoot();
  // Asserted, not just expected, because the region loop below dereferences the page.
  ASSERT_NE(data->page, nullptr);
  for (const char* name : {"effect_bomb", "teleport1", "teleport2", "ingame_star", "ingame_star2",
                           "result_star", "result_new", "result_next", "everyday"}) {
    SCOPED_TRACE(name);
    const SkeletonAnimationData* animation = data->FindAnimation(name);
    ASSERT_NE(animation, nullptr);
    EXPECT_GT(animation->duration, 0.0f);
    EXPECT_FALSE(animation->parts.empty());
  }
  for (const SkeletonRegion& region : data->atlas.regions) {
    SCOPED_TRACE(region.name);
    // Ending exactly on the edge is allowed: x 32 plus width 32 fits a page 64 wide.
    EXPECT_LE(region.x + region.width, data->page->GetPixelsWide());
    EXPECT_LE(region.y + region.height, data->page->GetPixelsHigh());
  }
}

}  // namespace
