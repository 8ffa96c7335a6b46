// The offscreen renderer probed pixel by pixel: the design surface stretched over the output
// with y up, clip rectangles, blending, texture coordinates of turned sheet frames.
#include <SDL.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/FileUtils.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/SoftwareRenderer.h"

namespace tev {
namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

// A design surface of 72 x 128 drawn at 36 x 64 pixels: half scale.
std::unique_ptr<SoftwareRenderer> SmallRenderer() {
  return SoftwareRenderer::Create(36, 64, {72, 128});
}

// Pixel colour at design point `p` (y up) of the last frame.
Color4B At(const SoftwareRenderer& r, Vec2 p) {
  auto pixels = r.ReadPixels();
  const float sx = float(pixels->GetPixelsWide()) / r.GetDesignSize().width;
  const float sy = float(pixels->GetPixelsHigh()) / r.GetDesignSize().height;
  return pixels->GetPixel(int(p.x * sx), int((r.GetDesignSize().height - p.y) * sy));
}

void FillRect(SoftwareRenderer& r, const Rect& rect, Color4B color) {
  QuadBatch batch;
  batch.Begin(r, nullptr, AffineTransform::Identity(), color);
  batch.AddFlatRect(rect);
  batch.Flush();
}

// A 16 x 16 picture of four colour quadrants, as `cells` lists them: top-left, top-right,
// bottom-left, bottom-right.
std::shared_ptr<Texture> Quadrants(const Color4B (&cells)[4]) {
  constexpr int kSide = 16;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < kSide; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < kSide; ++x) {
      const Color4B c = cells[(y >= kSide / 2) * 2 + (x >= kSide / 2)];
      row[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
    }
  }
  return Texture::FromSurface(s);
}

TEST(OffscreenRenderer, DesignUnitsGrowUpwardsAndStretchOverTheOutput) {
  auto r = SmallRenderer();
  ASSERT_NE(r, nullptr);
  r->BeginFrame(kBlack);
  FillRect(*r, {0, 0, 72, 64}, kRed);  // lower half of the design surface
  r->EndFrame();
  EXPECT_EQ(At(*r, {10, 10}), kRed);
  EXPECT_EQ(At(*r, {60, 60}), kRed);
  EXPECT_EQ(At(*r, {10, 70}), kBlack);
  EXPECT_EQ(r->ReadPixels()->GetPixel(0, 63), kRed);  // bottom-left pixel
  EXPECT_EQ(r->ReadPixels()->GetPixel(0, 0), kBlack);
}

TEST(OffscreenRenderer, ClipRectsNestByIntersection) {
  auto r = SmallRenderer();
  r->BeginFrame(kBlack);
  r->PushClipRect({0, 0, 40, 128});
  r->PushClipRect({20, 0, 52, 128});
  FillRect(*r, {0, 0, 72, 128}, kGreen);
  r->PopClipRect();
  FillRect(*r, {0, 100, 72, 28}, kBlue);  // only the outer clip is left
  r->PopClipRect();
  r->EndFrame();
  EXPECT_EQ(At(*r, {10, 50}), kBlack);
  EXPECT_EQ(At(*r, {30, 50}), kGreen);
  EXPECT_EQ(At(*r, {50, 50}), kBlack);
  EXPECT_EQ(At(*r, {10, 110}), kBlue);
  EXPECT_EQ(At(*r, {50, 110}), kBlack);
}

TEST(OffscreenRenderer, TranslucentColourBlendsOverWhatIsBeneath) {
  auto r = SmallRenderer();
  r->BeginFrame(kWhite);
  FillRect(*r, {0, 0, 72, 128}, {0, 0, 0, 128});
  r->EndFrame();
  const Color4B c = At(*r, {36, 64});
  EXPECT_NEAR(c.r, 127, 2);
  EXPECT_NEAR(c.b, 127, 2);
}

TEST(OffscreenRenderer, TranslucentFramesKeepTheirAlpha) {
  auto r = SmallRenderer();
  r->BeginFrame({0, 0, 0, 0});
  FillRect(*r, {0, 0, 72, 128}, {255, 0, 0, 128});
  FillRect(*r, {0, 0, 36, 128}, {0, 0, 255, 128});
  const Color4B once = At(*r, {50, 64});
  EXPECT_EQ(once, Color4B(255, 0, 0, 128));  // colour kept whole, coverage in alpha
  const Color4B twice = At(*r, {10, 64});
  EXPECT_NEAR(twice.a, 191, 2);
  EXPECT_GT(twice.b, twice.r);
}

TEST(OffscreenRenderer, AdditiveLightAddsUpAndSaturates) {
  auto r = SmallRenderer();
  r->BeginFrame({100, 100, 100, 255});
  r->SetBlendMode(BlendMode::Additive);
  FillRect(*r, {0, 0, 72, 128}, {255, 0, 0, 128});
  FillRect(*r, {0, 0, 36, 128}, {255, 0, 0, 255});
  EXPECT_EQ(At(*r, {50, 64}), Color4B(228, 100, 100, 255));
  EXPECT_EQ(At(*r, {10, 64}), Color4B(255, 100, 100, 255));

  r->BeginFrame({100, 100, 100, 255});  // a new frame blends normally again
  FillRect(*r, {0, 0, 72, 128}, {255, 0, 0, 128});
  EXPECT_NEAR(At(*r, {50, 64}).g, 50, 1);
}

