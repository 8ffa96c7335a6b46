// Actions change a node over time (move, fade, animate) or at once (call a function). A node
// runs an action through its ActionManager; the manager steps it every frame with the frame
// time and removes it when it is done.
//
// Timing: an interval action of duration d that has received frame times summing to d is
// done, and its last update was Update(1) exactly; a 0.3 s move run before a frame step has
// reached its target after 18 steps of 1/60 s. Sums are compared with a tolerance of a
// microsecond, so float frame times never cost or add a frame.
//
// Subclasses implement Update(t) (t = progress 0..1) and StartWithTarget (which must call the
// base). Stop() ends the action early or after its last update; composites pass it on.
#pragma once

#include "engine/base/Ref.h"

namespace tev {

class Node;

class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  virtual void StartWithTarget(Node* target);
  virtual void Stop();
  virtual bool IsDone() const = 0;
  virtual void Step(float dt) = 0;
  virtual void Update(float progress) = 0;

  Node* GetTarget() const { return target_; }
  int GetTag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

 protected:
  Action() = default;
  // Creation helper for the factories: hands the new action to the frame's release pool.
  template <typename T>
  static T* Autoreleased(T* action) {
    action->Autorelease();
    return action;
  }

  Node* target_ = nullptr;  // not owned: the action manager keeps the target alive

 private:
  int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
 public:
  float GetDuration() const { return duration_; }

 protected:
  explicit FiniteTimeAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
  float duration_;
};

// An action that takes its duration; progress is elapsed / duration.
class ActionInterval : public FiniteTimeAction {
 public:
  void StartWithTarget(Node* target) override;
  bool IsDone() const override;
  void Step(float dt) override;
  double GetElapsed() const { return elapsed_; }

 protected:
  explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

 private:
  double elapsed_ = 0;
};

// An action that happens at once, on its first step.
class ActionInstant : public FiniteTimeAction {
 public:
  void StartWithTarget(Node* target) override;
  bool IsDone() const override { return done_; }
  void Step(float dt) override;

 protected:
  ActionInstant() : FiniteTimeAction(0) {}

 private:
  bool done_ = false;
};

// Frame times that add up to a duration count as reaching it.
constexpr double kActionTimeEpsilon = 1e-6;

}  // namespace tev
