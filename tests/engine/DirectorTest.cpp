#include "engine/base/Director.h"

#include <gmock/gmock.h>

#include <thread>

#include "EngineFixture.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/LayerColor.h"
#include "engine/base/RefPtr.h"
#include "engine/base/TransitionFade.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Renderer.h"

namespace tev {
namespace {

// A scene that writes its arrivals and departures to a shared log.
class ProbeScene : public Scene {
 public:
  static ProbeScene* Create(const std::string& name, std::vector<std::string>* log) {
    auto* scene = new ProbeScene(name, log);
    return InitAndAutorelease(scene);
  }
  void OnEnter() override {
    Scene::OnEnter();
    log_->push_back(name_ + " enter");
  }
  void OnExit() override {
    // Written before the base class takes the scene down, the mirror image of OnEnter, where the
    // base goes first.
    log_->push_back(name_ + " exit");
    Scene::OnExit();
  }
  void Cleanup() override {
    log_->push_back(name_ + " cleanup");
    Scene::Cleanup();
  }

 private:
  ProbeScene(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  std::string name_;
  // Borrowed from the fixture. The base TearDown resets the director while the fixture's members
  // still exist, so a scene that leaves that late can still write here.
  std::vector<std::string>* log_;
};

// Counts what a frame draws.
class CountingRenderer : public Renderer {
 public:
  void BeginFrame(Color4B) override { ++frames; }
  void EndFrame() override {}
  void DrawTriangles(const Texture*, const Vertex* vertices, int, const uint16_t*, int) override {
    // Keeps the first vertex's colour alone, which is enough for a shape of one flat colour; it
    // needs at least one vertex.
    lastColor = vertices[0].color;
    ++draws;
  }
  void PushClipRect(const Rect&) override {}
  void PopClipRect() override {}
  int frames = 0;
  int draws = 0;
  Color4B lastColor;
};

// A window's renderer whose uploads take `framesToReady` frames once a picture is prepared.
class UploadingRenderer : public CountingRenderer {
 public:
  explicit UploadingRenderer(int framesToReady) : framesToReady_(framesToReady) {}
  void EndFrame() override {
    if (asked_) --framesToReady_;
  }
  bool Prepare(const Texture&) override {
    asked_ = true;
    return framesToReady_ <= 0;
  }
  void DrawTriangles(const Texture* texture, const Vertex* vertices, int count,
                     const uint16_t* indices, int indexCount) override {
    if (texture != nullptr && framesToReady_ > 0) ++drawnUnready;
    CountingRenderer::DrawTriangles(texture, vertices, count, indices, indexCount);
  }
  int drawnUnready = 0;  // pictures drawn before they were ready: uploaded in one go

 private:
  int framesToReady_;
  bool asked_ = false;
};

// Draws a piece of one picture.
class PictureNode : public Node {
 public:
  static PictureNode* Create() { return InitAndAutorelease(new PictureNode()); }
  void Draw(Renderer& renderer, const AffineTransform&) override {
    const Vertex corners[3] = {};
    const uint16_t indices[3] = {0, 1, 2};
    renderer.DrawTriangles(picture_.get(), corners, 3, indices, 3);
  }

