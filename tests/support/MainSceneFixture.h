// The main scene running as the only scene, over the popup fixture's player, host and audio
// recorder. The player's record is set up before the scene is opened. The stage and the
// option panel it opens are above it: a test that opens them connects the app's wiring.
#pragma once

#include <string>

#include "engine/nodes/MenuItem.h"
#include "tests/support/PopupFixture.h"
#include "ui/MainScene.h"

class MainSceneTest : public PopupTest {
 protected:
  void SetUp() override;

  // Replaces the running scene with a new main scene and lets it settle (the daily check
  // included).
  MainScene* OpenMainScene();
  // Stars for stages 1, 2, ... in order.
  void SetStars(const std::vector<int>& stars);

  // The button of a stage in view; null when its cell is not in view.
  tev::MenuItemImage* StageItem(int stage) const;
  // The popup of that kind on the running scene, topmost first; null when there is none.
  tev::Node* PopupOfKind(const std::string& kind) const;
  // A host message of lettered bytes.
  static void ReceiveHostMessage(const std::vector<signed char>& bytes);
  // Whether input would reach a node: none of its listeners is paused.
  static bool HearsInput(const tev::Node* node);
  bool MainHearsInput() const { return HearsInput(mainLayer_); }

  MainScene* mainLayer_ = nullptr;
};
