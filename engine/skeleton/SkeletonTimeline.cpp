/*
 * Computes what a part looks like at a moment, without keeping any state. AnimationTime maps the
 * seconds played to a time within the animation, and EvaluateKeys turns such a time into a pose.
 */
#include "engine/skeleton/SkeletonTimeline.h"

#include <algorithm>
#include <cmath>

namespace tev {

namespace {

float Lerp(float a, float b, float f) {
  return a + (b - a) * f;
}

}  // namespace

SkeletonKey EvaluateKeys(const std::vector<SkeletonKey>& keys, float time) {
  SkeletonKey pose;
  // Without keys the answer is the default pose: no offset, scale 1, fully opaque.
  if (keys.empty()) {
    pose.t = time;
    return pose;
  }
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const SkeletonKey& key) { return t < key.t; });
  if (next == keys.begin()) {
    pose = keys.front();
  } else if (next == keys.end()) {
    pose = keys.back();
  } else {
    // next->t > time >= previous->t, so the span is never empty.
    const SkeletonKey& a = *(next - 1);
    const SkeletonKey& b = *next;
    // With keys at t = 1, x = 10 and t = 3, x = 30, time 2.5 gives f = 0.75 and x = 25.
    const float f = (time - a.t) / (b.t - a.t);
    pose.x = Lerp(a.x, b.x, f);
    pose.y = Lerp(a.y, b.y, f);
    pose.rotation = Lerp(a.rotation, b.rotation, f);
    pose.scaleX = Lerp(a.scaleX, b.scaleX, f);
    pose.scaleY = Lerp(a.scaleY, b.scaleY, f);
    pose.alpha = Lerp(a.alpha, b.alpha, f);
  }
  pose.t = time;
  return pose;
}

float AnimationTime(const SkeletonAnimationData& animation, float elapsed, bool loop) {
  // Keeps fmod below from dividing by zero.
  if (animation.duration <= 0.0f) return 0.0f;
  if (!loop) return std::min(elapsed, animation.duration);
  // At exactly the duration this is 0 again: 5 seconds into a 2-second loop gives 1, and 4 gives
  // 0.
  return std::fmod(elapsed, animation.duration);
}

}  // namespace tev
