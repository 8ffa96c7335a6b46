// Scene replacement through a colour: the old scene fades into the colour over the first half
// of the duration, then the new scene fades out of it. The scenes swap at half time: the old
// one leaves (with clean-up when it was replaced) and the new one enters. Until then the new
// scene's pictures are got ready for its first frame, and those it makes as it enters right
// after; while a window is still uploading them the colour holds (a second at most in all). Touches and keys reach nobody while the transition runs.
//
//   director->ReplaceScene(TransitionFade::Create(0.2f, nextScene));
#pragma once

#include "engine/base/LayerColor.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scene.h"

namespace tev {

class TransitionFade : public Scene {
 public:
  static TransitionFade* Create(float duration, Scene* scene, Color3B color = Color3B::Black());
  const char* GetKind() const override { return "TransitionFade"; }

  Scene* GetInScene() const { return in_.Get(); }

  void OnEnter() override;
  void OnExit() override;
  void Cleanup() override;
  void Update(float dt) override;
  void Visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

 private:
  friend class Director;
  TransitionFade(float duration, Scene* scene, Color3B color);
  // The director hands over the scene being replaced.
  void TakeOutScene(Scene* out, bool cleanupOut);
  void Swap();
  void LetOutSceneGo();

  float duration_;
  double elapsed_ = 0;
  RefPtr<Scene> in_;
  RefPtr<Scene> out_;
  bool cleanupOut_ = true;
  bool swapped_ = false;
  bool finished_ = false;
  bool inReady_ = true;  // the new scene's pictures, as the last frame drawn found them
  double held_ = 0;
  RefPtr<LayerColor> curtain_;
};

}  // namespace tev
