#include "desktop/KeyboardPlay.h"

#include <cmath>

#include "desktop/Launch.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"

namespace tev::desktop {

namespace {

// Fingers of their own, apart from the mouse's (0).
constexpr int kConfirmTouchId = 1;
constexpr int kWheelTouchId = 2;
// One notch drags one row of the stage list.
constexpr float kWheelDrag = 170.0f;
// The lifted finger rests two frame steps first, so the list stops where the wheel left it
// instead of gliding on.
constexpr int kWheelRestFrames = 2;
// A repeat waits for the step before it to end (the pad steps as soon as the worker is idle).
constexpr int kRepeatSlackFrames = 2;

EventDispatcher* Dispatcher() {
  return Director::GetInstance()->GetEventDispatcher();
}

std::vector<TapTarget> TargetsNow() {
  return FindTapTargets(Dispatcher()->GetRoot());
}

}  // namespace

int KeyboardPlay::RepeatFrames() const {
  const double interval = Director::GetInstance()->GetAnimationInterval();
  return int(std::ceil(GetArrowRepeatSeconds() / interval - 1e-6)) + kRepeatSlackFrames;
}

void KeyboardPlay::OnArrow(KeyCode key, bool pressed) {
  if (!pressed) {
    if (key == heldArrow_) heldArrow_ = KeyCode::None;
    return;
  }
  if (ArrowsSteer()) {
    Dispatcher()->PressKey(key);
    heldArrow_ = key;
    heldFrames_ = 0;
    return;
  }
  focus_.Move(key, TargetsNow());
}

void KeyboardPlay::OnConfirm(bool pressed) {
  if (!pressed) {
    if (confirmDown_)
      Dispatcher()->DispatchTouch(TouchPhase::Ended, kConfirmTouchId, *confirmDown_);
    confirmDown_.reset();
    return;
  }
  if (ArrowsSteer() || confirmDown_) return;
  const std::vector<TapTarget> targets = TargetsNow();
  const TapTarget* target = focus_.Current(targets);
  if (target == nullptr) {
    focus_.Show(targets);  // the first confirm shows what the next one taps
    return;
  }
  confirmDown_ = target->Centre();
  Dispatcher()->DispatchTouch(TouchPhase::Began, kConfirmTouchId, *confirmDown_);
}

void KeyboardPlay::OnWheel(Vec2 point, float notches) {
  focus_.Hide();
  if (!wheel_) {
    wheel_ = WheelDrag{point, kWheelRestFrames};
    Dispatcher()->DispatchTouch(TouchPhase::Began, kWheelTouchId, point);
  }
  // Away from the player shows the stages above: the finger pulls the list down.
  wheel_->at.y -= notches * kWheelDrag;
  wheel_->restFrames = kWheelRestFrames;
  Dispatcher()->DispatchTouch(TouchPhase::Moved, kWheelTouchId, wheel_->at);
}

void KeyboardPlay::OnFrame() {
  if (wheel_ && wheel_->restFrames-- <= 0) {
    Dispatcher()->DispatchTouch(TouchPhase::Ended, kWheelTouchId, wheel_->at);
    wheel_.reset();
  }
  if (heldArrow_ == KeyCode::None) return;
  if (!ArrowsSteer()) {
    heldArrow_ = KeyCode::None;  // a popup came up: the walk ends
    return;
  }
  if (++heldFrames_ >= RepeatFrames()) {
    heldFrames_ = 0;
    Dispatcher()->PressKey(heldArrow_);
  }
}

std::optional<Rect> KeyboardPlay::FocusBox() {
  if (!focus_.IsShown() || ArrowsSteer()) return std::nullopt;
  const std::vector<TapTarget> targets = TargetsNow();
  const TapTarget* target = focus_.Current(targets);
  if (target == nullptr) return std::nullopt;
  return target->box;
}

}  // namespace tev::desktop
