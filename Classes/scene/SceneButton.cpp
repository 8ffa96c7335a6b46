/*
 * Makes a spring-back, zooming button with an optional tap handler, and tells whether it is held
 * by comparing the colour of its normal picture with the press tint.
 */
#include "scene/SceneButton.h"

#include "ui/MyButton.h"

namespace {
// A MyButton shows its press by greying its picture.
constexpr tev::Color3B kPressedTint{166, 166, 166};
}  // namespace

tev::Button* CreateSceneButton(const std::string& frame, std::function<void()> onClick) {
  MyButton* button = MyButton::create(MyButton::kSpringBack, MyButton::kZoom);
  button->LoadTextureNormal(frame);
  if (onClick) button->AddClickEventListener([onClick](tev::Ref*) { onClick(); });
  return button;
}

bool IsSceneButtonHeld(const tev::Button* button) {
  return button->GetRendererNormal()->GetColor() == kPressedTint;
}