TEST(OffscreenRenderer, VertexColoursBlendAcrossATriangle) {
  auto r = SmallRenderer();
  r->BeginFrame(kBlack);
  const Vertex v[3] = {{{0, 0}, {}, kRed}, {{72, 0}, {}, kBlue}, {{0, 128}, {}, kRed}};
  const uint16_t i[3] = {0, 1, 2};
  r->DrawTriangles(nullptr, v, 3, i, 3);
  const Color4B nearRed = At(*r, {4, 4});
  const Color4B nearBlue = At(*r, {66, 2});
  EXPECT_GT(nearRed.r, 200);
  EXPECT_GT(nearBlue.b, 200);
  EXPECT_EQ(At(*r, {60, 120}), kBlack);  // outside the triangle
}

TEST(OffscreenRenderer, BrokenGeometryDrawsNothing) {
  auto r = SmallRenderer();
  r->BeginFrame(kBlack);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float huge = 1e30f;
  const Vertex v[4] = {
      {{0, 0}, {}, kRed}, {{nan, 0}, {}, kRed}, {{huge, huge}, {}, kRed}, {{-huge, 5}, {}, kRed}};
  const uint16_t indices[] = {0, 1, 2, 0, 2, 3, 0, 0, 0, 7, 8, 9};  // also out of range
  r->DrawTriangles(nullptr, v, 4, indices, 12);
  r->PushClipRect({nan, 0, huge, huge});
  FillRect(*r, {0, 0, 72, 128}, kGreen);
  r->PopClipRect();
  r->PopClipRect();  // one too many
  SUCCEED();
}

TEST(OffscreenRenderer, TurnedFramesComeOutUpright) {
  // The same upright picture (red, green over blue, white), once as it is and once stored
  // turned clockwise, where its left column (red over blue) becomes the top row blue, red.
  const Color4B upright[4] = {kRed, kGreen, kBlue, kWhite};
  const Color4B turned[4] = {kBlue, kRed, kWhite, kGreen};
  for (bool rotated : {false, true}) {
    const SpriteFramePtr frame = SpriteFrame::Make(Quadrants(rotated ? turned : upright),
                                                   {0, 0, 16, 16}, rotated, {}, {16, 16});
    auto r = SmallRenderer();
    r->BeginFrame(kBlack);
    QuadBatch batch;
    batch.Begin(*r, frame->GetTexture().get(), AffineTransform::Identity(), kWhite);
    batch.AddFrameRect(*frame, {0, 0, 72, 128}, {0, 0, 16, 16});
    batch.Flush();
    r->EndFrame();
    EXPECT_EQ(At(*r, {10, 120}), kRed) << rotated;
    EXPECT_EQ(At(*r, {60, 120}), kGreen) << rotated;
    EXPECT_EQ(At(*r, {10, 10}), kBlue) << rotated;
    EXPECT_EQ(At(*r, {60, 10}), kWhite) << rotated;
  }
}

TEST(Texture, DecodesWebP) {
  // A lossless 2 x 2 WebP: red, green over blue, half-transparent white.
  const std::vector<uint8_t> webp = {
      0x52, 0x49, 0x46, 0x46, 0x30, 0x00, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50, 0x56, 0x50,
      0x38, 0x4c, 0x23, 0x00, 0x00, 0x00, 0x2f, 0x01, 0x40, 0x00, 0x10, 0x1f, 0x20, 0x10,
      0x48, 0xde, 0x1f, 0x3a, 0x8d, 0xf9, 0x17, 0x10, 0x14, 0xfc, 0x1f, 0x9d, 0x80, 0xa0,
      0xe8, 0xba, 0xe5, 0x22, 0x66, 0x0f, 0xc2, 0x0d, 0x18, 0x22, 0xfa, 0x1f, 0x02, 0x00};
  const auto texture = Texture::FromEncoded(webp);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetPixel(0, 0), kRed);
  EXPECT_EQ(texture->GetPixel(1, 0), kGreen);
  EXPECT_EQ(texture->GetPixel(0, 1), kBlue);
  EXPECT_EQ(texture->GetPixel(1, 1), Color4B(255, 255, 255, 128));
  EXPECT_EQ(Texture::FromEncoded({1, 2, 3}), nullptr);
}

TEST(OffscreenRenderer, SavesTheFrameAsPng) {
  auto r = SmallRenderer();
  r->BeginFrame(kGreen);
  r->EndFrame();
  const std::string path = FileUtils::GetWritablePath() + "shot.png";
  ASSERT_TRUE(r->SavePng(path));
  const auto bytes = FileUtils::ReadBytes(path);
  ASSERT_TRUE(bytes);
  const auto saved = Texture::FromEncoded(*bytes);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->GetPixelsWide(), 36);
  EXPECT_EQ(saved->GetPixel(20, 20), kGreen);
}

}  // namespace
}  // namespace tev
