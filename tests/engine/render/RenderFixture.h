// Shared by the render suites: small pictures, sheets and fonts written to the test's own
// folder, and a scene rendered offscreen at half size and probed in design units.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace tev::testing {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kClear{0, 0, 0, 0};

// A picture of `w` x `h` pixels coloured by `paint(x, y)` (top-left origin), saved as PNG at
// `path` (absolute).
inline void WritePng(const std::string& path, int w, int h,
                     const std::function<Color4B(int, int)>& paint) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < w; ++x) {
      const Color4B c = paint(x, y);
      row[x * 4 + 0] = c.r;
      row[x * 4 + 1] = c.g;
      row[x * 4 + 2] = c.b;
      row[x * 4 + 3] = c.a;
    }
  }
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << SDL_GetError();
  SDL_FreeSurface(s);
}

// Red, green over blue, white.
inline Color4B Quadrant(int x, int y, int side) {
  const Color4B cells[4] = {kRed, kGreen, kBlue, kWhite};
  return cells[(y >= side / 2) * 2 + (x >= side / 2)];
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::GetInstance()->Reset();
    TextureCache::GetInstance().RemoveAll();
    SpriteFrameCache::GetInstance().RemoveAll();
    folder_ = FileUtils::GetWritablePath() +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    FileUtils::WriteText(folder_ + ".keep", "");
    scene_ = Scene::Create();
    Director::GetInstance()->RunWithScene(scene_);
  }
  void TearDown() override { Director::GetInstance()->Reset(); }

  std::string Path(const std::string& name) const { return folder_ + name; }

  // Draws the running scene at 360 x 640 pixels.
  void Render() {
    if (renderer_ == nullptr) renderer_ = SoftwareRenderer::Create(360, 640);
    renderer_->BeginFrame(kBlack);
    Director::GetInstance()->GetRunningScene()->Visit(*renderer_, AffineTransform::Identity());
    renderer_->EndFrame();
    pixels_ = renderer_->ReadPixels();
  }

  // The pixel under design point (x, y) of the last render.
  Color4B At(float x, float y) const { return pixels_->GetPixel(int(x / 2), int((1280 - y) / 2)); }

  Scene* scene_ = nullptr;
  std::string folder_;
  std::unique_ptr<SoftwareRenderer> renderer_;
  std::shared_ptr<Texture> pixels_;
};

}  // namespace tev::testing
