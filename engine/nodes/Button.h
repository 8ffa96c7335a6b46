// A tap button made of up to three pictures (normal, pressed, disabled), each a 9-slice
// sprite, with an optional title. A press shows the pressed picture when there is one, or
// else the normal picture zoomed by the zoom scale; lifting the finger inside the button
// clicks it. Subclasses change the press feedback through the three state hooks.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Node.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"

namespace tev {

class EventListenerTouchOneByOne;
class Touch;

class Button : public Node {
 public:
  using ClickCallback = std::function<void(Ref* sender)>;

  static Button* Create();
  // Pictures are sprite frames, else image files; empty names load nothing.
  static Button* Create(const std::string& normal, const std::string& pressed = "",
                        const std::string& disabled = "");

  const char* GetKind() const override { return "Button"; }

  void LoadTextures(const std::string& normal, const std::string& pressed,
                    const std::string& disabled);
  void LoadTextureNormal(const std::string& name);
  void LoadTexturePressed(const std::string& name);
  void LoadTextureDisabled(const std::string& name);
  bool HasPressedTexture() const { return pressedLoaded_; }

  void AddClickEventListener(ClickCallback callback) { onClick_ = std::move(callback); }

  void SetEnabled(bool enabled);
  bool IsEnabled() const { return enabled_; }
  bool IsHighlighted() const { return highlighted_; }
  // The press zoom added to scale 1 (-0.05 presses to 0.95).
  void SetZoomScale(float zoom) { zoomScale_ = zoom; }
  float GetZoomScale() const { return zoomScale_; }
  // With a pressed picture: also zoom it while pressed.
  void SetPressedActionEnabled(bool enabled) { pressedActionEnabled_ = enabled; }
  void SetScale9Enabled(bool enabled);

  Scale9Sprite* GetRendererNormal() const { return normal_; }
  Scale9Sprite* GetRendererClicked() const { return pressed_; }
  Scale9Sprite* GetRendererDisabled() const { return disabled_; }

  void SetTitleText(const std::string& text);
  std::string GetTitleText() const;
  // Null until a title is set.
  Label* GetTitleRenderer() const { return title_; }

  // Whether a world point falls on the button.
  bool HitTest(Vec2 worldPoint) const;

 protected:
  Button();
  bool Init() override;

  // The state hooks: what the pictures do on each change.
  virtual void OnPressStateChangedToNormal();
  virtual void OnPressStateChangedToPressed();
  virtual void OnPressStateChangedToDisabled();

 private:
  void SetHighlighted(bool highlighted);
  void FitContentSize();
  void HandleTouchEnded(Touch* touch);

  Scale9Sprite* normal_ = nullptr;  // children, held by the tree
  Scale9Sprite* pressed_ = nullptr;
  Scale9Sprite* disabled_ = nullptr;
  Label* title_ = nullptr;
  bool pressedLoaded_ = false;
  bool disabledLoaded_ = false;
  bool enabled_ = true;
  bool highlighted_ = false;
  bool pressedActionEnabled_ = false;
  float zoomScale_ = -0.1f;
  ClickCallback onClick_;
};

}  // namespace tev
