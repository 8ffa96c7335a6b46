// Evaluation of a skeleton animation at a point in time: every key value is interpolated
// linearly between the keys around it; before the first key the first holds, after the last
// the last.
#pragma once

#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace tev {

// The pose of a part at `time` (seconds into its animation); the answer's t is `time`.
SkeletonKey EvaluateKeys(const std::vector<SkeletonKey>& keys, float time);

// Where `elapsed` seconds of playing fall in the animation: wrapped by the duration when
// looping, held at the duration when played once.
float AnimationTime(const SkeletonAnimationData& animation, float elapsed, bool loop);

}  // namespace tev
