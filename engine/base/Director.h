// The director: owns the scheduler, the action manager and the event dispatcher, runs the
// scene stack, and advances the world one frame step at a time.
//
// A frame step of dt seconds: the scheduler, then the actions, then the per-frame hooks, then
// any scene change asked for during the step, then the deferred releases, then drawing when a
// renderer is set. Headless runs and tests have no renderer and step with a fixed dt, so a
// run is the same every time.
//
// Scene changes asked for inside a frame step take effect at its end; asked for outside one
// (start-up, tests), at once.
//
// The thread that steps the director is the frame thread (before the first step, the one that
// made it or bound itself). Work handed over from other threads runs at the start of a step,
// before the scheduler.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/FrameThread.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/base/ViewFit.h"

namespace tev {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

class Director {
 public:
  static Director* GetInstance();

  Scheduler* GetScheduler() const { return scheduler_.get(); }
  ActionManager* GetActionManager() const { return actionManager_.get(); }
  EventDispatcher* GetEventDispatcher() const { return eventDispatcher_.get(); }

  // ---- surface
  void SetFrameSize(Size pixels) { frameSize_ = pixels; }
  Size GetFrameSize() const { return frameSize_; }
  void SetDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  Size GetWinSize() const { return designSize_; }
  // Both policies show the whole design area.
  Size GetVisibleSize() const { return designSize_; }
  Vec2 GetVisibleOrigin() const { return Vec2(); }
  // A desktop window is not the phone's screen the game's policy is made for: it keeps the
  // design's shape (ShowAll) whatever policy the game sets.
  void SetFrameKeepsShape(bool keep) { frameKeepsShape_ = keep; }
  // The design area on the frame, and on a drawable of other pixels (a high-density
  // window's): the one transform of drawing and touches.
  ViewFit GetViewFit() const { return FitTo(frameSize_); }
  ViewFit FitTo(Size pixels) const;
  // Window pixels (origin top-left, y down) to design units (origin bottom-left, y up).
  Vec2 ConvertWindowToDesign(Vec2 pixel) const { return GetViewFit().ToDesign(pixel); }

  void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* GetRenderer() const { return renderer_; }

  // ---- scenes
  void RunWithScene(Scene* scene);
  // The replaced scene leaves with clean-up. A TransitionFade as the new scene fades over.
  void ReplaceScene(Scene* scene);
  // The scene below stays in the stack, not running, until it is shown again.
  void PushScene(Scene* scene);
  void PopToRootScene();
  // The scene on top of the stack. During a transition, the scene it leads to: a popup added
  // to the running scene mid-fade lands on the scene that stays.
  Scene* GetRunningScene() const;
  size_t GetSceneStackSize() const { return stack_.size(); }

  // ---- frame loop
  void SetAnimationInterval(double seconds) { animationInterval_ = seconds; }
  double GetAnimationInterval() const { return animationInterval_; }
  // One frame step of the given length, whether or not the loop is stopped.
  void Step(float dt);
  // `count` steps of the animation interval.
  void StepFrames(int count);
  // What the platform calls once per frame: a step unless the loop is stopped or ended.
  void MainLoop(float dt);
  // The background / foreground switch: the loop (updates and drawing) stands still.
  void StopAnimation() { animating_ = false; }
  void StartAnimation() { animating_ = true; }
  bool IsAnimating() const { return animating_; }
  // Ends the program: at the next step every scene leaves and IsEnded turns true.
  void End() { endRequested_ = true; }
  bool IsEnded() const { return ended_; }

  double GetTotalTime() const { return totalTime_; }
  uint64_t GetTotalFrames() const { return totalFrames_; }
  float GetDeltaTime() const { return deltaTime_; }

  // Where calls from other threads wait for the next frame step.
  FrameThread& GetFrameThread() { return frameThread_; }

  // Functions called once per frame step after the actions (replies of background work are
  // handed to the frame loop here). Adding or removing one inside a hook is safe.
  int AddFrameHook(std::function<void()> hook);
  void RemoveFrameHook(int id);

  // Back to a fresh director: scenes leave, every schedule, action, listener, hook and task
  // handed over goes, the pool drains, the clock and the surface return to their defaults.
  // For tests and tools.
  void Reset();

 private:
  Director();
  // Schedules, actions, hooks, then the scene changes they asked for.
  void Update(float dt);
  void ApplySceneChange();
  void LeaveAllScenes();
  void SweepHooks();

  FrameThread frameThread_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actionManager_;
  std::unique_ptr<EventDispatcher> eventDispatcher_;

  Size frameSize_;
  Size designSize_;
  ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
  bool frameKeepsShape_ = false;
  Renderer* renderer_ = nullptr;

  std::vector<RefPtr<Scene>> stack_;
  std::vector<RefPtr<Scene>> retired_;  // left the stack, not yet cleaned up
  RefPtr<Scene> shown_;                 // the scene that has entered
  bool inFrame_ = false;

  double animationInterval_ = 1.0 / 60.0;
  bool animating_ = true;
  bool endRequested_ = false;
  bool ended_ = false;
  double totalTime_ = 0;
  uint64_t totalFrames_ = 0;
  float deltaTime_ = 0;

  struct FrameHook {
    int id;
    std::function<void()> hook;  // empty once removed
  };
  std::vector<FrameHook> hooks_;
  int nextHookId_ = 1;
};

}  // namespace tev
