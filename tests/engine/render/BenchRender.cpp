// bench_render: one 720 x 1280 frame of 400 sprites and 30 labels drawn offscreen by the
// software renderer. Aim: under 8 ms a frame (half of a 60 Hz frame). Also the layout of a
// wrapping label given one very long word (host texts reach labels): the time must grow
// linearly with the word's length.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/base/Director.h"
#include "engine/base/LayerColor.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scene.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SoftwareRenderer.h"

namespace tev {
namespace {

// A sheet of 16 tiles of 64 x 64 with soft edges, so every sprite blends.
SpriteFramePtr TileFrame(int index) {
  // Built on the first call and shared by every later frame, so the sprites all draw from one
  // texture.
  static std::shared_ptr<Texture> sheet = [] {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 256; ++y) {
      auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < 256; ++x) {
        // Distance to the nearest border of the tile, 0 to 31. Alpha is 32 times that, capped: 0
        // on the rim, 32 one texel in, 224 at seven, and 255 from eight inwards.
        const int edge = std::min({x % 64, y % 64, 63 - x % 64, 63 - y % 64});
        row[x * 4 + 0] = uint8_t(x);
        row[x * 4 + 1] = uint8_t(y);
        row[x * 4 + 2] = uint8_t(128 + (x ^ y) % 128);
        row[x * 4 + 3] = uint8_t(std::min(255, edge * 32));
      }
    }
    return Texture::FromSurface(s);
  }();
  // Column is index % 4 and row is index / 4 % 4, so tile 6 starts at (128, 64) and tile 16 is
  // tile 0 again.
  const float x = float(index % 4 * 64), y = float(index / 4 % 4 * 64);
  return SpriteFrame::Make(sheet, {x, y, 64, 64}, false, {}, {64, 64});
}

// A digit font written to a temporary folder: ten 24 x 32 glyphs.
std::string WriteDigitFont() {
  const std::string folder = std::filesystem::temp_directory_path().string() + "/bench_render/";
  std::filesystem::create_directories(folder);
  // Ten cells of 24 need 240 of the 256 columns. The image is solid white, so each glyph is a
  // filled block.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 32, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
  IMG_SavePNG(s, (folder + "digits_0.png").c_str());
  SDL_FreeSurface(s);
  std::string fnt =
      "info face=\"digits\" size=32\ncommon lineHeight=36 base=30 scaleW=256 scaleH=32 pages=1\n"
      "page id=0 file=\"digits_0.png\"\nchars count=10\n";
  for (int d = 0; d < 10; ++d) {
    // Adding d to a char gives an int, so to_string writes the character code: digit 0 becomes
    // id=48.
    fnt += "char id=" + std::to_string('0' + d) + " x=" + std::to_string(d * 24) +
           " y=0 width=20 height=30 xoffset=2 yoffset=3 xadvance=24 page=0\n";
  }
  FileUtils::WriteText(folder + "digits.fnt", fnt);
  return folder + "digits.fnt";
}

Scene* BuildScene() {
  Scene* scene = Scene::Create();
  scene->AddChild(LayerColor::Create({255, 182, 7, 255}), -1);
  for (int i = 0; i < 400; ++i) {
    // The frame returned by TileFrame is a temporary that lasts until the end of this statement,
    // long enough for the raw pointer passed here.
    Sprite* sprite = Sprite::CreateWithSpriteFrame(TileFrame(i).Get());
    // The remainders scatter the centres but keep them on the surface: x from 37 to 716, y from 40
    // to 1239.
    sprite->SetPosition(float(37 + i * 53 % 680), float(40 + i * 97 % 1200));
    if (i % 5 == 0) sprite->SetRotation(float(i % 90));
    if (i % 7 == 0) sprite->SetScale(1.5f, 0.75f);
    if (i % 3 == 0) sprite->SetOpacity(200);
    scene->AddChild(sprite);
  }
  const std::string font = WriteDigitFont();
  // Labels alternate between system font text with Chinese characters and bitmap font numbers such
  // as 1037, so both kinds of text are in the measured frame. Order 1 puts them above the sprites.
  for (int i = 0; i < 30; ++i) {
    Label* label =
        i % 2 == 0 ? Label::CreateWithSystemFont("Stage " + std::to_string(i + 1) + " 关卡", "", 28)
                   : Label::CreateWithBMFont(font, std::to_string(1000 + i * 37));
    label->SetPosition(float(120 + i % 3 * 240), float(60 + i * 40));
    scene->AddChild(label, 1);
  }
  return scene;
}

void BM_RenderFrame(benchmark::State& state) {
  Director::GetInstance()->Reset();
  Scene* scene = BuildScene();
  Director::GetInstance()->RunWithScene(scene);
  auto renderer = SoftwareRenderer::Create(720, 1280);
  // Only clearing, visiting the scene and ending the frame are timed. Building the scene and
  // creating the renderer stay outside the loop, and the director's own frame loop is not
  // involved.
  for (auto _ : state) {
    renderer->BeginFrame({0, 0, 0, 255});
    scene->Visit(*renderer, AffineTransform::Identity());
    renderer->EndFrame();
  }
  state.counters["draw_calls"] = renderer->GetDrawCallCount();
  Director::GetInstance()->Reset();
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

std::string Digits(int64_t count) {
  std::string word;
  for (int64_t i = 0; i < count; ++i) word.push_back(char('0' + i % 10));
  return word;
}

// A word of state.range(0) digits laid out in a label 600 units wide.
void WrapLongWord(benchmark::State& state, Label* label) {
  // The label joins no scene, so this reference holds it during the loop. It is released when the
  // function returns, after the Reset below.
  const RefPtr<Label> holder = label;
  const std::string word = Digits(state.range(0));
  for (auto _ : state) {
    label->SetString(word);
    // Emptying the label makes the next pass a real change of text, so the word is laid out again
    // each time.
    label->SetString("");
  }
  Director::GetInstance()->Reset();
}

void BM_WrapLongWord_BitmapFont(benchmark::State& state) {
  // At 24 units a digit, a line of 600 holds 25, so 15000 digits wrap into about 600 lines.
  WrapLongWord(state, Label::CreateWithBMFont(WriteDigitFont(), "", TextHAlignment::Left, 600));
}
// Each length doubles the one before: linear layout doubles the time, quadratic layout would
// multiply it by four.
BENCHMARK(BM_WrapLongWord_BitmapFont)
    ->Arg(15000)
    ->Arg(30000)
    ->Arg(60000)
    ->Unit(benchmark::kMillisecond);

void BM_WrapLongWord_SystemFont(benchmark::State& state) {
  WrapLongWord(state, Label::CreateWithSystemFont("", "", 28, Size(600, 0)));
}
BENCHMARK(BM_WrapLongWord_SystemFont)
    ->Arg(15000)
    ->Arg(30000)
    ->Arg(60000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tev

// Defines main, so it has to stand outside the namespaces.
BENCHMARK_MAIN();
