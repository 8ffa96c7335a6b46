/*
 * Looks up a name base, frame count and delay for an animation value, collects those frames from
 * the shared cache into one timed round, and wraps that round in an endless repeat where the
 * animation loops.
 */
#include "scene/WorkerAnimation.h"

#include <cstdio>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

struct AnimationSpec {
  const char* base;
  int frames;
  float delay;  // per frame
};

}  // namespace

tev::FiniteTimeAction* CreatePlayerActionInterval(PlayerAnimation animation, float moveTime) {
  AnimationSpec spec;
  switch (animation) {
    case PLAYER_ANIMATION_IDLE:
      spec = {"ingame_ch_idle", 10, 0.1f};
      break;
    case PLAYER_ANIMATION_WALK:
      // Eight frames share the step: a moveTime of 0.4 shows each for 0.05. Idle and after ignore
      // moveTime.
      spec = {"ingame_ch_walk", 8, moveTime / 8};
      break;
    case PLAYER_ANIMATION_WORK:
      spec = {"ingame_ch_work", 14, moveTime / 14};
      break;
    case PLAYER_ANIMATION_AFTER:
      spec = {"ingame_ch_after", 10, 0.1f};
      break;
    default:
      return nullptr;
  }
  std::vector<tev::SpriteFrame*> frames;
  frames.reserve(static_cast<size_t>(spec.frames));
  const tev::SpriteFrameCache& cache = tev::SpriteFrameCache::GetInstance();
  for (int i = 0; i < spec.frames; ++i) {
    char name[48];
    // Numbers start at 00, so the walk ends with ingame_ch_walk07.webp. A frame the cache lacks is
    // skipped, which shortens the round because the delay stays the same.
    std::snprintf(name, sizeof name, "%s%02d.webp", spec.base, i);
    if (tev::SpriteFramePtr frame = cache.GetSpriteFrameByName(name)) frames.push_back(frame.Get());
  }
  return tev::Animate::Create(tev::Animation::Create(frames, spec.delay));
}

tev::Action* CreatePlayerAnimation(PlayerAnimation animation, float moveTime) {
  tev::Action* action = nullptr;
  switch (animation) {
    case PLAYER_ANIMATION_IDLE:
    case PLAYER_ANIMATION_WALK:
    case PLAYER_ANIMATION_WORK:
      action = tev::RepeatForever::Create(
          static_cast<tev::ActionInterval*>(CreatePlayerActionInterval(animation, moveTime)));
      break;
    case PLAYER_ANIMATION_AFTER:
      action = CreatePlayerActionInterval(animation, moveTime);
      break;
    default:
      // Leaves before SetTag, which needs a non-null action.
      return nullptr;
  }
  action->SetTag(animation);
  return action;
}
