/*
 * Swaps the look of a button as its press state changes. The pressed and normal callbacks first
 * put the normal picture in its plain state, then either hand over to the engine, when a pressed
 * picture is loaded, or drive colour and scale themselves. Picture and title are scaled
 * separately.
 */
#include "ui/MyButton.h"

#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"
#include "ui/Palette.h"

namespace {
constexpr float kElasticPeriod = 0.3f;
}  // namespace

MyButton* MyButton::create(float duration, float zoom) {
  return InitAndAutorelease(new MyButton(duration, zoom));
}

MyButton::MyButton(float duration, float zoom) : duration_(duration) {
  // Kept in the engine's zoom scale, which the pressed callback reads back.
  SetZoomScale(zoom);
}

bool MyButton::Init() {
  if (!Button::Init()) return false;
  // Marks and badges placed on the picture take its press tint.
  GetRendererNormal()->SetCascadeColorEnabled(true);
  return true;
}

void MyButton::OnPressStateChangedToPressed() {
  tev::Scale9Sprite* normal = GetRendererNormal();
  normal->SetState(tev::Scale9Sprite::State::Normal);
  if (HasPressedTexture()) {
    Button::OnPressStateChangedToPressed();
    return;
  }
  // A zoom of -0.05 gives 0.95, a slight shrink; a positive zoom would enlarge.
  const float pressed = 1.0f + GetZoomScale();
  normal->SetVisible(true);
  GetRendererDisabled()->SetVisible(false);
  normal->SetColor(kPressedGrey);
  // A spring-back still running from the last release would overwrite the pressed scale.
  normal->StopAllActions();
  normal->SetScale(pressed);
  if (tev::Label* title = GetTitleRenderer()) {
    title->StopAllActions();
    title->SetScale(pressed);
  }
}

void MyButton::OnPressStateChangedToNormal() {
  tev::Scale9Sprite* normal = GetRendererNormal();
  normal->SetVisible(true);
  GetRendererClicked()->SetVisible(false);
  GetRendererDisabled()->SetVisible(false);
  normal->SetState(tev::Scale9Sprite::State::Normal);
  if (HasPressedTexture()) {
    Button::OnPressStateChangedToNormal();
    return;
  }
  normal->SetColor(tev::Color3B::White());
  normal->StopAllActions();
  if (duration_ != 0.0f) {
    normal->RunAction(
        tev::EaseElasticOut::Create(tev::ScaleTo::Create(duration_, 1.0f), kElasticPeriod));
  } else {
    normal->SetScale(1.0f);
  }
  // The title goes straight to full size; only the picture springs.
  if (tev::Label* title = GetTitleRenderer()) {
    title->StopAllActions();
    title->SetScale(1.0f);
  }
}

void MyButton::OnPressStateChangedToDisabled() {
  // Clears the grey a press may have left.
  GetRendererNormal()->SetColor(tev::Color3B::White());
  Button::OnPressStateChangedToDisabled();
}
