/*
 * Runs SkeletonAnimation nodes on a small skeleton written to a test folder and checks the quads
 * they draw and the track ends they report. A test sets animations on numbered tracks, advances
 * time in fixed frames with Step and then calls Draw, which feeds a RecordingRenderer and turns
 * its calls into quads. Time moves only through Update, so each pose follows from the number of
 * frames. The expected numbers rest on the sizes and key times in the fixture's skeleton and
 * atlas, so a change there has to be carried over here.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/services/SkeletonFixture.h"
#include "tests/engine/services/TempFolder.h"

namespace {

using namespace tev;

// Frame counts below translate through this: 15 frames are 0.25 s, 30 are 0.5 s.
constexpr float kFrame = 1.0f / 60.0f;

// Keeps each draw call for later checks instead of drawing. Vertices and indices are copied,
// because the test reads them after Draw has returned, and each call is stored with the blend mode
// in force at that moment.
class RecordingRenderer : public Renderer {
 public:
  struct Call {
    const Texture* texture;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    BlendMode blend;
  };
  void BeginFrame(Color4B) override {}
  void SetBlendMode(BlendMode mode) override { blend = mode; }
  void EndFrame() override {}
  void DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                     const uint16_t* indices, int indexCount) override {
    calls.push_back({texture, std::vector<Vertex>(vertices, vertices + vertexCount),
                     std::vector<uint16_t>(indices, indices + indexCount), blend});
  }
  void PushClipRect(const Rect&) override {}
  void PopClipRect() override {}

  std::vector<Call> calls;
  BlendMode blend = BlendMode::Alpha;
};

class SkeletonAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = MakeTestFolder();
    ASSERT_TRUE(FileUtils::WriteText(folder_ + "fx.json", kTestSkeleton));
    ASSERT_TRUE(FileUtils::WriteText(folder_ + "fx.atlas", kTestAtlas));
    // Only the page's size matters, since it turns atlas pixels into texture coordinates; no test
    // looks at its pixels.
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SavePNG(page, (folder_ + "fx.png").c_str()), 0);
    SDL_FreeSurface(page);
  }
  // Releases the pool's hold on the nodes a test created, so that none of them lives on into the
  // next test.
  void TearDown() override { AutoreleasePool::Drain(); }

  // The RefPtr holds the node for the test, so it does not depend on when the autorelease pool is
  // drained.
  RefPtr<SkeletonAnimation> Make(float scale = 1.0f) {
    return RefPtr<SkeletonAnimation>(
        SkeletonAnimation::Create(folder_ + "fx.json", folder_ + "fx.atlas", scale));
  }

  static void Step(SkeletonAnimation& node, int frames) {
    for (int i = 0; i < frames; ++i) node.Update(kFrame);
  }

  // The quads of one draw, as (centre, corner 0) pairs, with their alpha.
  struct Quad {
    Vec2 centre;
    Vec2 bottomLeft;
    Vec2 uvBottomLeft;
    uint8_t alpha;
  };
  static std::vector<Quad> Draw(SkeletonAnimation& node, const AffineTransform& toWorld = {}) {
    RecordingRenderer renderer;
    node.Draw(renderer, toWorld);
    std::vector<Quad> quads;
    for (const auto& call : renderer.calls) {
      EXPECT_NE(call.texture, nullptr);
      // Each region is four vertices in a row. Corner 0 is the bottom left and corner 2 lies
      // opposite, so their midpoint is the centre even when the quad is rotated.
      for (size_t v = 0; v + 3 < call.vertices.size(); v += 4) {
        const Vertex* q = &call.vertices[v];
        quads.push_back(
            {(q[0].position + q[2].position) * 0.5f, q[0].position, q[0].uv, q[0].color.a});
      }
    }
    return quads;
  }

  std::string folder_;
};

TEST_F(SkeletonAnimationTest, TrackPlayedOnceEndsOnceAtItsDurationAndHoldsItsPose) {
  auto node = Make();
  EXPECT_STREQ(node->GetKind(), "SkeletonAnimation");
  ASSERT_TRUE(node->SetAnimation(0, "light", false));
  std::vector<int> ended;
  node->SetTrackEndListener(0, [&](int track) { ended.push_back(track); });
  // 29 frames are 0.483 s, just short of the end, so a track that ends a frame early is caught.
  Step(*node, 29);
  EXPECT_TRUE(ended.empty());
  Step(*node, 1);  // 30 frames of 1/60 s = 0.5 s
  EXPECT_EQ(ended, std::vector<int>{0});
  EXPECT_TRUE(node->IsTrackEnded(0));
  Step(*node, 120);
  EXPECT_EQ(ended.size(), 1u) << "the end fires once";
  const auto quads = Draw(*node);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].alpha, 255) << "the last pose stays";

  // Setting the track again plays it again, with the same listener.
  ASSERT_TRUE(node->SetAnimation(0, "light", false));
  EXPECT_FALSE(node->IsTrackEnded(0));
  Step(*node, 30);
  EXPECT_EQ(ended.size(), 2u);
}

TEST_F(SkeletonAnimationTest, LoopingTrackWrapsAndNeverEnds) {
  auto node = Make();
  ASSERT_TRUE(node->SetAnimation(0, "spin", true));
  bool ended = false;
  node->SetTrackEndListener(0, [&](int) { ended = true; });
  Step(*node, 15);  // 0.25 s: a quarter turn clockwise
  const auto quarter = Draw(*node);
  ASSERT_EQ(quarter.size(), 1u);
  // The star is 32 units wide and high, so its corner starts at (-16, -16); a quarter turn
  // clockwise takes (x, y) to (y, -x), which is (-16, 16).
  EXPECT_NEAR(quarter[0].bottomLeft.x, -16.0f, 1e-3);
  EXPECT_NEAR(quarter[0].bottomLeft.y, 16.0f, 1e-3) << "the bottom-left corner turned to the top";
  Step(*node, 60);  // 1.25 s
  const auto again = Draw(*node);
  // One whole turn later the pose must be the same. The tolerance is wider than above to leave
  // room for the rounding of 60 more steps.
  EXPECT_NEAR(again[0].bottomLeft.x, quarter[0].bottomLeft.x, 1e-2);
  EXPECT_NEAR(again[0].bottomLeft.y, quarter[0].bottomLeft.y, 1e-2);
  EXPECT_FALSE(ended);
  EXPECT_FALSE(node->IsTrackEnded(0));
}

TEST_F(SkeletonAnimationTest, TracksCountAndRefuseUnknownNames) {
  auto node = Make();
  EXPECT_EQ(node->GetTrackCount(), 0);
  EXPECT_TRUE(node->SetAnimation(0, "light", false));
  EXPECT_EQ(node->GetTrackCount(), 1);
  LogCapture log;
  EXPECT_FALSE(node->SetAnimation(1, "no-such", false));
  EXPECT_FALSE(node->SetAnimation(-1, "light", false));
  // kMaxTracks is the first index past the end, as -1 is the last one before the start. The three
  // refusals log one line each.
  EXPECT_FALSE(node->SetAnimation(SkeletonAnimation::kMaxTracks, "light", false));
  EXPECT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(node->GetTrackCount(), 1) << "refused calls use no track";
  EXPECT_TRUE(node->SetAnimation(1, "fade", false));
  EXPECT_EQ(node->GetTrackCount(), 2);
  EXPECT_EQ(node->GetAnimationName(1), "fade");
  EXPECT_EQ(node->GetAnimationName(5), "");
}

TEST_F(SkeletonAnimationTest, DrawsRegionsAtTheirPoseThroughTheNodeTransform) {
  auto node = Make(2.0f);
  node->SetAnimation(0, "light", false);
  AffineTransform toWorld;
  toWorld.tx = 100;
  toWorld.ty = 200;
  // At t 0 the star is transparent (not drawn); the glow sits at (10, -4) x scale 2.
  auto quads = Draw(*node, toWorld);
  // A region that is fully transparent gives no quad, so the glow is at index 0 here and moves to
  // index 1 once the star shows.
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_NEAR(quads[0].centre.x, 120.0f, 1e-4);
  EXPECT_NEAR(quads[0].centre.y, 192.0f, 1e-4);
  EXPECT_NEAR(quads[0].bottomLeft.x, 120.0f - 32.0f, 1e-4);  // 32 px wide, scale 2
  EXPECT_NEAR(quads[0].bottomLeft.y, 192.0f - 16.0f, 1e-4);
  EXPECT_NEAR(quads[0].uvBottomLeft.x, 0.5f, 1e-6);  // glow: x 32 of 64
  EXPECT_NEAR(quads[0].uvBottomLeft.y, 0.5f, 1e-6);  // bottom edge: y 16 of 32

  node->SetOpacity(128);
  Step(*node, 15);  // half way: the star is at alpha 0.5 and scale 0.75
  quads = Draw(*node);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_NEAR(quads[0].bottomLeft.x, -24.0f, 1e-3);  // 16 x 0.75 x 2
  // The node's opacity multiplies the part's own alpha: 128 x 0.5 = 64 for the star, while the
  // opaque glow keeps 128. The tolerance of 1 allows either rounding.
  EXPECT_NEAR(quads[0].alpha, 64, 1);
  EXPECT_EQ(quads[1].alpha, 128);
}

// The finer set's page and atlas, at two pixels per design unit, give the same quads.
TEST_F(SkeletonAnimationTest, AFinerPageDrawsTheSameDesignSizesAndTextureShares) {
  // The assets root and the scaled set are shared by the whole process, so the old root is kept
  // here to be put back below.
  const std::string root = FileUtils::GetAssetsRoot();
  FileUtils::SetAssetsRoot(folder_);
  std::filesystem::create_directories(folder_ + "2x");
  // Pixel sizes here are twice the design sizes: the glow's 64 x 32 pixels at 2 pixels per unit
  // are 32 x 16 units. Only the atlas and the page exist in "2x/"; the skeleton comes from the
  // base folder.
  ASSERT_TRUE(FileUtils::WriteText(folder_ + "2x/fx.atlas",
                                   "fx.png\nregion star 0 0 64 64\nregion glow 64 0 64 32\n"));
  SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 128, 64, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_EQ(IMG_SavePNG(page, (folder_ + "2x/fx.png").c_str()), 0);
  SDL_FreeSurface(page);
  FileUtils::SetScaledAssets("2x/", 2.0f);

  auto node = RefPtr<SkeletonAnimation>(SkeletonAnimation::Create("fx.json", "fx.atlas", 2.0f));
  node->SetAnimation(0, "light", false);
  const auto quads = Draw(*node);
  // Asked for while the finer set is still active, so that the name leads to the same page the
  // node draws with.
  const auto texture = TextureCache::GetInstance().AddImage("fx.png");
  // Everything shared is put back before the checks that follow, because a failing ASSERT leaves
  // the test at once. The page also leaves the cache, so that a later "fx.png" is not answered
  // with this one.
  FileUtils::SetScaledAssets("", 1.0f);
  FileUtils::SetAssetsRoot(root);
  TextureCache::GetInstance().RemoveImage("fx.png");

  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetPixelsWide(), 128) << "the page comes from the finer set";
  EXPECT_EQ(texture->GetScale(), 2.0f);
  ASSERT_EQ(quads.size(), 1u);
  // The glow's offset (10, -4) times the node's scale 2 gives the centre (20, -8), untouched by
  // the page's own factor of 2.
  EXPECT_NEAR(quads[0].centre.x, 20.0f, 1e-4);
  EXPECT_NEAR(quads[0].bottomLeft.x, 20.0f - 32.0f, 1e-4);  // 32 design units wide, scale 2
  EXPECT_NEAR(quads[0].bottomLeft.y, -8.0f - 16.0f, 1e-4);
  EXPECT_NEAR(quads[0].uvBottomLeft.x, 0.5f, 1e-6);  // glow: x 64 of 128
  EXPECT_NEAR(quads[0].uvBottomLeft.y, 0.5f, 1e-6);  // bottom edge: y 32 of 64
}

TEST_F(SkeletonAnimationTest, AdditivePartsAddLightAndLeaveAlphaBlendingBehind) {
  auto node = Make();
  node->SetAnimation(0, "light", false);
  Step(*node, 15);  // the star (normal) and the glow (additive) both show
  RecordingRenderer renderer;
  node->Draw(renderer, {});
  // The change of blend mode splits the two parts into separate calls, in drawing order.
  ASSERT_EQ(renderer.calls.size(), 2u);
  EXPECT_EQ(renderer.calls[0].blend, BlendMode::Alpha);
  EXPECT_EQ(renderer.calls[1].blend, BlendMode::Additive);
  // The mode left after Draw must be Alpha again, or whatever is drawn after this node would be
  // added as light too.
  EXPECT_EQ(renderer.blend, BlendMode::Alpha);
}

TEST_F(SkeletonAnimationTest, HigherTrackTakesOverTheRegionsItAnimates) {
  auto node = Make();
  node->SetAnimation(0, "light", false);
  Step(*node, 30);
  node->SetAnimation(1, "fade", false);
  // Track 0 has already ended and holds its last pose during these frames, so the glow is still
  // drawn while "fade" overrides the star.
  Step(*node, 15);  // past the end of "fade": the star is gone, the glow stays
  const auto quads = Draw(*node);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_NEAR(quads[0].centre.x, 10.0f, 1e-4) << "only the glow of track 0 is left";
}

TEST_F(SkeletonAnimationTest, NodeMayRemoveItselfInItsEndListener) {
  RefPtr<Node> parent(Node::Create());
  // A plain pointer on purpose: a RefPtr would keep the node alive and hide the case under test.
  auto* node = SkeletonAnimation::Create(folder_ + "fx.json", folder_ + "fx.atlas");
  parent->AddChild(node);
  node->SetAnimation(0, "fade", false);
  node->SetAnimation(1, "instant", false);
  int calls = 0;
  node->SetTrackEndListener(0, [&](int) {
    ++calls;
    // Drops the last reference while the node's own Update is still running, so Update has to keep
    // the node alive until it is done with it.
    node->RemoveFromParent();
  });
  node->SetTrackEndListener(1, [&](int) { ++calls; });
  AutoreleasePool::Drain();  // only the parent holds the node now
  Step(*node, 15);
  EXPECT_EQ(calls, 2);
  // Only the parent and the counter are looked at from here on, since the node may no longer
  // exist.
  EXPECT_EQ(parent->GetChildrenCount(), 0u);
}

TEST_F(SkeletonAnimationTest, MissingSkeletonGivesANodeThatShowsNothing) {
  LogCapture log;
  RefPtr<SkeletonAnimation> node(
      SkeletonAnimation::Create(folder_ + "missing.json", folder_ + "fx.atlas"));
  ASSERT_TRUE(node);
  EXPECT_FALSE(node->SetAnimation(0, "light", true));
  Step(*node, 10);
  EXPECT_TRUE(Draw(*node).empty());
  // The one line comes from the failed load; the refused SetAnimation on the empty node adds none.
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
