// Frame-step cost of a scene the size of a busy game screen: 2000 nodes, 500 running actions
// and 100 scheduled targets, stepped at 1/60 s. Headless, and with a renderer that only takes
// the vertices, so the tree walk of drawing is counted too.
#include <benchmark/benchmark.h>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Director.h"
#include "engine/base/LayerColor.h"
#include "engine/base/Scene.h"
#include "engine/render/Renderer.h"

namespace {

using namespace tev;

constexpr int kNodes = 2000;
constexpr int kActions = 500;
constexpr int kScheduled = 100;

class DiscardingRenderer : public Renderer {
 public:
  void BeginFrame(Color4B) override {}
  void EndFrame() override {}
  void DrawTriangles(const Texture*, const Vertex* vertices, int count, const uint16_t*,
                     int) override {
    benchmark::DoNotOptimize(vertices);
    vertices_ += count;
  }
  void PushClipRect(const Rect&) override {}
  void PopClipRect() override {}
  long vertices_ = 0;
};

// Rows of 20 nodes under 100 row nodes, a quarter of them colour layers that draw; every
// fourth leaf animates and one row in a hundred schedules a timer beside its update.
void BuildScene() {
  Director* director = Director::GetInstance();
  director->Reset();
  Scene* scene = Scene::Create();
  director->RunWithScene(scene);
  int nodes = 0, actions = 0, scheduled = 0;
  while (nodes < kNodes) {
    Node* row = Node::Create();
    row->SetPosition(0, static_cast<float>(nodes % 1280));
    scene->AddChild(row, nodes % 7);
    ++nodes;
    if (scheduled < kScheduled) {
      row->Schedule([row](float dt) { row->SetPositionX(row->GetPositionX() + dt); }, 0, "drift");
      ++scheduled;
    }
    for (int i = 0; i < 19 && nodes < kNodes; ++i, ++nodes) {
      Node* leaf = i % 4 == 0
                       ? static_cast<Node*>(LayerColor::Create(Color4B(255, 182, 7, 255), 30, 30))
                       : Node::Create();
      leaf->SetPosition(static_cast<float>(i * 36), 0);
      leaf->SetAnchorPoint(Vec2(0.5f, 0.5f));
      row->AddChild(leaf, i % 3 - 1);
      if (actions < kActions && i % 2 == 1) {
        leaf->RunAction(RepeatForever::Create(Sequence::Create({
            EaseOut::Create(MoveBy::Create(0.3f, Vec2(0, 10)), 2),
            Spawn::Create({RotateBy::Create(0.2f, 30), FadeTo::Create(0.2f, 128)}),
            EaseElasticOut::Create(ScaleTo::Create(0.5f, 1.2f), 0.3f),
            MoveBy::Create(0.3f, Vec2(0, -10)),
            CallFunc::Create([leaf] { leaf->SetOpacity(255); }),
        })));
        ++actions;
      }
    }
  }
  director->StepFrames(1);  // drain the creation pool
}

void BM_FrameStepHeadless(benchmark::State& state) {
  BuildScene();
  Director* director = Director::GetInstance();
  for (auto _ : state) director->Step(1.0f / 60);
  state.counters["nodes"] = kNodes;
  state.counters["actions"] = kActions;
  state.counters["scheduled"] = kScheduled;
  director->Reset();
}
BENCHMARK(BM_FrameStepHeadless)->Unit(benchmark::kMicrosecond);

void BM_FrameStepWithDrawing(benchmark::State& state) {
  BuildScene();
  Director* director = Director::GetInstance();
  DiscardingRenderer renderer;
  director->SetRenderer(&renderer);
  for (auto _ : state) director->Step(1.0f / 60);
  state.counters["vertices/frame"] =
      benchmark::Counter(static_cast<double>(renderer.vertices_) / state.iterations());
  director->Reset();
}
BENCHMARK(BM_FrameStepWithDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
