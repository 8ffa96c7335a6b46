// The transition runs on a system-priority update, so an engine-wide pause of the game's
// schedules and actions never freezes it halfway.
#include "engine/base/TransitionFade.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/render/PreparingRenderer.h"

namespace tev {

namespace {
constexpr double kTimeEpsilon = 1e-6;
constexpr double kMostHeldSeconds = 1.0;
}  // namespace

TransitionFade* TransitionFade::Create(float duration, Scene* scene, Color3B color) {
  if (scene == nullptr) return nullptr;
  return InitAndAutorelease(new TransitionFade(duration, scene, color));
}

TransitionFade::TransitionFade(float duration, Scene* scene, Color3B color)
    : duration_(std::max(0.0f, duration)),
      in_(scene),
      curtain_(LayerColor::Create(Color4B(color, 0))) {}

void TransitionFade::TakeOutScene(Scene* out, bool cleanupOut) {
  out_ = out;
  cleanupOut_ = cleanupOut;
}

void TransitionFade::OnEnter() {
  Scene::OnEnter();
  ScheduleUpdateWithPriority(Scheduler::kPrioritySystem);
  if (!out_) Swap();  // nothing to fade from: the new scene is there from the start
}

void TransitionFade::LetOutSceneGo() {
  if (!out_) return;
  if (out_->IsRunning()) out_->OnExit();
  if (cleanupOut_) out_->Cleanup();
  out_.ResetDeferred();
}

void TransitionFade::Swap() {
  swapped_ = true;
  LetOutSceneGo();
  if (!in_->IsRunning()) in_->OnEnter();
}

void TransitionFade::Update(float dt) {
  if (finished_) return;
  const double half = duration_ / 2.0;
  // At full colour, before and after the swap: what the new scene made as it entered is got
  // ready too before it shows.
  const bool covered = elapsed_ + dt + kTimeEpsilon >= half && elapsed_ <= half + kTimeEpsilon;
  if (covered && !inReady_ && held_ < kMostHeldSeconds) {
    held_ += dt;
    elapsed_ = half;
    return;
  }
  elapsed_ += dt;
  if (!swapped_ && elapsed_ + kTimeEpsilon >= half) {
    Swap();  // drawn from this frame on when what it made as it entered is ready
    elapsed_ = half;
    return;
  }
  if (elapsed_ + kTimeEpsilon >= duration_) {
    finished_ = true;
    Director::GetInstance()->ReplaceScene(in_.Get());
  }
}

void TransitionFade::OnExit() {
  Scene::OnExit();
  // Replaced before it finished: both scenes go with it.
  LetOutSceneGo();
  if (!finished_ && in_->IsRunning()) in_->OnExit();
}

void TransitionFade::Cleanup() {
  Scene::Cleanup();
  // The scene it was bringing never comes, even when it had not entered yet: its nodes'
  // actions must not keep them alive without a parent.
  if (!finished_) in_->Cleanup();
}

void TransitionFade::Visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  const double half = duration_ / 2.0;
  const bool revealing = swapped_ && elapsed_ > half + kTimeEpsilon;
  if (!revealing) {
    PreparingRenderer look(renderer);
    in_->Visit(look, parentToWorld);
    inReady_ = look.AllReady();
  }
  // Under full colour a scene whose pictures are not ready is not drawn: drawing would upload
  // them now, all in one frame.
  Scene* shown = swapped_ ? in_.Get() : out_.Get();
  const bool hidden = swapped_ && !revealing && !inReady_;
  if (shown != nullptr && !hidden) shown->Visit(renderer, parentToWorld);
  double cover = 1.0;  // how much of the colour shows, 0..1
  if (half > 0) {
    cover = swapped_ ? 1.0 - (elapsed_ - half) / half : elapsed_ / half;
  }
  curtain_->SetOpacity(static_cast<uint8_t>(std::clamp(cover, 0.0, 1.0) * 255.0 + 0.5));
  curtain_->Visit(renderer, parentToWorld);
}

}  // namespace tev
