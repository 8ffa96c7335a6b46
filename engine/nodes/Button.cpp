/*
 * Shows one of three sprites to match the enabled and highlighted flags, and turns touches into
 * clicks. Init builds the sprites and the touch listener, and has to run before any other method
 * that uses the sprites. The listener goes through SetHighlighted, and SetEnabled sets both flags
 * itself; each then calls one of the three state hooks, which do the visible work. The normal
 * picture sets the content size, which in turn is the area HitTest accepts.
 */
#include "engine/nodes/Button.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"

namespace tev {

namespace {
// Negative, so that children at z zero or above sort in front; the title sits one step above the
// pictures.
constexpr int kRendererZ = -2;
constexpr int kTitleZ = -1;
}  // namespace

Button::Button() {
  SetAnchorPoint({0.5f, 0.5f});
}

Button* Button::Create() {
  return InitAndAutorelease(new Button());
}

Button* Button::Create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled) {
  Button* button = Create();
  if (button != nullptr) button->LoadTextures(normal, pressed, disabled);
  return button;
}

bool Button::Init() {
  normal_ = Scale9Sprite::Create();
  pressed_ = Scale9Sprite::Create();
  disabled_ = Scale9Sprite::Create();
  for (Scale9Sprite* renderer : {normal_, pressed_, disabled_}) {
    renderer->SetScale9Enabled(false);
    // A picture made transparent keeps what is hung on it visible (an animated button
    // shows its animation over an invisible image).
    renderer->SetCascadeOpacityEnabled(false);
    AddChild(renderer, kRendererZ);
  }
  pressed_->SetVisible(false);
  disabled_->SetVisible(false);

  auto* listener = EventListenerTouchOneByOne::Create();
  listener->SetSwallowTouches(true);
  listener->onTouchBegan = [this](Touch* touch, Event*) {
    if (!enabled_ || !HitTest(touch->GetLocation())) return false;
    SetHighlighted(true);
    return true;
  };
  listener->onTouchEnded = [this](Touch* touch, Event*) { HandleTouchEnded(touch); };
  // A cancelled touch only takes the press look away; it never clicks.
  listener->onTouchCancelled = [this](Touch*, Event*) { SetHighlighted(false); };
  GetEventDispatcher()->AddEventListenerWithSceneGraphPriority(listener, this);
  return true;
}

void Button::HandleTouchEnded(Touch* touch) {
  // The press shows until the finger lifts, wherever it went; only a release on the button
  // clicks.
  const bool click = highlighted_ && HitTest(touch->GetLocation());
  // Must follow the click test, which reads highlighted_. Disabling the button during a press
  // clears that flag, so the release does not click even if the button has been enabled again.
  SetHighlighted(false);
  if (click && enabled_ && onClick_) {
    RefGuard keep(this);  // the handler may remove the button
    onClick_(this);
  }
}

void Button::LoadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
  LoadTextureNormal(normal);
  LoadTexturePressed(pressed);
  LoadTextureDisabled(disabled);
}

void Button::LoadTextureNormal(const std::string& name) {
  // An empty name keeps the picture already loaded, so this cannot be used to clear one.
  if (name.empty()) return;
  normal_->SetTexture(name);
  FitContentSize();
}

void Button::LoadTexturePressed(const std::string& name) {
  if (name.empty()) return;
  pressed_->SetTexture(name);
  // Set only if a sprite frame is really there; if the load failed, a press zooms the normal
  // picture instead.
  pressedLoaded_ = pressed_->GetSpriteFrame() != nullptr;
  FitContentSize();
}

// The flag set here is read when a state hook runs. On a button that is already disabled, the new
// picture appears after the next SetEnabled(false), which runs its hook even without a change.
void Button::LoadTextureDisabled(const std::string& name) {
  if (name.empty()) return;
  disabled_->SetTexture(name);
  disabledLoaded_ = disabled_->GetSpriteFrame() != nullptr;
  FitContentSize();
}

