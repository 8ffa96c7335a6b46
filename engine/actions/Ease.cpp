// Ease curves and the wrapper that applies them.
#include "engine/actions/Ease.h"

#include <cmath>

namespace tev {

namespace {
constexpr float kPi = 3.14159265358979323846f;

// Pins both ends, which the curves below may miss by a rounding error.
float Pinned(float t, float shaped) {
  return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : shaped);
}
}  // namespace

namespace ease {

float In(float t, float rate) {
  return Pinned(t, std::pow(t, rate));
}

float Out(float t, float rate) {
  return Pinned(t, std::pow(t, 1.0f / rate));
}

float InOut(float t, float rate) {
  const float twice = t * 2.0f;
  const float shaped =
      twice < 1.0f ? 0.5f * std::pow(twice, rate) : 1.0f - 0.5f * std::pow(2.0f - twice, rate);
  return Pinned(t, shaped);
}

float SineIn(float t) {
  return Pinned(t, 1.0f - std::cos(t * kPi / 2.0f));
}

float SineOut(float t) {
  return Pinned(t, std::sin(t * kPi / 2.0f));
}

float SineInOut(float t) {
  return Pinned(t, -0.5f * (std::cos(kPi * t) - 1.0f));
}

float ElasticOut(float t, float period) {
  const float shift = period / 4.0f;
  return Pinned(t, std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period) + 1.0f);
}

}  // namespace ease

ActionEase::ActionEase(ActionInterval* inner)
    : ActionInterval(inner->GetDuration()), inner_(inner) {}

void ActionEase::StartWithTarget(Node* target) {
  ActionInterval::StartWithTarget(target);
  inner_->StartWithTarget(target);
}

void ActionEase::Stop() {
  if (target_ != nullptr) inner_->Stop();
  ActionInterval::Stop();
}

void ActionEase::Update(float progress) {
  inner_->Update(Shape(progress));
}

EaseIn* EaseIn::Create(ActionInterval* action, float rate) {
  return Autoreleased(new EaseIn(action, rate));
}

EaseOut* EaseOut::Create(ActionInterval* action, float rate) {
  return Autoreleased(new EaseOut(action, rate));
}

EaseInOut* EaseInOut::Create(ActionInterval* action, float rate) {
  return Autoreleased(new EaseInOut(action, rate));
}

EaseSineIn* EaseSineIn::Create(ActionInterval* action) {
  return Autoreleased(new EaseSineIn(action));
}

EaseSineOut* EaseSineOut::Create(ActionInterval* action) {
  return Autoreleased(new EaseSineOut(action));
}

EaseSineInOut* EaseSineInOut::Create(ActionInterval* action) {
  return Autoreleased(new EaseSineInOut(action));
}

EaseElasticOut* EaseElasticOut::Create(ActionInterval* action, float period) {
  return Autoreleased(new EaseElasticOut(action, period));
}

}  // namespace tev
