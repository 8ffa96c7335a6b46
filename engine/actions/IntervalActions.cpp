// Property actions. Values are interpolated linearly in progress; eases shape the progress.
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Node.h"

namespace tev {

namespace {
// Progress may leave 0..1 under an overshooting ease; only the very end is pinned.
float Lerp(float from, float to, float t) {
  // Returning the end itself at 1.0 keeps float rounding from leaving a property slightly off. An
  // ease that passes 1.1 between 0 and 100 gives 110.
  return t == 1.0f ? to : from + (to - from) * t;
}

uint8_t LerpByte(uint8_t from, uint8_t to, float t) {
  // Overshoot can leave the byte range, so the value is rounded and clamped before the cast. From
  // 0 to 255 at 1.2 gives 306, held at 255; a bare cast would wrap it to 50.
  return static_cast<uint8_t>(std::clamp(std::lround(Lerp(from, to, t)), 0L, 255L));
}

Vec2 Lerp(Vec2 from, Vec2 to, float t) {
  return {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t)};
}
}  // namespace

MoveTo* MoveTo::Create(float duration, Vec2 position) {
  return Autoreleased(new MoveTo(duration, position));
}

void MoveTo::StartWithTarget(Node* target) {
  ActionInterval::StartWithTarget(target);
  // Read when the action starts, not in Create, so a move that follows another one begins where
  // the node then stands.
  start_ = target->GetPosition();
}

void MoveTo::Update(float progress) {
  if (target_ != nullptr) target_->SetPosition(Lerp(start_, end_, progress));
}

MoveBy* MoveBy::Create(float duration, Vec2 delta) {
  return Autoreleased(new MoveBy(duration, delta));
}

void MoveBy::StartWithTarget(Node* target) {
  MoveTo::StartWithTarget(target);
  // Needs start_, so the base call comes first. The delta is kept apart from end_, which each
  // start overwrites: from x 10 with delta 5 the end is 15, and a later start at 15 ends at 20.
  end_ = start_ + delta_;
}

ScaleTo* ScaleTo::Create(float duration, float scaleX, float scaleY) {
  return Autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::StartWithTarget(Node* target) {
  ActionInterval::StartWithTarget(target);
  startX_ = target->GetScaleX();
  startY_ = target->GetScaleY();
}

void ScaleTo::Update(float progress) {
  if (target_ != nullptr) {
    target_->SetScale(Lerp(startX_, endX_, progress), Lerp(startY_, endY_, progress));
  }
}

ScaleBy* ScaleBy::Create(float duration, float factorX, float factorY) {
  return Autoreleased(new ScaleBy(duration, factorX, factorY));
}

void ScaleBy::StartWithTarget(Node* target) {
  ScaleTo::StartWithTarget(target);
  // Until now endX_ and endY_ held the bare factors from the constructor. A start scale of 2 with
  // factor 1.5 ends at 3; a start scale of 0 stays 0.
  endX_ = startX_ * factorX_;
  endY_ = startY_ * factorY_;
}

FadeTo* FadeTo::Create(float duration, uint8_t opacity) {
  return Autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::StartWithTarget(Node* target) {
  ActionInterval::StartWithTarget(target);
  start_ = target->GetOpacity();
}

void FadeTo::Update(float progress) {
  if (target_ != nullptr) target_->SetOpacity(LerpByte(start_, end_, progress));
}

// Begins at the opacity found at start, not at 0, so a node already at 255 shows no change.
FadeIn* FadeIn::Create(float duration) {
  return Autoreleased(new FadeIn(duration));
}

FadeOut* FadeOut::Create(float duration) {
  return Autoreleased(new FadeOut(duration));
}

RotateTo* RotateTo::Create(float duration, float degrees) {
  return Autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::StartWithTarget(Node* target) {
  ActionInterval::StartWithTarget(target);
  start_ = target->GetRotation();
  // From 350 to 10 the raw difference is -340, which becomes +20, so the node turns forward
  // through 370 rather than almost all the way back.
  delta_ = std::remainder(end_ - start_, 360.0f);  // into [-180, 180]
}

void RotateTo::Update(float progress) {
  if (target_ == nullptr) return;
  // Ends on the angle asked for (start + delta may differ from it by a full turn).
  target_->SetRotation(progress == 1.0f ? end_ : start_ + delta_ * progress);
}

RotateBy* RotateBy::Create(float duration, float degrees) {
  return Autoreleased(new RotateBy(duration, degrees));
}

void RotateBy::StartWithTarget(Node* target) {
  ActionInterval::StartWithTarget(target);
  start_ = target->GetRotation();
}

void RotateBy::Update(float progress) {
  // The delta is not wrapped as in RotateTo, so 720 makes two full turns.
  if (target_ != nullptr) target_->SetRotation(Lerp(start_, start_ + delta_, progress));
}

JumpBy* JumpBy::Create(float duration, Vec2 delta, float height, int jumps) {
  return Autoreleased(new JumpBy(duration, delta, height, jumps));
}

void JumpBy::StartWithTarget(Node* target) {
  ActionInterval::StartWithTarget(target);
  start_ = target->GetPosition();
}

void JumpBy::Update(float progress) {
  if (target_ == nullptr) return;
  if (progress == 1.0f) {
    target_->SetPosition(start_ + delta_);
    return;
  }
  // Each hop is a parabola over its share of the time.
  const float hop = std::fmod(progress * static_cast<float>(jumps_), 1.0f);
  // hop * (1 - hop) peaks at 0.25, so the factor 4 makes the top of the hop equal height_. With 2
  // jumps, progress 0.25 gives hop 0.5 and full height, and progress 0.5 gives hop 0, back on the
  // straight path. With jumps_ at 0 the lift stays 0.
  const float lift = height_ * 4.0f * hop * (1.0f - hop);
  target_->SetPosition(start_ + Vec2(delta_.x * progress, delta_.y * progress + lift));
}

JumpTo* JumpTo::Create(float duration, Vec2 position, float height, int jumps) {
  return Autoreleased(new JumpTo(duration, position, height, jumps));
}

void JumpTo::StartWithTarget(Node* target) {
  JumpBy::StartWithTarget(target);
  // The constructor could only pass a zero delta, since the distance depends on the start
  // position. Once it is set, JumpBy::Update serves unchanged.
  delta_ = end_ - start_;
}

TintTo* TintTo::Create(float duration, Color3B color) {
  return Autoreleased(new TintTo(duration, color));
}

void TintTo::StartWithTarget(Node* target) {
  ActionInterval::StartWithTarget(target);
  start_ = target->GetColor();
}

void TintTo::Update(float progress) {
  if (target_ == nullptr) return;
  // The channels are interpolated and clamped separately, so one reaching its limit under an
  // overshooting ease does not hold back the others.
  target_->SetColor(Color3B(LerpByte(start_.r, end_.r, progress),
                            LerpByte(start_.g, end_.g, progress),
                            LerpByte(start_.b, end_.b, progress)));
}

DelayTime* DelayTime::Create(float duration) {
  return Autoreleased(new DelayTime(duration));
}

}  // namespace tev