 private:
  std::shared_ptr<Texture> picture_ = Texture::FromFile("picture.png", 2, 2);
};

// A scene that makes its picture as it enters.
class MakesAsItEnters : public Scene {
 public:
  static MakesAsItEnters* Create() { return InitAndAutorelease(new MakesAsItEnters()); }
  void OnEnter() override {
    Scene::OnEnter();
    AddChild(PictureNode::Create());
  }
};

class DirectorTest : public EngineTest {
 protected:
  std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }
  std::vector<std::string> log_;
};

TEST_F(DirectorTest, AFadeReplacementSwapsTheScenesAtHalfTime) {
  ProbeScene* first = ProbeScene::Create("first", &log_);
  director_->ReplaceScene(first);
  int firstTicks = 0;
  first->Schedule([&](float) { ++firstTicks; }, 0, "tick");
  TakeLog();

  ProbeScene* second = ProbeScene::Create("second", &log_);
  director_->ReplaceScene(TransitionFade::Create(0.2f, second));
  EXPECT_THAT(TakeLog(), ::testing::IsEmpty());     // the old scene stays up for the first half
  EXPECT_EQ(director_->GetRunningScene(), second);  // what is added now lands on the new one
  // Five frames of 1/60 s make 0.083 s, just short of the swap at half of the 0.2 s fade.
  StepFrames(5);
  EXPECT_TRUE(first->IsRunning());
  EXPECT_FALSE(second->IsRunning());
  EXPECT_EQ(firstTicks, 5);
  StepFrames(1);  // 0.1 s
  EXPECT_THAT(TakeLog(), ::testing::ElementsAre("first exit", "first cleanup", "second enter"));
  EXPECT_EQ(director_->GetEventDispatcher()->GetRoot(), nullptr);  // no input mid-fade
  StepFrames(6);  // 0.2 s: the transition steps aside
  EXPECT_EQ(director_->GetRunningScene(), second);
  EXPECT_EQ(director_->GetEventDispatcher()->GetRoot(), second);
  EXPECT_THAT(TakeLog(), ::testing::IsEmpty());  // the new scene does not enter twice
  // Still 5, although the old scene was up when the sixth frame began: the swap took its schedule
  // away before that frame's tick.
  EXPECT_EQ(firstTicks, 5);
}

// A scene that was never shown still had its nodes' actions, and the action manager keeps their
// targets alive: without a clean-up they would outlive the scene, parentless and still acting.
TEST_F(DirectorTest, AFadeReplacedBeforeItsSwapCleansUpTheSceneItWasBringing) {
  director_->ReplaceScene(ProbeScene::Create("first", &log_));
  ProbeScene* second = ProbeScene::Create("second", &log_);
  RefPtr<Node> waiting(Node::Create());
  second->AddChild(waiting.Get());
  // Ten seconds far outlast the few frames stepped here, so the action cannot end by itself and
  // has to be stopped by the clean-up.
  waiting->RunAction(DelayTime::Create(10));
  director_->ReplaceScene(TransitionFade::Create(0.2f, second));
  // Two frames are 0.033 s, well before the swap at 0.1 s, so the second scene has not entered
  // yet.
  StepFrames(2);
  TakeLog();
  director_->ReplaceScene(ProbeScene::Create("third", &log_));
  StepFrames(1);
  // The second scene logs a clean-up but no exit, since it never entered.
  EXPECT_THAT(TakeLog(), ::testing::ElementsAre("first exit", "first cleanup", "second cleanup",
                                                "third enter"));
  EXPECT_EQ(waiting->GetParent(), nullptr);
  EXPECT_EQ(waiting->GetNumberOfRunningActions(), 0);
  EXPECT_EQ(waiting->GetReferenceCount(), 1);  // only this test holds it now
}

TEST_F(DirectorTest, TheFadeDrawsTheColourRisingThenFalling) {
  CountingRenderer renderer;
  director_->SetRenderer(&renderer);
  director_->ReplaceScene(TransitionFade::Create(0.2f, Scene::Create()));
  StepFrames(3);
  // Three frames are 0.05 s, halfway up the 0.1 s rise: 255 / 2 = 127.5, hence the tolerance of 1.
  EXPECT_NEAR(renderer.lastColor.a, 128, 1);  // half covered, a quarter of the way through
  StepFrames(3);
  EXPECT_EQ(renderer.lastColor.a, 255);
  StepFrames(3);
  EXPECT_NEAR(renderer.lastColor.a, 128, 1);
  const int draws = renderer.draws;
  StepFrames(4);
  EXPECT_EQ(renderer.draws, draws + 2);  // the last fade frame, then an empty scene
  // 3 + 3 + 3 + 4 frames: one in which nothing is drawn still begins and counts.
  EXPECT_EQ(renderer.frames, 13);
}

// Prepared during the first half, the new scene's pictures are ready for its first frame;
// a window still uploading them keeps the colour up a little longer, never for good.
TEST_F(DirectorTest, TheFadeHoldsItsColourUntilTheNewScenesPicturesAreReady) {
  const struct {
    int framesToReady;
    int swapFrame;  // the frame whose update brings the new scene in
  } cases[] = {{3, 6}, {10, 12}, {1000, 66}};
  for (const auto& c : cases) {
    UploadingRenderer renderer(c.framesToReady);
    director_->SetRenderer(&renderer);
    director_->ReplaceScene(ProbeScene::Create("first", &log_));
    StepFrames(1);
    ProbeScene* second = ProbeScene::Create("second", &log_);
    second->AddChild(PictureNode::Create());
    director_->ReplaceScene(TransitionFade::Create(0.2f, second));
    TakeLog();
    int swapped = 0;
    for (int frame = 1; frame <= 80 && swapped == 0; ++frame) {
      StepFrames(1);
      if (!TakeLog().empty()) swapped = frame;
      if (swapped == 0 && frame >= 6) {
        EXPECT_EQ(renderer.lastColor.a, 255) << frame;
      }
    }
    EXPECT_EQ(swapped, c.swapFrame) << c.framesToReady;
    director_->SetRenderer(nullptr);
  }
}

// A scene that makes its pictures as it enters (a game scene's character) has them ready too
// before the colour lifts, and nothing is drawn before it is ready.
TEST_F(DirectorTest, WhatTheNewSceneMakesAsItEntersIsReadyBeforeTheColourLifts) {
  UploadingRenderer renderer(4);
  director_->SetRenderer(&renderer);
  director_->ReplaceScene(ProbeScene::Create("first", &log_));
  StepFrames(1);
  auto* second = MakesAsItEnters::Create();
  director_->ReplaceScene(TransitionFade::Create(0.2f, second));
  std::vector<int> covered;  // frames that end in the black colour at full
  for (int frame = 1; frame <= 30; ++frame) {
    StepFrames(1);
    if (renderer.lastColor == Color4B(0, 0, 0, 255)) covered.push_back(frame);
  }
  EXPECT_EQ(renderer.drawnUnready, 0);
  // Swapped at 6, ready 4 frames later and first drawn at 10; then the colour lifts.
  EXPECT_THAT(covered, ::testing::ElementsAre(6, 7, 8, 9, 10));
  EXPECT_EQ(director_->GetRunningScene(), second);
  director_->SetRenderer(nullptr);
}

TEST_F(DirectorTest, ASceneChangeInsideAFrameWaitsForItsEnd) {
  ProbeScene* first = ProbeScene::Create("first", &log_);
  director_->ReplaceScene(first);
  TakeLog();
  ProbeScene* second = ProbeScene::Create("second", &log_);
  // Until the callback runs, just the autorelease pool holds the second scene, so the change has
  // to come within the next frame, before the pool lets go of it. A delay of 0 makes the callback
  // due in that frame.
  first->ScheduleOnce(
      [&](float) {
        director_->ReplaceScene(second);
        EXPECT_EQ(director_->GetRunningScene(), second);
        EXPECT_TRUE(first->IsRunning());  // still the scene being updated
      },
      0, "go");
  StepFrames(1);
  EXPECT_THAT(TakeLog(), ::testing::ElementsAre("first exit", "first cleanup", "second enter"));
}

TEST_F(DirectorTest, PushedScenesWaitBelowAndPopToRootBringsTheFirstBack) {
  ProbeScene* root = ProbeScene::Create("root", &log_);
  director_->ReplaceScene(root);
  director_->PushScene(ProbeScene::Create("top", &log_));
  director_->PushScene(ProbeScene::Create("topmost", &log_));
  // Root, top and topmost: ReplaceScene swapped root in for the fixture's scene instead of
  // stacking it on top.
  EXPECT_EQ(director_->GetSceneStackSize(), 3u);
  TakeLog();
  director_->PopToRootScene();
  EXPECT_EQ(director_->GetRunningScene(), root);
  // Top was already covered by topmost, so it is cleaned up without another exit. Root kept its
  // place at the bottom and enters again without having been cleaned up.
  EXPECT_THAT(TakeLog(), ::testing::ElementsAre("topmost exit", "topmost cleanup", "top cleanup",
                                                "root enter"));
}

TEST_F(DirectorTest, EndLetsEverySceneLeaveAtTheNextStep) {
  director_->ReplaceScene(ProbeScene::Create("only", &log_));
  TakeLog();
  director_->End();
  // End just leaves a request, which the next MainLoop carries out.
  EXPECT_FALSE(director_->IsEnded());
  director_->MainLoop(1.0f / 60);
  EXPECT_TRUE(director_->IsEnded());
  EXPECT_EQ(director_->GetRunningScene(), nullptr);
  EXPECT_THAT(TakeLog(), ::testing::ElementsAre("only exit", "only cleanup"));
}

TEST_F(DirectorTest, AStoppedLoopNeitherUpdatesNorDraws) {
  CountingRenderer renderer;
  director_->SetRenderer(&renderer);
  int ticks = 0;
  scene_->Schedule([&](float) { ++ticks; }, 0, "tick");
  director_->StopAnimation();
  director_->MainLoop(1.0f / 60);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(renderer.frames, 0);
  director_->StartAnimation();
  director_->MainLoop(1.0f / 60);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(renderer.frames, 1);
  // The stopped call adds no time, so the total is one step and not two. Both sides come from the
  // same float value, which lets them be compared this closely.
  EXPECT_DOUBLE_EQ(director_->GetTotalTime(), 1.0f / 60);
}

TEST_F(DirectorTest, TheDesignAreaStretchesOverTheWindow) {
  director_->SetFrameSize(Size(360, 800));
  director_->SetDesignResolutionSize(720, 1280, ResolutionPolicy::ExactFit);
  EXPECT_EQ(director_->GetVisibleSize(), Size(720, 1280));
  EXPECT_EQ(director_->GetVisibleOrigin(), Vec2());
  // The window's y runs down and the design's runs up. Each axis has its own factor, 720 / 360 = 2
  // and 1280 / 800 = 1.6, so the point (180, 800) below becomes (180 * 2, 1280 - 800 * 1.6) =
  // (360, 0).
  EXPECT_EQ(director_->ConvertWindowToDesign(Vec2(0, 0)), Vec2(0, 1280));
  EXPECT_EQ(director_->ConvertWindowToDesign(Vec2(180, 800)), Vec2(360, 0));
  EXPECT_EQ(LayerColor::Create(Color4B(255, 222, 143, 204))->GetContentSize(), Size(720, 1280));
}

// A desktop window of any shape shows the design area whole, centred, in its own shape; the
// game's ExactFit, set after the window's choice, does not undo it.
TEST_F(DirectorTest, AWindowKeepsTheDesignShapeWithBordersAndTouchesFollow) {
  director_->SetFrameKeepsShape(true);
  director_->SetDesignResolutionSize(720, 1280, ResolutionPolicy::ExactFit);
  const struct {
    Size frame;
    float left, top, width, height;
  } cases[] = {
      {{1600, 900}, 547, 0, 506, 900},    // landscape: pillarbox
      {{1920, 1080}, 656, 0, 608, 1080},  // full screen on a monitor
      {{720, 1600}, 0, 160, 720, 1280},   // taller than 9:16: letterbox
      {{720, 1280}, 0, 0, 720, 1280},     // the exact shape: no border
  };
  for (const auto& c : cases) {
    director_->SetFrameSize(c.frame);
    const ViewFit fit = director_->GetViewFit();
    EXPECT_EQ(fit.left, c.left) << c.frame.width;
    EXPECT_EQ(fit.top, c.top) << c.frame.width;
    EXPECT_EQ(fit.width, c.width) << c.frame.width;
    EXPECT_EQ(fit.height, c.height) << c.frame.width;
    EXPECT_NEAR(fit.ScaleX(), fit.ScaleY(), 0.002f) << c.frame.width;
    // The picture's corners and centre are the design's.
    const Vec2 centre =
        director_->ConvertWindowToDesign({c.left + c.width / 2, c.top + c.height / 2});
    EXPECT_NEAR(centre.x, 360, 0.01f);
    EXPECT_NEAR(centre.y, 640, 0.01f);
    EXPECT_EQ(director_->ConvertWindowToDesign({c.left, c.top}), Vec2(0, 1280));
    const Vec2 corner = director_->ConvertWindowToDesign({c.left + c.width, c.top + c.height});
    EXPECT_NEAR(corner.x, 720, 0.01f);
    EXPECT_NEAR(corner.y, 0, 0.01f);
    // Drawing goes through the same transform.
    const Vec2 back = fit.ToPixels(centre);
    EXPECT_NEAR(back.x, c.left + c.width / 2, 0.01f);
    EXPECT_NEAR(back.y, c.top + c.height / 2, 0.01f);
  }
  // A click on a border lands outside the design area, where nothing can be hit.
  director_->SetFrameSize({1600, 900});
  EXPECT_LT(director_->ConvertWindowToDesign({100, 450}).x, 0);
  // A high-density drawable keeps the same fit, scaled.
  EXPECT_NEAR(director_->FitTo({3200, 1800}).PixelsPerDesignUnit(), 1.40625f, 0.001f);
  director_->SetFrameKeepsShape(false);
  EXPECT_EQ(director_->GetViewFit().width, 1600);
}

TEST_F(DirectorTest, FrameHooksRunOncePerStepAndMayRemoveThemselves) {
  int calls = 0, once = 0;
  director_->AddFrameHook([&] { ++calls; });
  int onceId = 0;
  // Captured by reference because the id is known only once AddFrameHook has returned; the hook
  // first runs in a later step, when onceId is set.
  onceId = director_->AddFrameHook([&] {
    ++once;
    director_->RemoveFrameHook(onceId);
  });
  StepFrames(3);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(once, 1);
}

// Work from another thread waits for the next frame step and runs there, in the order it was
// handed over; on the frame thread it runs at once.
TEST_F(DirectorTest, WorkFromAnotherThreadRunsInTheNextStepInOrder) {
  FrameThread& frame = director_->GetFrameThread();
  std::vector<std::string> ran;
  std::vector<std::thread::id> threads;
  const auto note = [&](const std::string& what) {
    ran.push_back(what);
    threads.push_back(std::this_thread::get_id());
  };
  StepFrames(1);  // this thread steps: it is the frame thread
  frame.Run([&] { note("here"); });
  EXPECT_EQ(ran, std::vector<std::string>{"here"});

  std::thread other([&] {
    EXPECT_FALSE(frame.IsCurrent());
    // The name is copied into each piece of work, as the loop variable is gone by the time the
    // work runs.
    for (const char* what : {"first", "second", "third"}) frame.Run([&, what] { note(what); });
  });
  // Joining first means that all three pieces have been handed over, and that no other thread can
  // touch the vectors while they are checked.
  other.join();
  EXPECT_EQ(ran.size(), 1u);
  StepFrames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"here", "first", "second", "third"}));
  EXPECT_EQ(threads, std::vector<std::thread::id>(4, std::this_thread::get_id()));
}

TEST_F(DirectorTest, AResetDropsWorkNotRunYet) {
  int runs = 0;
  // The thread is joined at once, so its work is surely waiting when Reset comes.
  std::thread([&] { director_->GetFrameThread().Run([&] { ++runs; }); }).join();
  director_->Reset();
  StepFrames(1);
  EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace tev
