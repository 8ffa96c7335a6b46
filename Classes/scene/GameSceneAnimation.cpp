// The animations of the board: the worker's character loops, the animated moves (walk, push,
// teleport, and their undo), the skeleton effects, and the check after each worker move.
#include <cstdio>

#include "audio/AudioManager.h"
#include "core/MoveNotation.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "scene/GameScene.h"
#include "state/MetaInfo.h"

namespace {

struct AnimationSpec {
  const char* base;
  int frames;
  float delay;  // per frame; 0 = an eighth or fourteenth of a step, filled in from moveTime
};

constexpr const char* kSkeletonJson = "spine/kalvex.json";
constexpr const char* kSkeletonAtlas = "spine/kalvex.atlas";

}  // namespace

tev::FiniteTimeAction* GameScene::GetPlayerActionInterval(PlayerAnimation animation) const {
  const float moveTime = meta->moveTime;
  AnimationSpec spec;
  switch (animation) {
    case PLAYER_ANIMATION_IDLE:
      spec = {"ingame_ch_idle", 10, 0.1f};
      break;
    case PLAYER_ANIMATION_WALK:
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
    std::snprintf(name, sizeof name, "%s%02d.webp", spec.base, i);
    if (tev::SpriteFramePtr frame = cache.GetSpriteFrameByName(name)) frames.push_back(frame.Get());
  }
  return tev::Animate::Create(tev::Animation::Create(frames, spec.delay));
}

tev::Action* GameScene::GetPlayerAnimation(PlayerAnimation animation) const {
  tev::Action* action = nullptr;
  switch (animation) {
    case PLAYER_ANIMATION_IDLE:
    case PLAYER_ANIMATION_WALK:
    case PLAYER_ANIMATION_WORK:
      action = tev::RepeatForever::Create(
          static_cast<tev::ActionInterval*>(GetPlayerActionInterval(animation)));
      break;
    case PLAYER_ANIMATION_AFTER:
      action = GetPlayerActionInterval(animation);
      break;
    default:
      return nullptr;
  }
  action->SetTag(animation);
  return action;
}

void GameScene::StartCharacterAnimation(PlayerAnimation animation, const char* firstFrame) {
  character->StopAllActions();
  if (firstFrame != nullptr) character->SetSpriteFrame(firstFrame);
  character->RunAction(GetPlayerAnimation(animation));
}

void GameScene::AnimateMove(tev::Node* sprite, BlockKind kind, bool push) {
  const tev::Vec2 target = GetBlockPos(GetTagCell(sprite->GetTag()));
  if (sprite->GetPosition().Distance(target) > meta->tileSize + 0.1f) {
    AnimateTeleport(sprite);
    return;
  }
  tev::MoveTo* slide = tev::MoveTo::Create(meta->moveTime, target);
  if (kind != BLOCK_PLAYER) {
    sprite->RunAction(slide);
    return;
  }
  if (push) {
    audio->playEff("2");
    StartCharacterAnimation(PLAYER_ANIMATION_WORK, "ingame_ch_work00.webp");
  } else {
    audio->playEff("3");
    StartCharacterAnimation(PLAYER_ANIMATION_WALK, "ingame_ch_walk00.webp");
  }
  const PlayerAnimation next = push ? PLAYER_ANIMATION_AFTER : PLAYER_ANIMATION_IDLE;
  sprite->RunAction(tev::Sequence::Create({
      slide,
      tev::CallFunc::Create([this] { OnAfterMove(); }),
      tev::CallFunc::Create([this, next] { StartCharacterAnimation(next, nullptr); }),
  }));
}

// The worker vanishes, reappears on its new cell, and is busy for the whole show.
void GameScene::AnimateTeleport(tev::Node* sprite) {
  audio->playEff("5");
  const tev::Vec2 target = GetBlockPos(GetTagCell(sprite->GetTag()));
  auto effectHere = [this, sprite](const char* animation) {
    return tev::CallFunc::Create([this, sprite, animation] {
      PlayEffect(animation, sprite->GetPosition(), sprite->GetRotation() + 180);
    });
  };
  sprite->RunAction(tev::Sequence::Create({
      tev::FadeOut::Create(0),
      effectHere("teleport1"),
      tev::DelayTime::Create(meta->teleportDelayOut),
      tev::MoveTo::Create(0, target),
      effectHere("teleport2"),
      tev::DelayTime::Create(meta->teleportDelayIn),
      tev::FadeIn::Create(0),
      tev::CallFunc::Create([this] { OnAfterMove(); }),
  }));
}

void GameScene::PlayEffect(const char* animation, tev::Vec2 position, float rotation) {
  tev::SkeletonAnimation* effect = tev::SkeletonAnimation::Create(kSkeletonJson, kSkeletonAtlas, 1);
  effect->SetPosition(position);
  effect->SetRotation(rotation);
  effect->SetAnimation(0, animation, false);
  effect->SetTrackEndListener(0, [effect](int) { effect->RemoveFromParent(); });
  effectLayer->AddChild(effect);
}

// A cleared stage ends after a pause in which no input reaches the scene; a match ends at once.
// A move that finishes after the game has ended (skip during the last hint move) decides
// nothing, and must not take the replay view's input away.
void GameScene::OnAfterMove() {
  if (gamePhase == GAME_PHASE_OVER || !CheckGameClear()) return;
  replayStep = GetMoveCount(board.GetMoveHistory());
  if (mode == GAME_MODE_MULTI) {
    RunGameAction(GAME_ACTION_END, {1});
    return;
  }
  resultPending = true;
  OnPause(true, false);
  RunAction(tev::Sequence::Create({
      tev::DelayTime::Create(meta->resultDelay),
      tev::CallFunc::Create([this] { RunGameAction(GAME_ACTION_END, {1}); }),
  }));
}
