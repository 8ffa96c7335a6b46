// Frame animation over the node's frame hooks.
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Node.h"

namespace tev {

namespace {
// Frame boundaries fall on sums of frame times; a small allowance keeps the float progress
// from showing a frame one step late.
constexpr double kFrameEpsilon = 1e-4;
}  // namespace

// Null frames are dropped before the duration is worked out: three entries, one of them null, at
// 0.1 s each last 0.2 s.
Animation* Animation::CreateWithFrames(const std::vector<Ref*>& frames, float delayPerFrame,
                                       unsigned loops) {
  std::vector<RefPtr<Ref>> kept;
  for (Ref* frame : frames) {
    if (frame != nullptr) kept.emplace_back(frame);
  }
  auto* animation = new Animation(std::move(kept), delayPerFrame, loops);
  animation->Autorelease();
  return animation;
}

// A negative delay becomes 0 and zero loops become one.
Animation::Animation(std::vector<RefPtr<Ref>> frames, float delayPerFrame, unsigned loops)
    : frames_(std::move(frames)),
      delayPerFrame_(std::max(0.0f, delayPerFrame)),
      loops_(std::max(1u, loops)) {}

float Animation::GetDuration() const {
  return delayPerFrame_ * static_cast<float>(frames_.size()) * static_cast<float>(loops_);
}

Animate* Animate::Create(Animation* animation) {
  return Autoreleased(new Animate(animation));
}

// The duration is read once, here, so animation must not be null.
Animate::Animate(Animation* animation)
    : ActionInterval(animation->GetDuration()), animation_(animation) {}

void Animate::StartWithTarget(Node* target) {
  ActionInterval::StartWithTarget(target);
  originalFrame_ = target->GetAnimationFrame();
  // No index equals -1, so the first Update sets a frame even when its index is 0.
  shown_ = -1;
}

void Animate::Stop() {
  // Must come before the base Stop(), which clears target_; a second Stop() then finds no target
  // and restores nothing.
  if (target_ != nullptr && animation_->GetRestoreOriginalFrame() && originalFrame_) {
    target_->SetAnimationFrame(originalFrame_.Get());
  }
  originalFrame_.Reset();
  ActionInterval::Stop();
}

void Animate::Update(float progress) {
  const auto& frames = animation_->GetFrames();
  if (target_ == nullptr || frames.empty()) return;
  const long total = static_cast<long>(frames.size() * animation_->GetLoops());
  // With 4 frames and 2 loops, progress 0.55 gives floor(4.4) = 4, which is frame 0 of the second
  // round; progress 1 gives 8, clamped to 7, the last frame.
  const long index =
      std::clamp(static_cast<long>(std::floor(progress * total + kFrameEpsilon)), 0L, total - 1);
  if (index == shown_) return;
  shown_ = index;
  target_->SetAnimationFrame(frames[static_cast<size_t>(index) % frames.size()].Get());
}

}  // namespace tev
