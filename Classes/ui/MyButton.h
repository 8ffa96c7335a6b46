// The button behind nearly every tap target of the game's screens. Without a pressed picture
// a press greys the picture and shrinks it by the zoom at once; letting go springs it back
// to full size over the spring-back duration. With a pressed picture it presses as the
// engine's button does.
//
//   MyButton* button = MyButton::create(0.5f, -0.05f);
//   button->LoadTextureNormal("bt_close.webp");
//   button->AddClickEventListener([this](tev::Ref* sender) { OnClick_Close(sender); });
#pragma once

#include "engine/nodes/Button.h"

class MyButton : public tev::Button {
 public:
  // Every screen uses these.
  static constexpr float kSpringBack = 0.5f;
  static constexpr float kZoom = -0.05f;

  // `duration`: the spring-back time (0 snaps back at once); `zoom`: added to scale 1 while
  // pressed. Pictures are loaded afterwards.
  static MyButton* create(float duration, float zoom);

  const char* GetKind() const override { return "MyButton"; }

 protected:
  MyButton(float duration, float zoom);
  bool Init() override;

  void OnPressStateChangedToNormal() override;
  void OnPressStateChangedToPressed() override;
  void OnPressStateChangedToDisabled() override;

 private:
  float duration_;
};
