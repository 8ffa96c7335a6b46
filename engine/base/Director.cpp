// The scene stack, the frame step and the surface.
#include "engine/base/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FrameCosts.h"
#include "engine/base/Scene.h"
#include "engine/base/Scheduler.h"
#include "engine/base/TransitionFade.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Renderer.h"

namespace tev {

namespace {
constexpr Size kDefaultDesignSize(720, 1280);
// What shows where no scene draws.
constexpr Color4B kClearColor(0, 0, 0, 255);
}  // namespace

Director* Director::GetInstance() {
  // Never destroyed: nodes that outlive main (singletons of the game) still reach it.
  static Director* director = new Director();
  return director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      frameSize_(kDefaultDesignSize),
      designSize_(kDefaultDesignSize) {}

// ---- surface

void Director::SetDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  designSize_ = Size(width, height);
  policy_ = policy;
}

ViewFit Director::FitTo(Size pixels) const {
  return ViewFit::Of(pixels, designSize_, frameKeepsShape_ ? ResolutionPolicy::ShowAll : policy_);
}

// ---- scenes

void Director::RunWithScene(Scene* scene) {
  // With a scene already on the stack this acts as a replace, so the current top is retired
  // instead of staying underneath.
  if (!stack_.empty()) {
    ReplaceScene(scene);
    return;
  }
  if (scene == nullptr) return;
  stack_.emplace_back(scene);
  // Inside Update the change waits for ApplySceneChange at the end, so callbacks still running
  // keep the scene they started with.
  if (!inFrame_) ApplySceneChange();
}

void Director::ReplaceScene(Scene* scene) {
  if (scene == nullptr) return;
  if (stack_.empty()) {
    RunWithScene(scene);
    return;
  }
  // The stack's reference moves to retired_, which keeps the scene alive until ApplySceneChange
  // has made it exit and cleaned it up. Replacing A with B and then C in one step retires A and B:
  // A leaves as the shown scene, B is cleaned up without ever entering.
  retired_.push_back(stack_.back());
  stack_.back() = scene;
  if (!inFrame_) ApplySceneChange();
}

void Director::PushScene(Scene* scene) {
  if (scene == nullptr) return;
  // Nothing is retired here, so the covered scene exits without Cleanup and keeps its actions and
  // schedules for its return.
  stack_.emplace_back(scene);
  if (!inFrame_) ApplySceneChange();
}

void Director::PopToRootScene() {
  while (stack_.size() > 1) {
    retired_.push_back(stack_.back());
    stack_.pop_back();
  }
  if (!inFrame_) ApplySceneChange();
}

Scene* Director::GetRunningScene() const {
  if (stack_.empty()) return nullptr;
  Scene* top = stack_.back().Get();
  if (auto* transition = dynamic_cast<TransitionFade*>(top)) return transition->GetInScene();
  return top;
}

// Compares the top of the stack with shown_, so several requests in one step come down to a single
// exit and a single enter.
void Director::ApplySceneChange() {
  Scene* top = stack_.empty() ? nullptr : stack_.back().Get();
  const RefPtr<Scene> old = shown_;
  std::vector<RefPtr<Scene>> retired;
  // Taking the list leaves retired_ empty, so scenes retired by the exit and enter handlers below
  // do not alter the list being walked.
  retired.swap(retired_);
  const bool changed = top != old.Get();
  if (changed && old) {
    const bool oldRetired = std::find(retired.begin(), retired.end(), old) != retired.end();
    auto* transition = dynamic_cast<TransitionFade*>(top);
    // Only a transition that has not started takes over the old scene, and only when that scene is
    // not a transition itself. In the other cases the old scene exits here, with clean-up only if
    // it left the stack.
    if (transition != nullptr && !transition->IsRunning() &&
        dynamic_cast<TransitionFade*>(old.Get()) == nullptr) {
      transition->TakeOutScene(old.Get(), oldRetired);  // it leaves at half time
    } else {
      if (old->IsRunning()) old->OnExit();
      if (oldRetired) old->Cleanup();
    }
  }
  // Scenes that left the stack without being shown (replaced twice, or pushed over).
  for (const RefPtr<Scene>& scene : retired) {
    // The old scene was dealt with above, and a scene that was retired but is on top again must
    // stay intact.
    if (scene == old || scene.Get() == top) continue;
    if (scene->IsRunning()) scene->OnExit();
    scene->Cleanup();
  }
  if (changed) {
    shown_ = top;
    if (top != nullptr && !top->IsRunning()) top->OnEnter();
    // While a transition is on top, the dispatcher has no root scene.
    eventDispatcher_->SetRoot(dynamic_cast<TransitionFade*>(top) != nullptr ? nullptr : top);
  }
  // The last references go at the end of the frame, not under a caller holding the scene.
  for (RefPtr<Scene>& scene : retired) scene.ResetDeferred();
}

// ---- frame loop

void Director::Step(float dt) {
  // The final step only takes the scenes down: no update, no drawing and no advance of the clock.
  if (endRequested_) {
    LeaveAllScenes();
    AutoreleasePool::Drain();
    endRequested_ = false;
    ended_ = true;
    return;
  }
  deltaTime_ = dt;
  totalTime_ += dt;
  ++totalFrames_;

  FrameCosts& costs = FrameCosts::Current();
  {
    CostTimer updating(costs.updateSeconds);
    Update(dt);
  }
  if (renderer_ != nullptr && shown_) {
    {
      CostTimer drawing(costs.drawSeconds);
      renderer_->BeginFrame(kClearColor);
      shown_->Visit(*renderer_, AffineTransform::Identity());
    }
    // Outside the timer's block, so handing over the frame does not count as drawing time.
    renderer_->EndFrame();
  }
}

void Director::Update(float dt) {
  // While this is set, scene changes wait and removed hooks are only emptied, which keeps the
  // indices of the loop below valid.
  inFrame_ = true;
  frameThread_.Bind();
  frameThread_.RunQueued();
  scheduler_->Update(dt);
  actionManager_->Update(dt);
  const size_t hookCount = hooks_.size();  // hooks added now first run next frame
  // Walks by index because a hook that adds another may make the vector reallocate.
  for (size_t i = 0; i < hookCount; ++i) {
    if (hooks_[i].hook) {
      const std::function<void()> hook = hooks_[i].hook;  // it may remove itself
      hook();
    }
  }
  inFrame_ = false;
  SweepHooks();

  ApplySceneChange();
  AutoreleasePool::Drain();
}

void Director::StepFrames(int count) {
  for (int i = 0; i < count; ++i) Step(static_cast<float>(animationInterval_));
}

void Director::MainLoop(float dt) {
  // A stopped loop still takes the one step that carries out a requested end.
  if (ended_ || (!animating_ && !endRequested_)) return;
  Step(dt);
}

int Director::AddFrameHook(std::function<void()> hook) {
  // Ids keep counting up, even across Reset, so a stale id cannot remove a later hook.
  const int id = nextHookId_++;
  hooks_.push_back(FrameHook{id, std::move(hook)});
  return id;
}

void Director::RemoveFrameHook(int id) {
  for (FrameHook& entry : hooks_) {
    if (entry.id == id) entry.hook = nullptr;
  }
  if (!inFrame_) SweepHooks();
}

void Director::SweepHooks() {
  hooks_.erase(
      std::remove_if(hooks_.begin(), hooks_.end(), [](const FrameHook& h) { return !h.hook; }),
      hooks_.end());
}

void Director::LeaveAllScenes() {
  // Every scene is retired, so the shown one gets both OnExit and Cleanup, and shown_ becomes
  // null.
  while (!stack_.empty()) {
    retired_.push_back(stack_.back());
    stack_.pop_back();
  }
  ApplySceneChange();
}

void Director::Reset() {
  inFrame_ = false;
  LeaveAllScenes();
  scheduler_->UnscheduleAll();
  actionManager_->RemoveAllActions();
  eventDispatcher_->RemoveAllEventListeners();
  eventDispatcher_->SetRoot(nullptr);
  hooks_.clear();
  frameThread_.Clear();
  // Drained only after the scenes have left, because ApplySceneChange defers their last
  // references.
  AutoreleasePool::Drain();
  frameSize_ = kDefaultDesignSize;
  designSize_ = kDefaultDesignSize;
  policy_ = ResolutionPolicy::ExactFit;
  frameKeepsShape_ = false;
  renderer_ = nullptr;
  animationInterval_ = 1.0 / 60.0;
  animating_ = true;
  endRequested_ = false;
  ended_ = false;
  totalTime_ = 0;
  totalFrames_ = 0;
  deltaTime_ = 0;
}

}  // namespace tev
