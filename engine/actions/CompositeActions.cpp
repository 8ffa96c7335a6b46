// Composite actions work from their own progress, so they nest inside each other and under
// eases. After each inner update they check whether that update stopped them (a callback
// that stops its node's actions) and return at once when it did.
#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <cmath>

namespace tev {

namespace {
// Turns one progress value into updates of inner actions: Sequence walks through them by start
// time, Spawn updates them side by side, and Repeat runs one action round after round. These three
// fix their duration at creation and convert progress back to seconds to place the inner actions,
// while RepeatForever works on frame times in Step. Inner actions get the composite's target when
// they start. A composite's Stop() must reach them before the base clears target_, since a null
// target_ is how a running update learns that it was stopped.
std::vector<RefPtr<FiniteTimeAction>> Collect(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<RefPtr<FiniteTimeAction>> kept;
  for (FiniteTimeAction* action : actions) {
    if (action != nullptr) kept.emplace_back(action);
  }
  return kept;
}

// Progress arrives as a float; long composites allow for its rounding.
double Tolerance(double duration) {
  // Gives 1 microsecond at zero length and 100 microseconds at 99 s.
  return kActionTimeEpsilon * (1.0 + duration);
}
}  // namespace

// ---- Sequence

Sequence* Sequence::Create(std::initializer_list<FiniteTimeAction*> actions) {
  return Create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::Create(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<RefPtr<FiniteTimeAction>> kept = Collect(actions);
  double total = 0;
  for (const auto& action : kept) total += action->GetDuration();
  return Autoreleased(new Sequence(std::move(kept), static_cast<float>(total)));
}

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : ActionInterval(duration), actions_(std::move(actions)) {
  double start = 0;
  for (const auto& action : actions_) {
    starts_.push_back(start);
    start += action->GetDuration();
  }
}

void Sequence::StartWithTarget(Node* target) {
  ActionInterval::StartWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::Stop() {
  // Only the current action can be running: earlier ones were stopped as they ended and later ones
  // have not started.
  if (target_ != nullptr && currentStarted_ && current_ < actions_.size()) {
    actions_[current_]->Stop();
  }
  ActionInterval::Stop();
}

void Sequence::Update(float progress) {
  const double time = progress >= 1.0f ? duration_ : progress * static_cast<double>(duration_);
  const double tolerance = Tolerance(duration_);
  // One update may pass several actions. With lengths 0.3, 0 and 0.2 and time 0.35, the first gets
  // Update(1), the instant one starts and ends, and the third starts and gets (0.35 - 0.3) / 0.2 =
  // 0.25.
  while (target_ != nullptr && current_ < actions_.size()) {
    FiniteTimeAction* action = actions_[current_].Get();
    if (!currentStarted_) {
      action->StartWithTarget(target_);
      currentStarted_ = true;
    }
    const double start = starts_[current_];
    const double length = action->GetDuration();
    // Full progress ends whatever is left, so rounding in the summed durations cannot leave the
    // last action unfinished.
    if (progress >= 1.0f || time + tolerance >= start + length) {
      action->Update(1.0f);
      if (target_ == nullptr) return;  // stopped by that update
      action->Stop();
      currentStarted_ = false;
      ++current_;
      continue;
    }
    // The tolerance can start an action slightly before its start time, which would make the
    // quotient negative.
    action->Update(static_cast<float>(std::max(0.0, (time - start) / length)));
    return;
  }
}

// ---- Spawn

Spawn* Spawn::Create(std::initializer_list<FiniteTimeAction*> actions) {
  return Create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::Create(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<RefPtr<FiniteTimeAction>> kept = Collect(actions);
  float longest = 0;
  for (const auto& action : kept) longest = std::max(longest, action->GetDuration());
  return Autoreleased(new Spawn(std::move(kept), longest));
}

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : ActionInterval(duration), actions_(std::move(actions)) {}

void Spawn::StartWithTarget(Node* target) {
  ActionInterval::StartWithTarget(target);
  // Cleared on each start, because an enclosing Repeat or RepeatForever starts the same object
  // again.
  finished_.assign(actions_.size(), false);
  for (auto& action : actions_) action->StartWithTarget(target);
}

void Spawn::Stop() {
  if (target_ != nullptr) {
    for (size_t i = 0; i < actions_.size(); ++i) {
      if (!finished_[i]) actions_[i]->Stop();
    }
  }
  ActionInterval::Stop();
}

void Spawn::Update(float progress) {
  const double time = progress >= 1.0f ? duration_ : progress * static_cast<double>(duration_);
  const double tolerance = Tolerance(duration_);
  for (size_t i = 0; i < actions_.size() && target_ != nullptr; ++i) {
    if (finished_[i]) continue;
    FiniteTimeAction* action = actions_[i].Get();
    const double length = action->GetDuration();
    // An action ends by its own length: one of 0.2 s in a spawn of 0.5 s gets Update(1) at
    // progress 0.4 and is skipped from then on.
    if (progress >= 1.0f || time + tolerance >= length) {
      finished_[i] = true;
      action->Update(1.0f);
      if (target_ == nullptr) return;
      action->Stop();
    } else {
      action->Update(static_cast<float>(time / length));
    }
  }
}

// ---- Repeat

Repeat* Repeat::Create(FiniteTimeAction* action, unsigned times) {
  return Autoreleased(new Repeat(action, times));
}

// The action must not be null. Zero times gives duration 0, and the inner action is then never
// started.
Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->GetDuration() * static_cast<float>(times)),
      inner_(action),
      times_(times) {}

void Repeat::StartWithTarget(Node* target) {
  ActionInterval::StartWithTarget(target);
  completed_ = 0;
  if (times_ > 0) inner_->StartWithTarget(target);
}

void Repeat::Stop() {
  if (target_ != nullptr && completed_ < times_) inner_->Stop();
  ActionInterval::Stop();
}

void Repeat::Update(float progress) {
  const double length = inner_->GetDuration();
  const double time = progress >= 1.0f ? duration_ : progress * static_cast<double>(duration_);
  const double tolerance = Tolerance(duration_);
  // Rounds that have ended by now, each finished with its last update.
  unsigned ended = times_;
  // An inner action without length skips this division, and all its rounds end in the first
  // update.
  if (progress < 1.0f && length > 0) {
    ended =
        static_cast<unsigned>(std::min<double>(times_, std::floor((time + tolerance) / length)));
  }
  // A length of 0.2 repeated three times is at time 0.45 for progress 0.75: ended is 2, so two
  // rounds finish and the third gets 0.25.
  while (completed_ < ended) {
    inner_->Update(1.0f);
    if (target_ == nullptr) return;
    inner_->Stop();
    // No restart after the last round; Stop() relies on completed_ < times_ to mean that the inner
    // action is started.
    if (++completed_ < times_) inner_->StartWithTarget(target_);
  }
  if (completed_ < times_) {
    inner_->Update(static_cast<float>(std::max(0.0, (time - completed_ * length) / length)));
  }
}

// ---- RepeatForever

RepeatForever* RepeatForever::Create(ActionInterval* action) {
  return Autoreleased(new RepeatForever(action));
}

void RepeatForever::StartWithTarget(Node* target) {
  Action::StartWithTarget(target);
  inner_->StartWithTarget(target);
}

void RepeatForever::Stop() {
  if (target_ != nullptr) inner_->Stop();
  Action::Stop();
}

void RepeatForever::Step(float dt) {
  inner_->Step(dt);
  // One restart per frame at most when the round takes no time, or this would never return.
  while (target_ != nullptr && inner_->IsDone()) {
    // A 0.5 s round at 0.45 s that is stepped by 0.1 s is over by 0.05 s, and the next round
    // begins with that. IsDone() has a tolerance, so this can be slightly negative and is held at
    // 0 below.
    const double over = inner_->GetElapsed() - inner_->GetDuration();
    inner_->Stop();
    inner_->StartWithTarget(target_);
    if (inner_->GetDuration() <= 0) return;
    inner_->Step(static_cast<float>(std::max(0.0, over)));
  }
}

}  // namespace tev
