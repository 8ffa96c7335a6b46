// The splash: the maker's logo on white for a moment, then the hand-over to the first real
// scene: stage 1 on a first run, else the more-games page when its catalogue is ready, else
// the main scene with the cross-promotion popup.
#pragma once

#include "engine/base/Layer.h"

namespace tev {
class Scene;
}

class IntroScene : public tev::Layer {
 public:
  static constexpr float kSplashSeconds = 1.5f;
  static constexpr float kFadeSeconds = 0.2f;
  static constexpr int kLogoZOrder = 5;
  static constexpr const char* kLogo = "etc/logo.png";

  // A new engine scene holding a new splash layer.
  static tev::Scene* createScene();
  static IntroScene* create();

  const char* GetKind() const override { return "IntroScene"; }

  // The hand-over, run once by the scheduler after kSplashSeconds.
  void skip(float dt);

 protected:
  IntroScene() = default;
  bool Init() override;

 private:
  // Replaces the splash with the more-games scene when its catalogue is ready; false otherwise.
  static bool OpenMoreGames();
};
