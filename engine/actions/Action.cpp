// The common steps of interval and instant actions.
#include "engine/actions/Action.h"

#include <algorithm>

namespace tev {

// Keeps an action's target and elapsed time, and turns frame times into progress for Update.
// StartWithTarget resets the state, so one object can run again.
void Action::StartWithTarget(Node* target) {
  target_ = target;
}

void Action::Stop() {
  target_ = nullptr;
}

void ActionInterval::StartWithTarget(Node* target) {
  Action::StartWithTarget(target);
  elapsed_ = 0;
}

bool ActionInterval::IsDone() const {
  return elapsed_ + kActionTimeEpsilon >= duration_;
}

void ActionInterval::Step(float dt) {
  elapsed_ += dt;
  // A zero duration already counts as done, so the division is not reached.
  Update(IsDone() ? 1.0f : static_cast<float>(std::max(0.0, elapsed_ / duration_)));
}

void ActionInstant::StartWithTarget(Node* target) {
  Action::StartWithTarget(target);
  done_ = false;
}

void ActionInstant::Step(float dt) {
  (void)dt;
  done_ = true;
  Update(1.0f);
}

}  // namespace tev
