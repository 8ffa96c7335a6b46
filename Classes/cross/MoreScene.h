// The more-games page: twelve icons of the maker's other games on a background, each opening
// its store page, with a more-games button (the maker's catalogue), a pulsing start button and
// a close button, both of which go on to the main scene. Shown in place of the main scene
// when the splash ends and the catalogue is ready (MoreManager).
#pragma once

#include <string>

#include "engine/base/Layer.h"

namespace tev {
class Scene;
}

// The grid and margins of one layout, as shares of the visible width and height.
struct MoreLayout {
  int rows;
  int columns;
  float left;          // grid left edge (x W)
  float bottom;        // grid bottom edge (x H)
  float columnPitch;   // (x W)
  float rowPitch;      // (x H)
  float startRight;    // start button right margin (x W)
  float buttonBottom;  // button bottom margin (x H)
};

class MoreScene : public tev::Layer {
 public:
  static constexpr MoreLayout kRowLayout{2, 6, 0.03f, 0.25f, 0.159f, 0.285f, 0.03f, 0.027f};
  static constexpr MoreLayout kColLayout{4, 3, 0.047f, 0.164f, 0.328f, 0.179f, 0.047f, 0.02f};
  static constexpr float kFadeSeconds = 0.2f;
  static constexpr float kPulseSeconds = 0.35f;
  static constexpr float kPulsePause = 0.01f;
  static constexpr float kPulseScale = 1.03f;
  static constexpr uint8_t kInstalledOpacity = 75;
  static constexpr tev::Color3B kPressedTint{125, 147, 185};

  // A new engine scene holding a new page.
  static tev::Scene* CreateScene();
  static MoreScene* create();

  const char* GetKind() const override { return "MoreScene"; }

  void menuItemsCallback(const std::string& package);
  void menuMoreCallback();
  void menuStartCallback();

 protected:
  MoreScene() = default;
  bool Init() override;

 private:
  void AddKeyListener();
};