// Pressed and disabled pictures do not affect the size; they are only placed at its middle. A
// normal picture of 200 x 80 puts everything at (100, 40).
void Button::FitContentSize() {
  const Size size = normal_->GetContentSize();
  SetContentSize(size);
  const Vec2 centre(size.width * 0.5f, size.height * 0.5f);
  for (Node* child :
       {static_cast<Node*>(normal_), static_cast<Node*>(pressed_), static_cast<Node*>(disabled_)}) {
    child->SetPosition(centre);
  }
  if (title_ != nullptr) title_->SetPosition(centre);
}

void Button::SetScale9Enabled(bool enabled) {
  for (Scale9Sprite* renderer : {normal_, pressed_, disabled_}) renderer->SetScale9Enabled(enabled);
}

void Button::SetEnabled(bool enabled) {
  enabled_ = enabled;
  // Cleared directly, since SetHighlighted does nothing on a disabled button.
  highlighted_ = false;
  if (enabled_) {
    OnPressStateChangedToNormal();
  } else {
    OnPressStateChangedToDisabled();
  }
}

void Button::SetHighlighted(bool highlighted) {
  // Ignoring disabled buttons keeps a touch that ends after SetEnabled(false) from bringing the
  // normal look back.
  if (highlighted == highlighted_ || !enabled_) return;
  highlighted_ = highlighted;
  if (highlighted_) {
    OnPressStateChangedToPressed();
  } else {
    OnPressStateChangedToNormal();
  }
}

void Button::SetTitleText(const std::string& text) {
  if (title_ == nullptr) {
    title_ = Label::CreateWithSystemFont(text, "", 24);
    AddChild(title_, kTitleZ);
    FitContentSize();
  } else {
    title_->SetString(text);
  }
}

std::string Button::GetTitleText() const {
  return title_ != nullptr ? title_->GetString() : "";
}

// Tested in the button's own space, so position, turn and scale are accounted for. The press zoom
// scales the pictures and not this node, so the tap area stays the same during a press.
bool Button::HitTest(Vec2 worldPoint) const {
  const Vec2 local = ConvertToNodeSpace(worldPoint);
  return Rect({0, 0}, GetContentSize()).ContainsPoint(local);
}

void Button::OnPressStateChangedToNormal() {
  normal_->SetVisible(true);
  pressed_->SetVisible(false);
  disabled_->SetVisible(false);
  normal_->SetState(Scale9Sprite::State::Normal);
  normal_->SetScale(1.0f);
  pressed_->SetScale(1.0f);
  if (title_ != nullptr) title_->SetScale(1.0f);
}

void Button::OnPressStateChangedToPressed() {
  normal_->SetState(Scale9Sprite::State::Normal);
  disabled_->SetVisible(false);
  // The default zoom of -0.1 gives 0.9.
  const float zoomed = 1.0f + zoomScale_;
  if (pressedLoaded_) {
    normal_->SetVisible(false);
    pressed_->SetVisible(true);
    if (pressedActionEnabled_) pressed_->SetScale(zoomed);
  } else {
    // Without a pressed picture the title shrinks or grows along with the normal one; with one,
    // the title keeps its scale.
    normal_->SetVisible(true);
    normal_->SetScale(zoomed);
    if (title_ != nullptr) title_->SetScale(zoomed);
  }
}

void Button::OnPressStateChangedToDisabled() {
  pressed_->SetVisible(false);
  normal_->SetScale(1.0f);
  pressed_->SetScale(1.0f);
  if (disabledLoaded_) {
    normal_->SetVisible(false);
    disabled_->SetVisible(true);
  } else {
    // An earlier press may have hidden the normal picture, so it is shown again before it turns
    // gray. The other two hooks set its state back to Normal.
    normal_->SetVisible(true);
    normal_->SetState(Scale9Sprite::State::Gray);
  }
}

}  // namespace tev
