// The option panel: slides in from the right over a tinted screen with the music and
// sound-effect switches and the version. It closes on a tap outside the panel, a swipe of the
// panel to the right, its option button or the back key; once closing has begun it takes no
// more input.
#pragma once

#include <functional>

#include "engine/base/Layer.h"

namespace tev {
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Label;
class LayerColor;
class Sprite;
class Touch;
}  // namespace tev

class MyButton;

class GameOptionPopup : public tev::Layer {
 public:
  using Callback = std::function<void()>;

  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kSlideDistance = 500.0f;
  // A drag further right than this closes the panel.
  static constexpr float kSwipeDistance = 100.0f;

  // The panel, not yet attached; `close` runs once it has slid out, just before it goes.
  static GameOptionPopup* CreateLayer(Callback close);

  const char* GetKind() const override { return "GameOptionPopup"; }

  void Refresh();
  void SlideIn();
  void SlideOut();
  void OnEventRemove();
  void OnClick_Exit(tev::Ref* sender);
  void OnClick_Sound_BGM(tev::Ref* sender);
  void OnClick_Sound_Eff(tev::Ref* sender);

  tev::Node* GetPanel() const { return panel; }
  MyButton* GetMusicButton() const { return musicButton; }
  MyButton* GetEffectButton() const { return effectButton; }
  tev::Label* GetVersionLabel() const { return versionLabel; }

 protected:
  GameOptionPopup() = default;
  bool Init() override;

 private:
  static GameOptionPopup* create();
  MyButton* AddButton(tev::Vec2 position, void (GameOptionPopup::*handler)(tev::Ref*));
  tev::EventListenerTouchOneByOne* AddTouchListener(tev::Node* owner, bool hearsEnd);
  void EnableBackKey();
  // No more back key or touches.
  void StopInput();

  Callback closeCallback;
  bool closing = false;
  tev::Node* container = nullptr;
  tev::LayerColor* tint = nullptr;
  tev::EventListenerTouchOneByOne* tintListener = nullptr;
  tev::Node* panel = nullptr;
  tev::Sprite* panelBackground = nullptr;
  tev::EventListenerTouchOneByOne* panelListener = nullptr;
  tev::EventListenerKeyboard* backKeyListener = nullptr;
  MyButton* musicButton = nullptr;
  MyButton* effectButton = nullptr;
  tev::Label* versionLabel = nullptr;
};
