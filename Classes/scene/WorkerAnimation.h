// The worker's character animations: which frames, at which pace, looped or played once.
#pragma once

#include "scene/GameTypes.h"

namespace tev {
class Action;
class FiniteTimeAction;
}  // namespace tev

// One round of `animation`; null for a value that is none. `moveTime` paces the walk and the
// push, so that one round lasts one step.
tev::FiniteTimeAction* CreatePlayerActionInterval(PlayerAnimation animation, float moveTime);

// Idle, walk and work repeated forever, after once; tagged with the animation's value, so the
// idle loop runs exactly when the character has an action of tag PLAYER_ANIMATION_IDLE.
tev::Action* CreatePlayerAnimation(PlayerAnimation animation, float moveTime);
