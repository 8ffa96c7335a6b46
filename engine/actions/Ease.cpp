// Ease curves and the wrapper that applies them.
#include "engine/actions/Ease.h"

#include <cmath>

#include "engine/base/Types.h"

namespace tev {

namespace {
// Pins both ends, which the curves below may miss by a rounding error.
float Pinned(float t, float shaped) {
  // Progress outside 0..1 gets the end values too, and a NaN that pow gives for a negative t is
  // dropped.
  return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : shaped);
}
}  // namespace

namespace ease {

// Rate 1 is linear; rate 2 gives 0.25 at t = 0.5.
float In(float t, float rate) {
  return Pinned(t, std::pow(t, rate));
}

// The inverse of In for the same rate: rate 2 gives about 0.707 at t = 0.5. The rate must not be
// 0.
float Out(float t, float rate) {
  return Pinned(t, std::pow(t, 1.0f / rate));
}

// Two mirrored halves that meet at 0.5: with rate 2, t = 0.25 gives 0.125 and t = 0.75 gives
// 0.875.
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
  // A quarter period puts the sine at -1 for t = 0, so the curve starts from 0. With period 0.3, t
  // = 0.15 gives about 1.35. The period must not be 0.
  const float shift = period / 4.0f;
  return Pinned(t, std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period) + 1.0f);
}

}  // namespace ease

ActionEase* ActionEase::Create(ActionInterval* action, Curve curve, float parameter) {
  return Autoreleased(new ActionEase(action, curve, parameter));
}

ActionEase::ActionEase(ActionInterval* inner, Curve curve, float parameter)
    : ActionInterval(inner->GetDuration()), inner_(inner), curve_(curve), parameter_(parameter) {}

void ActionEase::StartWithTarget(Node* target) {
  ActionInterval::StartWithTarget(target);
  inner_->StartWithTarget(target);
}

void ActionEase::Stop() {
  if (target_ != nullptr) inner_->Stop();
  ActionInterval::Stop();
}

void ActionEase::Update(float progress) {
  // The inner action gets Update and not Step, so its own elapsed time does not advance. The
  // curve's value is passed on unclamped, so an elastic curve hands over progress above 1.
  inner_->Update(curve_(progress, parameter_));
}

ActionEase* EaseIn::Create(ActionInterval* action, float rate) {
  return ActionEase::Create(action, ease::In, rate);
}

ActionEase* EaseOut::Create(ActionInterval* action, float rate) {
  return ActionEase::Create(action, ease::Out, rate);
}

ActionEase* EaseInOut::Create(ActionInterval* action, float rate) {
  return ActionEase::Create(action, ease::InOut, rate);
}

ActionEase* EaseSineIn::Create(ActionInterval* action) {
  // Curve is a plain function pointer with two arguments; a lambda without captures converts to it
  // and ignores the parameter.
  return ActionEase::Create(
      action, [](float t, float) { return ease::SineIn(t); }, 0);
}

ActionEase* EaseSineOut::Create(ActionInterval* action) {
  return ActionEase::Create(
      action, [](float t, float) { return ease::SineOut(t); }, 0);
}

ActionEase* EaseSineInOut::Create(ActionInterval* action) {
  return ActionEase::Create(
      action, [](float t, float) { return ease::SineInOut(t); }, 0);
}

ActionEase* EaseElasticOut::Create(ActionInterval* action, float period) {
  return ActionEase::Create(action, ease::ElasticOut, period);
}

}  // namespace tev
