// Actions made of actions: one after another (Sequence), all at once (Spawn), a number of
// times (Repeat) and for ever (RepeatForever). An instant action inside a sequence runs in the
// same step in which the action before it ends, so Sequence(MoveTo, CallFunc) calls the
// function on the frame the move arrives. Null entries are skipped.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace tev {

class Sequence : public ActionInterval {
 public:
  static Sequence* Create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* Create(const std::vector<FiniteTimeAction*>& actions);
  void StartWithTarget(Node* target) override;
  void Stop() override;
  void Update(float progress) override;

 private:
  Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);
  std::vector<RefPtr<FiniteTimeAction>> actions_;
  std::vector<double> starts_;  // start time of each action
  size_t current_ = 0;
  bool currentStarted_ = false;
};

class Spawn : public ActionInterval {
 public:
  static Spawn* Create(std::initializer_list<FiniteTimeAction*> actions);
  static Spawn* Create(const std::vector<FiniteTimeAction*>& actions);
  void StartWithTarget(Node* target) override;
  void Stop() override;
  void Update(float progress) override;

 private:
  Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);
  std::vector<RefPtr<FiniteTimeAction>> actions_;
  std::vector<bool> finished_;
};

class Repeat : public ActionInterval {
 public:
  static Repeat* Create(FiniteTimeAction* action, unsigned times);
  void StartWithTarget(Node* target) override;
  void Stop() override;
  void Update(float progress) override;

 private:
  Repeat(FiniteTimeAction* action, unsigned times);
  RefPtr<FiniteTimeAction> inner_;
  unsigned times_;
  unsigned completed_ = 0;
};

// Runs its action again each time it ends; time left over from one round carries into the
// next. Never done: stop it, or its node.
class RepeatForever : public Action {
 public:
  static RepeatForever* Create(ActionInterval* action);
  void StartWithTarget(Node* target) override;
  void Stop() override;
  bool IsDone() const override { return false; }
  void Step(float dt) override;
  void Update(float progress) override { (void)progress; }

 private:
  explicit RepeatForever(ActionInterval* action) : inner_(action) {}
  RefPtr<ActionInterval> inner_;
};

}  // namespace tev
