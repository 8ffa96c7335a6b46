// Figures of the engine services on the game's hot paths: creating and drawing skeleton
// effects during play, and writing settings the way the catalogues do.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/storage/SettingsStore.h"

namespace {

using namespace tev;

constexpr const char* kJson = "spine/kalvex.json";
constexpr const char* kAtlas = "spine/kalvex.atlas";

// Counts what would be drawn, so the figure is the runtime's own cost.
class CountingRenderer : public Renderer {
 public:
  void BeginFrame(Color4B) override {}
  void EndFrame() override {}
  void DrawTriangles(const Texture*, const Vertex*, int vertexCount, const uint16_t*,
                     int) override {
    vertices += vertexCount;
  }
  void PushClipRect(const Rect&) override {}
  void PopClipRect() override {}
  long vertices = 0;
};

// One bomb effect as the game makes it: created (from the cache), played once, dropped.
void BM_SkeletonCreateAndPlay(benchmark::State& state) {
  for (auto _ : state) {
    SkeletonAnimation* node = SkeletonAnimation::Create(kJson, kAtlas, 1.0f);
    benchmark::DoNotOptimize(node->SetAnimation(0, "effect_bomb", false));
    AutoreleasePool::Drain();
  }
}
BENCHMARK(BM_SkeletonCreateAndPlay);

// A frame with `range(0)` effects running: update and draw every one.
void BM_SkeletonFrame(benchmark::State& state) {
  const char* names[] = {"effect_bomb", "teleport1", "ingame_star2", "everyday"};
  std::vector<SkeletonAnimation*> nodes;
  for (int i = 0; i < state.range(0); ++i) {
    SkeletonAnimation* node = SkeletonAnimation::Create(kJson, kAtlas, 1.0f);
    node->Retain();
    node->SetAnimation(0, names[i % 4], true);
    nodes.push_back(node);
  }
  AutoreleasePool::Drain();
  CountingRenderer renderer;
  for (auto _ : state) {
    for (SkeletonAnimation* node : nodes) {
      node->Update(1.0f / 60.0f);
      node->Draw(renderer, AffineTransform::Identity());
    }
  }
  state.counters["vertices/frame"] =
      benchmark::Counter(static_cast<double>(renderer.vertices) / state.iterations());
  for (SkeletonAnimation* node : nodes) node->Release();
}
BENCHMARK(BM_SkeletonFrame)->Arg(10)->Arg(50);

// A catalogue of 12 entries stored and flushed: 2 keys each plus count and cursor.
void BM_SettingsCatalogueWrite(benchmark::State& state) {
  const std::string path = FileUtils::GetWritablePath() + "bench-settings.sqlite";
  FileUtils::Remove(path);
  SettingsStore store(path);
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < 12; ++i) {
      store.SetString("CDN_CROSS_URL" + std::to_string(i), "http://cdn/p" + std::to_string(round));
      store.SetString("CDN_CROSS_PACKAGE" + std::to_string(i), "com.example.game");
    }
    store.SetInt("CDN_CROSS_CNT", 12);
    store.SetInt("CDN_CROSS_IDX", 0);
    benchmark::DoNotOptimize(store.Flush());
  }
}
BENCHMARK(BM_SettingsCatalogueWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
