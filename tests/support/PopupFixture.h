// A running scene with one screen layer under it, the game's generated assets and texts, a
// fresh player in a writable folder of the test's own, a recording host and a silent audio
// recorder. Time passes only by stepping frames of 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Layer.h"
#include "engine/base/Scene.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/platform/JavaCall.h"
#include "engine/platform/Log.h"
#include "state/MainManager.h"

class MyButton;
namespace tev {
class Sprite;
}

class PopupTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static void Step(int frames = 1);
  // Whole frames covering `seconds`.
  static void StepSeconds(float seconds);
  static void Tap(tev::Vec2 world);
  // Taps the centre of a node's content.
  static void TapNode(const tev::Node* node);
  static void PressBack();

  // Names of the effects played since the last ClearRecords ("1", "snd05"), in order.
  std::vector<std::string> Effects() const { return SoundsPlayed("/eff/"); }
  std::vector<std::string> MusicPlayed() const { return SoundsPlayed("/bgm/"); }
  // Texts the host was asked to toast.
  std::vector<std::string> Toasts() const;
  size_t HostCallCount(const std::string& method) const;
  void ClearRecords();

  // Every node below `root` (itself included) that passes `test`, in tree order.
  static std::vector<tev::Node*> FindNodes(tev::Node* root,
                                           const std::function<bool(tev::Node*)>& test);
  // The buttons below `root` whose normal picture is `frame`. Templates, so that only the
  // tests that find the screens' buttons (and include ui/MyButton.h) need the screens.
  template <typename Button = MyButton>
  static std::vector<Button*> ButtonsShowing(tev::Node* root, const std::string& frame);
  // The one shown button whose normal picture is `frame`.
  template <typename Button = MyButton>
  static Button* ButtonShowing(tev::Node* root, const std::string& frame);
  // Visible on screen: the node and all its ancestors are visible.
  static bool IsShown(const tev::Node* node);
  // The picture of `sprite` covers the world point with a pixel that is nearly opaque.
  static bool OpaqueUnder(const tev::Sprite* sprite, tev::Vec2 world);
  // Points of a node's box, in world space, `inset` inside its edges: the left and right
  // ends and the centre, all at half height.
  static std::vector<tev::Vec2> InnerPoints(const tev::Node* node, float inset);

  std::vector<std::string> SoundsPlayed(const std::string& folder) const;

  tev::Scene* scene_ = nullptr;
  tev::Layer* screen_ = nullptr;  // the opener
  MainManager* main_ = nullptr;
  tev::RecordingAudioPlayer audio_;
  tev::RecordingJavaBackend host_;
  tev::LogCapture log_;
};

template <typename Button>
std::vector<Button*> PopupTest::ButtonsShowing(tev::Node* root, const std::string& frame) {
  std::vector<Button*> buttons;
  for (tev::Node* node : FindNodes(root, [&](tev::Node* n) {
         auto* button = dynamic_cast<Button*>(n);
         return button != nullptr && button->GetRendererNormal()->GetSpriteFrameName() == frame;
       })) {
    buttons.push_back(static_cast<Button*>(node));
  }
  return buttons;
}

template <typename Button>
Button* PopupTest::ButtonShowing(tev::Node* root, const std::string& frame) {
  std::vector<Button*> buttons = ButtonsShowing<Button>(root, frame);
  buttons.erase(std::remove_if(buttons.begin(), buttons.end(),
                               [](Button* button) { return !IsShown(button); }),
                buttons.end());
  EXPECT_EQ(buttons.size(), 1u) << frame;
  return buttons.empty() ? nullptr : buttons.front();
}

// Counts the calls of one popup callback.
struct CallbackCounter {
  int calls = 0;
  std::function<void()> Callback() {
    return [this] { ++calls; };
  }
};
